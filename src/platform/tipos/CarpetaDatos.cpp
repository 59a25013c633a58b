#include "platform/tipos/CarpetaDatos.h"

#include <QDir>
#include <QFileInfo>

namespace vq {

QString CarpetaDatos() {
    QString c = qEnvironmentVariable("VI000VE_DATA").trimmed();
    if (c.isEmpty()) c = QDir::homePath() + QStringLiteral("/.local/share/vi000ve");
    // Every open asks for the folder: it is made only when it is not there.
    if (!QFileInfo(c).isDir()) QDir().mkpath(c);
    return c;
}

}  // namespace vq
