#pragma once
// Report printing set-up: the application folder, where the report files
// lie, given once at start-up. Used through one shared instance: Reporte().
#include <QString>

namespace vq {

class ClsReporte {
public:
    void FijarCarpeta(const QString& carpeta) { carpeta_ = carpeta; }
    const QString& Carpeta() const { return carpeta_; }

private:
    QString carpeta_;
};

ClsReporte& Reporte();

}  // namespace vq
