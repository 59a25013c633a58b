#include "platform/ado/sqlite/TiempoComando.h"

#include <sqlite3.h>

namespace vq::sqlite {

namespace {
constexpr int kInstrucciones = 20000;  // between looks at the clock: microseconds of work
}

TiempoComando::TiempoComando(sqlite3* db) : db_(db) { Instalar(); }

void TiempoComando::Instalar() { sqlite3_progress_handler(db_, kInstrucciones, &TiempoComando::Vigilar, this); }

void TiempoComando::Limitar(long segundos) { limite_ = std::chrono::seconds(segundos > 0 ? segundos : 0); }

TiempoComando::Vigilancia::Vigilancia(TiempoComando& t) : t_(t) {
    if (t_.llamadas_++ > 0) return;
    t_.activo_ = t_.limite_.count() > 0;
    if (t_.activo_) t_.fin_ = std::chrono::steady_clock::now() + t_.limite_;
}

TiempoComando::Vigilancia::~Vigilancia() {
    if (--t_.llamadas_ == 0) t_.activo_ = false;
}

int TiempoComando::Vigilar(void* yo) {
    const auto* t = static_cast<const TiempoComando*>(yo);
    return t->activo_ && std::chrono::steady_clock::now() > t->fin_ ? 1 : 0;
}

}  // namespace vq::sqlite
