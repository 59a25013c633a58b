#pragma once
// An operator that answers every box at once (OK, an empty input) and keeps
// nothing: for random inputs, where boxes are many and never checked.
#include "platform/ui/Operador.h"

class OperadorSilencioso : public vq::Operador {
public:
    int MsgBox(const QString&, int, const QString&) override { return vq::mb::OK; }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString DialogoArchivo(const vq::OpcionesArchivo&) override { return {}; }
    void MostrarModal(QWidget&) override {}
    void DoEvents() override {}
};
