#pragma once
// The process's peak resident memory (VmHWM), restarted on demand: the
// memory the operator sees a load take, database pages and all.
#include <QByteArray>
#include <QFile>

namespace memoria_proceso {

inline long Kb(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith(campo)) return linea.mid(qstrlen(campo)).trimmed().split(' ').first().toLong();
    return 0;
}

// The peak starts again from what the process holds now.
inline void ReiniciarPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

inline long PicoKb() { return Kb("VmHWM:"); }
inline long EnUsoKb() { return Kb("VmRSS:"); }

}  // namespace memoria_proceso
