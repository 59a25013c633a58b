/*
 * Holds the one shared ClsReporte, created on first call.
 */
#include "platform/suite/ClsReporte.h"

namespace vq {

ClsReporte& Reporte() {
    static ClsReporte reporte;
    return reporte;
}

}  // namespace vq
