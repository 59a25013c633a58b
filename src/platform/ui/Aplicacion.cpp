#include "platform/ui/Aplicacion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>

namespace vq {

namespace {

// A push button that is not a dialog's default, and a tool button, ignore
// Enter, and Qt passes the same event on to the button's parents: the first
// of them to see it presses the button instead. Only a key the button itself received counts
// (a box whose Enter moves the focus to a button must not press it).
class EnterEnBotones : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* receptor, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || !receptor->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(receptor);
        const bool pasado = evento == evento_ && anterior_ && w == anterior_->parentWidget();
        if (!pasado) origen_ = w;
        evento_ = evento;
        anterior_ = w;
        const auto* k = static_cast<QKeyEvent*>(evento);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto* boton = qobject_cast<QAbstractButton*>(origen_.data());
        const bool pulsable = qobject_cast<QPushButton*>(boton) || qobject_cast<QToolButton*>(boton);
        if (!pasado || !pulsable || !boton->isEnabled()) return false;
        boton->click();
        return true;
    }

private:
    const QEvent* evento_ = nullptr;  // compared, never read: it may be gone
    QPointer<QWidget> origen_, anterior_;
};

}  // namespace

void InstalarTraduccionQt() {
    static const bool instalada = [] {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(t))
            return true;
        delete t;
        return false;
    }();
    (void)instalada;
}

void InstalarEnterEnBotones() {
    static EnterEnBotones* const filtro = [] {
        auto* f = new EnterEnBotones(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(f);
        return f;
    }();
    (void)filtro;
}

void PrepararAplicacion() {
    InstalarTraduccionQt();
    InstalarEnterEnBotones();
}

}  // namespace vq
