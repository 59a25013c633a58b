#include "data/ModGlobalDatos.h"

#include <QCoreApplication>
#include <QFileInfo>

Sesion gSesion;
Configuracion gConfiguracion;
Conexiones gConexiones;  // last: its connections close while the session is still there

QString NombreEjecutable() {
    if (!gSesion.NombreEjecutable.isEmpty()) return gSesion.NombreEjecutable;
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QCoreApplication::applicationName();
}
