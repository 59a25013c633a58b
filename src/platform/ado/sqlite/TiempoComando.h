#pragma once
// The command time-out of the embedded engine: a statement that runs longer
// than the connection's CommandTimeout is interrupted (and reported as a
// command time-out, ErroresSqlite.h), as the server ends it. Zero, or a
// connection that never set one, waits for ever.
#include <chrono>

struct sqlite3;

namespace vq::sqlite {

class TiempoComando {
public:
    explicit TiempoComando(sqlite3* db);
    // Takes the connection's progress handler back (another user had it).
    void Instalar();
    void Limitar(long segundos);  // 0: no limit

    // While it lives, a call of the program runs against the clock (the
    // outermost one sets the deadline; outside any call nothing is cut).
    class Vigilancia {
    public:
        explicit Vigilancia(TiempoComando& t);
        ~Vigilancia();
        Vigilancia(const Vigilancia&) = delete;
        Vigilancia& operator=(const Vigilancia&) = delete;

    private:
        TiempoComando& t_;
    };

private:
    static int Vigilar(void* yo);
    sqlite3* db_;
    std::chrono::steady_clock::duration limite_{};
    std::chrono::steady_clock::time_point fin_{};
    int llamadas_ = 0;
    bool activo_ = false;
};

}  // namespace vq::sqlite
