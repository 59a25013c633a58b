// libFuzzer target over the JSON reader and the script evaluator: any input,
// read as UTF-8 and as raw UTF-16, must end with no crash, hang or sanitizer
// report, and leave the evaluator idle. Built and run by tests/json/fuzz.sh.
#include "OperadorSilencioso.h"
#include "json/JSON.h"
#include "json/cJSONScript.h"
#include "platform/tipos/VbError.h"

#include <cstdint>
#include <cstring>

// Only the boxes of the evaluator are needed from the operator port: they
// answer at once.
namespace vq {
Operador& UI() {
    static OperadorSilencioso operador;
    return operador;
}
}  // namespace vq

namespace {

void Probar(const QString& texto) {
    JSON::ParsearJSON(texto);
    const QString errores = JSON::ObtenerErroresParser();
    (void)errores;
    cJSONScript js;
    try {
        js.Eval(texto);
    } catch (const vq::VbError&) {
        // A malformed command is reported to the caller: expected.
    }
    if (js.NivelAnidamiento() != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    Probar(QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(tamano)));
    QString utf16(static_cast<qsizetype>(tamano / 2), Qt::Uninitialized);
    if (tamano >= 2) std::memcpy(utf16.data(), datos, (tamano / 2) * 2);
    Probar(utf16);
    return 0;
}
