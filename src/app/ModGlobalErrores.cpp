// The central error handler and its log line.
#include "app/ModGlobal.h"

#include "platform/suite/Cp1252.h"
#include "platform/suite/RegistroErrores.h"
#include "platform/ui/Operador.h"

#include <QRegularExpression>

namespace {

// A value between `abre` and `cierra` as a connection string reads it: a
// doubled closing mark stands for itself, and an unclosed value runs to the end.
QString Delimitado(const char* abre, const char* cierra) {
    const QString a = QRegularExpression::escape(QLatin1String(abre));
    const QString c = QRegularExpression::escape(QLatin1String(cierra));
    return a + QStringLiteral("(?:[^") + c + QStringLiteral("]|") + c + c + QStringLiteral(")*") + c +
           QLatin1Char('?');
}

// A key as a connection string reads it: its letters in any case, blanks
// between them ("Passw ord").
QString Clave(const char* letras) {
    QStringList l;
    for (const char* c = letras; *c; ++c) l << QString(QLatin1Char(*c));
    return l.join(QStringLiteral("\\s*"));
}

}  // namespace

QString OcultarClaves(const QString& texto) {
    // key, "=" with blanks around, then the value as a connection string
    // reads it: quoted or braced whole (a password holding ";" is written
    // so), or a plain one up to ";", line breaks included
    static const QRegularExpression clave(
        QStringLiteral("((?:%1|%2)\\s*=\\s*)(").arg(Clave("pwd"), Clave("password")) + Delimitado("\"", "\"") +
            QLatin1Char('|') + Delimitado("'", "'") + QLatin1Char('|') + Delimitado("{", "}") + QStringLiteral("|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString r = texto;
    return r.replace(clave, QStringLiteral("\\1****"));
}

int ProcesarError(const vq::VbError& error, std::optional<int> botones, const QString& rutina) {
    // What is reported is fixed before anything here can fail.
    const long numero = error.Number();
    const QString descripcion = OcultarClaves(error.Description());
    const QString fuente = error.Source().isEmpty() ? NombreEjecutable() : error.Source();
    // A damaged database is reported once, and nothing more is written to it.
    if (numero != 0 && gDBPrincipal.Creado()) gDBPrincipal->TerminarSiDanada();

    // The log is opened (and created) even when there is nothing to report.
    const QString ruta = vq::RutaRegistroTemporal();
    vq::AgregarTextoCp1252(ruta, QString());
    if (numero == 0) return 0;

    const QString mensaje = vq::MensajeError(numero, descripcion);
    const QString parteRutina = rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
    const QString titulo = fuente + parteRutina + QStringLiteral(" Aviso al operador!!! - 2 ");
    return vq::PreguntarYRegistrar(mensaje, botones.value_or(vq::mb::AbortRetryIgnore + vq::mb::Critical), titulo, ruta,
                                   rutina, mensaje);
}
