// Starting other programs of the suite with the session's parameters, and
// running command lines.
#include "app/ModGlobal.h"

#include "platform/suite/Carpetas.h"
#include "platform/suite/ClsSistema.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"

namespace {

// An argument of a command line, quoted so that the line splits back into
// exactly this text (backslashes before a quote doubled, quotes escaped).
QString Citar(const QString& arg) {
    QString r = QStringLiteral("\"");
    qsizetype barras = 0;
    for (QChar c : arg) {
        if (c == QLatin1Char('\\')) {
            ++barras;
            continue;
        }
        if (c == QLatin1Char('"')) r += QString(barras * 2 + 1, QLatin1Char('\\'));
        else r += QString(barras, QLatin1Char('\\'));
        barras = 0;
        r += c;
    }
    return r + QString(barras * 2, QLatin1Char('\\')) + QLatin1Char('"');
}

bool EsRutaCompleta(const QString& texto) { return texto.contains(QLatin1Char('\\')) || texto.contains(QLatin1Char('/')); }

}  // namespace

QString CadenaParametrosMenuExes(const QString& ParametroAdicional) {
    const DB_Dll& db = *gDBPrincipal;
    return QStringLiteral(" ; @server=") + db.gServidor + QStringLiteral("; @dbname=") + db.gDBName +
           QStringLiteral("; @usuario=") + gUsuarioLogeado + QStringLiteral("; @Password=") + gClaveUsuario +
           QStringLiteral("; @ParametroAdicional=") + ParametroAdicional +
           QStringLiteral("; duno@ ; @UsuarioLogeado = ") + gUsuarioLogeado + QStringLiteral("; @Caja=") + gCaja +
           QStringLiteral(";");
}

QString ProgramaMenuExes(const QString& Programa) {
    const QString carpeta = vq::Util().NormalizarRuta(vq::CarpetaPrograma());
    if (EsRutaCompleta(Programa)) return vq::RutaLocal(Programa.mid(6));
    if (Programa.contains(QLatin1String("SHELL"), Qt::CaseInsensitive)) return carpeta + Programa.mid(6);
    return carpeta + Programa;
}

void MenuExes(const QString& Programa, QString& ParametroAdicional, qint64& IdProceso) {
    IdProceso = 0;
    QString linea;
    vq::EjecutarPasos([](const vq::VbError& e) { return ProcesarError(e, QStringLiteral("MenuExes")); }, {
        [&] {
            const qsizetype blanco = ParametroAdicional.indexOf(QLatin1Char(' '));
            if (blanco >= 0) ParametroAdicional.remove(0, blanco + 1);
        },
        [&] {
            // The program in quotes, the parameter string as its one argument.
            linea = QLatin1Char('"') + ProgramaMenuExes(Programa) + QStringLiteral("\" ") +
                    Citar(CadenaParametrosMenuExes(ParametroAdicional));
        },
        [&] {
            try {
                IdProceso = vq::Sistema().IniciarProceso(linea, 1);
            } catch (const vq::VbError& e) {
                if (e.Number() != 53) throw;  // a program that is not there is told below
            }
        },
        [&] {
            if (IdProceso == 0)
                vq::UI().MsgBox(QStringLiteral("Opcion no Implementada!") + QLatin1Char('\r') +
                                    QStringLiteral("Comuniquese con su proveedor de sistemas"),
                                vq::mb::Critical, QStringLiteral("Atención"));
        },
    });
}

void EjecutarComando(const QString& Comando, bool Minimizado) {
    QString linea = Comando;
    if (!linea.contains(QLatin1Char('"')) && linea.contains(QLatin1Char(' ')))
        linea = QLatin1Char('"') + linea + QLatin1Char('"');
    vq::Sistema().EjecutarLinea(0, QString(), linea, QString(), QString(), Minimizado ? 6 : 1);
}
