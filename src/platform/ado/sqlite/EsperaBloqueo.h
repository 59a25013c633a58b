#pragma once
// Waiting for another program's lock on the embedded file, up to the
// connection's time-out, in short naps: after the first moment the listener
// (AlEsperarBloqueo) hears it a few times a second, so a window can paint
// that the program is waiting, and once more when the call that waited ends.
#include <chrono>
#include <functional>

struct sqlite3;

namespace vq::sqlite {

using AvisoEspera = std::function<void(bool esperando)>;
void AlEsperarBloqueo(AvisoEspera aviso);

class EsperaBloqueo {
public:
    explicit EsperaBloqueo(sqlite3* db);
    void Limitar(std::chrono::milliseconds limite);
    std::chrono::milliseconds Limite() const { return limite_; }

    // While it lives, a call of the program may wait; the listener hears the
    // end of a wait it was told of.
    class Llamada {
    public:
        explicit Llamada(EsperaBloqueo& e) : e_(e) {}
        ~Llamada();
        Llamada(const Llamada&) = delete;
        Llamada& operator=(const Llamada&) = delete;

    private:
        EsperaBloqueo& e_;
    };

private:
    static int Esperar(void* yo, int veces);
    sqlite3* db_;
    std::chrono::milliseconds limite_{5000};
    std::chrono::steady_clock::time_point desde_{};
    std::chrono::steady_clock::time_point avisado_{};
    bool avisando_ = false;
};

}  // namespace vq::sqlite
