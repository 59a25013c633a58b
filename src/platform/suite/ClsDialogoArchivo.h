#pragma once
// The suite's file-selection dialog object: set the title and the filter
// ("Descripcion|*.ext"), call MostrarAbrir, then read Archivo and Cancelado.
// The dialog goes through the operator port.
#include <QString>

namespace vq {

class ClsDialogoArchivo {
public:
    QString TituloDialogo;
    QString Filtro;
    QString CarpetaInicial;
    QString Archivo;         // the chosen file's full path; "" after a cancel
    bool Cancelado = false;  // true when the operator cancelled

    void MostrarAbrir();
};

}  // namespace vq
