#include "app/ModAccesoDirecto.h"

#include "app/ModSkin.h"
#include "data/ModGlobalDatos.h"
#include "platform/tipos/CarpetaDatos.h"
#include "platform/tipos/VbError.h"
#include "platform/ui/Operador.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kTitulo = QStringLiteral("Acceso Directo");

// A value of type string in a desktop entry: backslash and control
// characters written as escapes.
QString EscaparValor(const QString& valor) {
    QString r;
    for (QChar c : valor) {
        switch (c.unicode()) {
        case '\\': r += QStringLiteral("\\\\"); break;
        case '\n': r += QStringLiteral("\\n"); break;
        case '\r': r += QStringLiteral("\\r"); break;
        case '\t': r += QStringLiteral("\\t"); break;
        default: r += c;
        }
    }
    return r;
}

[[noreturn]] void Fallar(const QString& descripcion) { throw vq::VbError(75, descripcion); }

// The program's icon as a file a desktop can show: written once to the data
// folder from the program's resource. "" when that cannot be done (the
// shortcut then goes without it).
QString ArchivoIcono() {
    const QString ruta = QDir(vq::CarpetaDatos()).filePath(NombreEjecutable() + QStringLiteral(".png"));
    if (QFileInfo(ruta).isFile()) return ruta;
    const QIcon icono = IconoPrograma();
    if (icono.isNull() || !icono.pixmap(64, 64).save(ruta, "PNG")) return {};
    return ruta;
}

void Escribir(const QString& ruta, const QString& texto) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.commit())
        Fallar(QStringLiteral("No se pudo escribir el archivo ") + ruta + QStringLiteral(" (") + f.errorString() +
               QStringLiteral(")"));
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFile::ExeOwner | QFile::ExeUser);
}

}  // namespace

QString ArgumentosAccesoDirecto(const QString& servidor, const QString& base, const QString& usuario) {
    return QStringLiteral(" ; @server=") + servidor + QStringLiteral("; @dbname=") + base +
           QStringLiteral("; @usuario=") + usuario +
           QStringLiteral("; @Password=; @ParametroAdicional=; duno@ ; @UsuarioLogeado = ; @Caja=;");
}

QString ArgumentoExec(const QString& argumento) {
    QString r = QStringLiteral("\"");
    for (QChar c : argumento) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            r += QLatin1Char('\\');
        if (c == QLatin1Char('%')) r += QLatin1Char('%');
        r += c;
    }
    return r + QLatin1Char('"');
}

QString EntradaEscritorio(const QString& nombre, const QString& programa, const QString& argumentos,
                          const QString& icono) {
    QString t = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    t += QStringLiteral("Name=") + EscaparValor(nombre) + QLatin1Char('\n');
    t += QStringLiteral("Exec=") + EscaparValor(ArgumentoExec(programa) + QLatin1Char(' ') + ArgumentoExec(argumentos)) +
         QLatin1Char('\n');
    if (!icono.isEmpty()) t += QStringLiteral("Icon=") + EscaparValor(icono) + QLatin1Char('\n');
    t += QStringLiteral("Terminal=false\n");
    return t;
}

QString CarpetaEscritorio() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }

void CrearAccesoDirecto(const QString& servidor, const QString& base, const QString& usuario, const QString& carpeta) {
    try {
        QString nombre = vq::TituloPrograma().trimmed();
        if (nombre.isEmpty()) nombre = NombreEjecutable();
        if (carpeta.isEmpty() || !QDir().mkpath(carpeta))
            Fallar(QStringLiteral("No se encontró la carpeta del escritorio ") + carpeta);
        const QString ruta = QDir(carpeta).filePath(nombre + QStringLiteral(".desktop"));
        if (QFileInfo::exists(ruta)) {
            vq::UI().MsgBox(QStringLiteral("El acceso directo ya existe."), vq::mb::Information, kTitulo);
            return;
        }
        const QString programa = QCoreApplication::applicationFilePath();
        Escribir(ruta, EntradaEscritorio(nombre, programa, ArgumentosAccesoDirecto(servidor, base, usuario),
                                         ArchivoIcono()));
    } catch (const vq::VbError& e) {
        vq::UI().MsgBox(QStringLiteral("Se ha producido un error: ") + e.Description(), vq::mb::Critical,
                        QStringLiteral("Error"));
        return;
    }
    vq::UI().MsgBox(QStringLiteral("Acceso directo creado correctamente en el escritorio."), vq::mb::Information, kTitulo);
}
