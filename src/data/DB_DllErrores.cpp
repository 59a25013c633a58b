// The database object's error dialog and its log.
#include "data/DB_Dll.h"

#include "platform/tipos/CarpetaDatos.h"
#include "platform/suite/RegistroErrores.h"
#include "platform/ui/Operador.h"

#include <QDateTime>

QString DB_Dll::RutaRegistro() const {
    if (!gLogErr.isEmpty()) return gLogErr;
    // The suite keeps the log beside the program; here the program's writable
    // files live in the data folder.
    QString carpeta = vq::CarpetaDatos();
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return carpeta + QStringLiteral("VQERR.LOG");
}

int DB_Dll::TratamientoErrores(const vq::VbError& CodErr, std::optional<int> Botones, const QString& Rutina) {
    if (CodErr.Number() == 0) return 0;
    TerminarSiDanada();
    const QString mensaje = vq::MensajeError(CodErr.Number(), CodErr.Description());
    const QString parteRutina = Rutina.isEmpty() ? QString() : QStringLiteral(" - ") + Rutina;
    const QString titulo = CodErr.Source() + parteRutina + QStringLiteral(" Aviso al operador!!! - 5 ");
    return vq::PreguntarYRegistrar(mensaje, Botones.value_or(vq::mb::AbortRetryIgnore + vq::mb::Critical), titulo,
                                   RutaRegistro(), Rutina, mensaje);
}

// A failure that is not shown to the operator still leaves its line.
void DB_Dll::Registrar(const vq::VbError& e, const QString& rutina) const {
    try {
        vq::AgregarRegistroError(RutaRegistro(),
                                 vq::LineaRegistroError(QDateTime::currentDateTime(), rutina,
                                                        vq::MensajeError(e.Number(), e.Description()), 0));
    } catch (...) {
    }
}
