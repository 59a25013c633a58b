/*
 * Installs a scripted operator for the object's lifetime and restores the previous one on
 * destruction, after reporting as a test failure any scripted answer no dialog used. The script's
 * own failures also become ADD_FAILURE, and Aviso asked past the warnings shown reports a failure
 * and returns an empty one.
 */
#include "OperadorPrueba.h"

#include <gtest/gtest.h>

OperadorPrueba::OperadorPrueba() {
    auto guion = std::make_unique<vq::OperadorGuionado>();
    // The raw pointer is taken before ownership moves to InstalarOperador, and the object stays
    // installed until the destructor.
    guion_ = guion.get();
    guion_->FijarFallo([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    anterior_ = vq::InstalarOperador(std::move(guion));
}

OperadorPrueba::~OperadorPrueba() {
    VerificarConsumido();
    vq::InstalarOperador(std::move(anterior_));
}

const vq::Aviso& OperadorPrueba::Aviso(size_t i) const {
    static const vq::Aviso vacio;
    if (i >= guion_->Avisos().size()) {
        ADD_FAILURE() << "se mostraron " << guion_->Avisos().size() << " avisos; se pidio el " << i;
        return vacio;
    }
    return guion_->Avisos()[i];
}

void OperadorPrueba::VerificarConsumido() const {
    if (guion_->Pendientes())
        ADD_FAILURE() << "respuestas sin usar: " << guion_->DescribirPendientes().toStdString();
}
