#include "platform/ado/Consulta.h"

#include "platform/ado/Backend.h"

namespace vq {

FalloProveedor NoEsConsulta(const QString& texto) {
    QString corto = texto.simplified();
    if (corto.size() > 200) corto = corto.left(200) + QStringLiteral("...");
    return FalloProveedor::Simple(err::kErrorsInCommand, 50000, QStringLiteral("42000"),
                                  QStringLiteral("Una consulta de lectura solo puede tener una instrucción SELECT; "
                                                 "no se ejecutó nada. Instrucción: %1")
                                      .arg(corto),
                                  QStringLiteral("vq.Recordset"));
}

ResultadoEjecucion Backend::Consultar(const QString& texto) { return Ejecutar(texto); }

}  // namespace vq
