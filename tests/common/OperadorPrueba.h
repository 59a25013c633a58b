#pragma once
// Installs a scripted operator for the length of a test: an unexpected prompt
// becomes a test failure (with a safe answer, so the code under test goes
// on), and every queued answer must have been used by the end of the test.
// The previous operator is restored afterwards.
//
//   #include "common/OperadorPrueba.h"
//   OperadorPrueba op;
//   op->ResponderMsgBox(vq::mb::Yes);
//   ... code under test ...
//   EXPECT_EQ(op.Aviso(0).texto, "...");
#include "platform/ui/OperadorGuionado.h"

#include <memory>

class OperadorPrueba {
public:
    OperadorPrueba();
    ~OperadorPrueba();
    OperadorPrueba(const OperadorPrueba&) = delete;
    OperadorPrueba& operator=(const OperadorPrueba&) = delete;

    vq::OperadorGuionado* operator->() { return guion_; }
    vq::OperadorGuionado& Guion() { return *guion_; }
    const std::vector<vq::Aviso>& Avisos() const { return guion_->Avisos(); }
    // The i-th prompt shown; a test failure (and an empty record) when fewer
    // were shown.
    const vq::Aviso& Aviso(size_t i) const;
    // Checks now that every queued answer was used (the destructor checks it
    // too).
    void VerificarConsumido() const;

private:
    vq::OperadorGuionado* guion_;
    std::unique_ptr<vq::Operador> anterior_;
};
