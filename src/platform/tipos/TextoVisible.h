#pragma once
// A value quoted in a message (a database's name, a file's path, a setting):
// one past a sensible length is cut in its middle, with its length told, so a
// box never grows past the screen and both ends stay readable.
#include <QString>

namespace vq {

inline QString Abreviado(const QString& valor, qsizetype largo = 160) {
    if (valor.size() <= largo) return valor;
    const qsizetype mitad = largo / 2;
    return valor.left(mitad) + QStringLiteral("…") + valor.right(mitad) +
           QStringLiteral(" (%1 caracteres)").arg(valor.size());
}

}  // namespace vq
