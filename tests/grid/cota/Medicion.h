#pragma once
// How the grid's cost bounds measure: this thread's processor time, the
// program and its reference alternating, each keeping its best run, on the
// core the thread started on.
#include "common/Cronometro.h"

#include <algorithm>
#include <functional>
#include <sched.h>

// The processor time of one call, in milliseconds.
inline double Medir(const std::function<void()>& f) {
    const Cronometro t;
    f();
    return t.Ms();
}

// The program's time and its reference's, alternating, each the best of its
// runs: at least nine rounds and, while the program is over `cota` times the
// reference, more up to sixty, so that a passing load on the machine weighs
// on neither side. A program uniformly slower stays over the bound however
// many rounds run.
struct Mejores {
    double programa = 1e12, referencia = 1e12;
};
inline Mejores Alternar(double cota, const std::function<double()>& programa, const std::function<double()>& referencia) {
    Mejores m;
    for (int i = 0; i < 60 && (i < 9 || m.programa > cota * m.referencia); ++i) {
        m.programa = std::min(m.programa, programa());
        m.referencia = std::min(m.referencia, referencia());
    }
    return m;
}

// The same for a fixed number of rounds, whatever the times: for a bound
// whose every round changes the file, so each round costs a process start.
inline Mejores AlternarRondas(int rondas, const std::function<double()>& programa,
                              const std::function<double()>& referencia) {
    Mejores m;
    for (int i = 0; i < rondas; ++i) {
        m.programa = std::min(m.programa, programa());
        m.referencia = std::min(m.referencia, referencia());
    }
    return m;
}

// The thread stays on the core it runs on: a move to another core would
// leave its caches behind in the middle of a measurement.
inline void FijarNucleo() {
    cpu_set_t uno;
    CPU_ZERO(&uno);
    CPU_SET(sched_getcpu(), &uno);
    sched_setaffinity(0, sizeof uno, &uno);
}
