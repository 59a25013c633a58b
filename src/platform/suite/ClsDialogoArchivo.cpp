/*
 * Passes the title, filter and start folder to the operator port's file dialog; an empty answer
 * counts as cancelled.
 */
#include "platform/suite/ClsDialogoArchivo.h"

#include "platform/ui/Operador.h"

namespace vq {

void ClsDialogoArchivo::MostrarAbrir() {
    OpcionesArchivo o;
    o.titulo = TituloDialogo;
    o.filtro = Filtro;
    o.carpeta = CarpetaInicial;
    Archivo = UI().DialogoArchivo(o);
    Cancelado = Archivo.isEmpty();
}

}  // namespace vq
