#include "data/ModGlobalDatos.h"

#include <QCoreApplication>
#include <QFileInfo>

Sesion gSesion;
Configuracion gConfiguracion;
Conexiones gConexiones;  // last: its connections close while the session is still there

QString NombreEjecutable() {
    if (!gSesion.NombreEjecutable.isEmpty()) return gSesion.NombreEjecutable;
    if (QCoreApplication::instance()) {
        // Asked for by every statement's synonym pass; the file never changes while the process runs.
        static const QString propio = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        return propio;
    }
    return QCoreApplication::applicationName();
}
