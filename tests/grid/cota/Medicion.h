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

// The program's time and its reference's, alternating in one loop, each the
// best of its runs: a load that comes and goes weighs on both alike, and the
// rounds are fixed, whatever the times (no run until it passes).
struct Mejores {
    double programa = 1e12, referencia = 1e12;
};
inline Mejores AlternarRondas(int rondas, const std::function<double()>& programa,
                              const std::function<double()>& referencia) {
    Mejores m;
    for (int i = 0; i < rondas; ++i) {
        m.programa = std::min(m.programa, programa());
        m.referencia = std::min(m.referencia, referencia());
    }
    return m;
}

inline Mejores Alternar(const std::function<double()>& programa, const std::function<double()>& referencia) {
    return AlternarRondas(21, programa, referencia);
}

// The thread stays on the core it runs on: a move to another core would
// leave its caches behind in the middle of a measurement.
inline void FijarNucleo() {
    cpu_set_t uno;
    CPU_ZERO(&uno);
    CPU_SET(sched_getcpu(), &uno);
    sched_setaffinity(0, sizeof uno, &uno);
}
