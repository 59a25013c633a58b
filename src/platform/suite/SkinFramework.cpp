#include "platform/suite/SkinFramework.h"

#include "platform/tipos/VbError.h"
#include "platform/suite/Carpetas.h"

#include <QFile>
#include <QWidget>

namespace vq {

SkinFramework::SkinFramework(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("SkinFramework1")); }

void SkinFramework::LoadSkin(const QString& archivo, const QString& ini) {
    archivo_ = archivo;
    cargada_ = false;
    QFile f(ResolverMayusculas(archivo));
    if (!f.open(QIODevice::ReadOnly)) throw VbError(53, QStringLiteral("No se encontró el archivo ") + archivo);
    hoja_ = QString::fromUtf8(f.readAll());
    ini_ = ini;
    cargada_ = true;
}

void SkinFramework::ApplyWindow(QWidget* ventana) const {
    if (ventana && cargada_) ventana->setStyleSheet(hoja_);
}

}  // namespace vq
