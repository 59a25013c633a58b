#include "platform/suite/ClsAvance.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

namespace {

// A window that asks the operator something: a dialog, a message box or a
// window shown modally.
bool Pregunta(const QWidget* w) { return w->isWindow() && (qobject_cast<const QDialog*>(w) || w->isModal()); }

}  // namespace

// Repaints the progress window whenever a window that asks the operator
// something appears or goes: it steps aside for it.
class ClsAvance::Cortesia : public QObject {
public:
    Cortesia(ClsAvance& avance, QObject* padre) : QObject(padre), avance_(avance) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        const QEvent::Type t = evento->type();
        if (t != QEvent::Show && t != QEvent::Hide) return false;
        const auto* w = qobject_cast<QWidget*>(objeto);
        if (w && w != avance_.ventana_ && Pregunta(w)) avance_.Pintar();
        return false;
    }

private:
    ClsAvance& avance_;
};

ClsAvance::~ClsAvance() {
    // At process end the application may be gone; the window goes with it.
    if (ventana_ && QApplication::instance()) delete ventana_.data();
}

void ClsAvance::Crear() {
    if (ventana_ || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // Not above other windows and never focused: a dialog or a message box
    // of the start-up (the sign-in window) must stay in reach.
    auto* marco = new QFrame(nullptr, Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    marco->setAttribute(Qt::WA_ShowWithoutActivating);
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
    qApp->installEventFilter(new Cortesia(*this, marco));
}

bool ClsAvance::Tapada() const {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != ventana_ && w->isVisible() && Pregunta(w)) return true;
    return false;
}

void ClsAvance::Pintar() {
    if (!ventana_) return;
    const QString* textos[4] = {&titulo_, &mensaje_, &detalle_, &pie_};
    for (int i = 0; i < 4; ++i) etiquetas_[i]->setText(*textos[i]);
    ventana_->setWindowTitle(titulo_);
    // While a window asks the operator something the progress window is
    // hidden; it comes back when that window goes.
    if (abierta_ && !Tapada()) {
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

void ClsAvance::DejarPintar() {
    if (ventana_ && abierta_) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

ClsAvance& Avance() {
    static ClsAvance avance;
    return avance;
}

}  // namespace vq
