#pragma once
// A message box as data: the headless logic says what to show, the windows
// show it through the operator port.
#include "platform/ui/Operador.h"

#include <QString>

struct MensajeOperador {
    QString texto;
    int estilo = vq::mb::OKOnly;
    QString titulo;  // "" shows the program's title

    bool operator==(const MensajeOperador&) const = default;
    int Mostrar() const { return vq::UI().MsgBox(texto, estilo, titulo); }
};

// The title of the check failures.
inline const QString& TituloAviso() {
    static const QString t = QStringLiteral("Aviso al operador...");
    return t;
}

// A check failure: critical icon, OK, "Aviso al operador...".
inline MensajeOperador AvisoCritico(const QString& texto) {
    return {texto, vq::mb::OKOnly + vq::mb::Critical, TituloAviso()};
}
