#include "platform/tipos/CarpetaDatos.h"

#include <QDir>

namespace vq {

QString CarpetaDatos() {
    QString c = qEnvironmentVariable("VI000VE_DATA").trimmed();
    if (c.isEmpty()) c = QDir::homePath() + QStringLiteral("/.local/share/vi000ve");
    QDir().mkpath(c);
    return c;
}

}  // namespace vq
