#include "platform/suite/ClsAvance.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

ClsAvance::~ClsAvance() {
    // At process end the application may be gone; the window goes with it.
    if (ventana_ && QApplication::instance()) delete ventana_.data();
}

void ClsAvance::Crear() {
    if (ventana_ || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    auto* marco = new QFrame(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    marco->setFrameShape(QFrame::Box);
    marco->setMinimumWidth(360);
    auto* capa = new QVBoxLayout(marco);
    for (QLabel*& e : etiquetas_) {
        e = new QLabel(marco);
        e->setTextFormat(Qt::PlainText);
        e->setWordWrap(true);
        capa->addWidget(e);
    }
    QFont negrita = etiquetas_[0]->font();
    negrita.setBold(true);
    etiquetas_[0]->setFont(negrita);
    etiquetas_[3]->setAlignment(Qt::AlignRight);
    ventana_ = marco;
}

void ClsAvance::Pintar() {
    if (!ventana_) return;
    const QString* textos[4] = {&titulo_, &mensaje_, &detalle_, &pie_};
    for (int i = 0; i < 4; ++i) etiquetas_[i]->setText(*textos[i]);
    ventana_->setWindowTitle(titulo_);
    if (abierta_) {
        ventana_->show();
        ventana_->raise();
        ventana_->repaint();
    } else {
        ventana_->hide();
    }
}

long ClsAvance::Iniciar(const QString& titulo) {
    titulo_ = titulo;
    mensaje_.clear();
    detalle_.clear();
    pie_.clear();
    abierta_ = true;
    Crear();
    Pintar();
    return 1;
}

void ClsAvance::Mostrar(long, const QString& mensaje, const QString& detalle, const QString& pie) {
    Mostrar(mensaje, detalle, pie);
}

void ClsAvance::Mostrar(const QString& mensaje, const QString& detalle, const QString& pie) {
    mensaje_ = mensaje;
    detalle_ = detalle;
    pie_ = pie;
    if (!abierta_) {  // shown without Iniciar: open it all the same
        abierta_ = true;
        Crear();
    }
    Pintar();
}

void ClsAvance::Cerrar() {
    abierta_ = false;
    Pintar();
}

ClsAvance& Avance() {
    static ClsAvance avance;
    return avance;
}

}  // namespace vq
