#include "platform/suite/RegistroErrores.h"

#include "platform/suite/Carpetas.h"
#include "platform/suite/Cp1252.h"
#include "platform/ui/Operador.h"

namespace vq {

QString TextoRespuesta(int respuesta) {
    switch (respuesta) {
    case 2: return QStringLiteral("Cancelar");
    case 3: return QStringLiteral("Abortar");
    case 4: return QStringLiteral("Reintentar");
    case 5: return QStringLiteral("Ignorar");
    case 6: return QStringLiteral("Sí");
    case 7: return QStringLiteral("No");
    }
    return {};
}

QString MensajeError(long numero, const QString& descripcion) {
    return (QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(numero) + QStringLiteral(") ") +
            descripcion.trimmed())
        .trimmed();
}

QString LineaRegistroError(const QDateTime& cuando, const QString& rutina, const QString& mensaje, int respuesta) {
    const QString parteRutina = rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
    return cuando.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ') +
           cuando.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Rutina: ") + parteRutina.trimmed() +
           QStringLiteral(" Mensaje ") + mensaje.trimmed() + QStringLiteral(" Respondió : ") +
           TextoRespuesta(respuesta);
}

QString RutaRegistroTemporal() {
    QString c = CarpetaTemporal();
    if (!c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
    return c + QStringLiteral("VQERR.LOG");
}

bool AgregarRegistroError(const QString& ruta, const QString& linea) { return AgregarLineaCp1252(ruta, linea); }

int PreguntarYRegistrar(const QString& texto, int estilo, const QString& titulo, const QString& ruta,
                        const QString& rutina, const QString& mensaje) {
    // A log that cannot be written loses the line, never the answer.
    const auto registrar = [ruta, rutina, mensaje](int respuesta) {
        AgregarRegistroError(ruta, LineaRegistroError(QDateTime::currentDateTime(), rutina, mensaje, respuesta));
    };
    int respuesta = 0;
    try {
        respuesta = UI().MsgBox(texto, estilo, titulo);
    } catch (AvisoDiferido& a) {
        a.alResponder = registrar;
        throw;
    }
    registrar(respuesta);
    return respuesta;
}

}  // namespace vq
