#include "platform/ado/sqlite/EsperaBloqueo.h"

#include <sqlite3.h>

namespace vq::sqlite {

namespace {

using std::chrono::milliseconds;
using Reloj = std::chrono::steady_clock;

constexpr milliseconds kSiesta{10};
constexpr milliseconds kAntesDeAvisar{300};  // a writer's usual commit goes unnoticed
constexpr milliseconds kEntreAvisos{100};

AvisoEspera& Aviso() {
    static AvisoEspera aviso;
    return aviso;
}

}  // namespace

void AlEsperarBloqueo(AvisoEspera aviso) { Aviso() = std::move(aviso); }

EsperaBloqueo::EsperaBloqueo(sqlite3* db) : db_(db) { sqlite3_busy_handler(db_, &EsperaBloqueo::Esperar, this); }

void EsperaBloqueo::Limitar(milliseconds limite) { limite_ = limite; }

int EsperaBloqueo::Esperar(void* yo, int veces) {
    auto* e = static_cast<EsperaBloqueo*>(yo);
    const Reloj::time_point ahora = Reloj::now();
    if (veces == 0) e->desde_ = ahora;
    if (ahora - e->desde_ >= e->limite_) return 0;
    if (Aviso() && ahora - e->desde_ >= kAntesDeAvisar && ahora - e->avisado_ >= kEntreAvisos) {
        e->avisando_ = true;
        e->avisado_ = ahora;
        Aviso()(true);
    }
    // A lock of a moment (another connection opening the WAL, a commit)
    // is waited out in a millisecond or two; a longer one in steady naps.
    static constexpr int kPrimeras[] = {1, 2, 5};
    sqlite3_sleep(veces < 3 ? kPrimeras[veces] : static_cast<int>(kSiesta.count()));
    return 1;
}

EsperaBloqueo::Llamada::~Llamada() {
    if (!e_.avisando_) return;
    e_.avisando_ = false;
    if (Aviso()) Aviso()(false);
}

}  // namespace vq::sqlite
