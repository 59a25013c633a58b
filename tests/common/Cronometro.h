#pragma once
// A stopwatch of this thread's processor time, for the cost bounds.
#include <time.h>

// Milliseconds of this thread's processor time: what other work on a loaded
// machine takes from the thread (it waiting for a core) counts for neither
// side, while every instruction and every read of the file the thread does
// counts.
class Cronometro {
public:
    Cronometro() { inicio_ = Ahora(); }
    double Ms() const { return Ahora() - inicio_; }

private:
    static double Ahora() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    double inicio_;
};
