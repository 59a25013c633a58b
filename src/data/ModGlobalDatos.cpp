#include "data/ModGlobalDatos.h"

#include <QCoreApplication>
#include <QFileInfo>

Sesion gSesion;
Conexiones gConexiones;
Configuracion gConfiguracion;

QString NombreEjecutable() {
    if (!gSesion.NombreEjecutable.isEmpty()) return gSesion.NombreEjecutable;
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QCoreApplication::applicationName();
}
