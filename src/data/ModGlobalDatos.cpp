#include "data/ModGlobalDatos.h"

#include <QCoreApplication>
#include <QFileInfo>

AlUsar<DB_Dll> gDBPrincipal;
QString gUsuarioLogeado;
QString gClaveUsuario;
bool gSSConfidencialidad = false;
QString gNombreEjecutable;

QString NombreEjecutable() {
    if (!gNombreEjecutable.isEmpty()) return gNombreEjecutable;
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QCoreApplication::applicationName();
}
