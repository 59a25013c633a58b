#include "platform/ui/Aplicacion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>

namespace vq {

namespace {

// A push button that is not a dialog's default ignores Enter, and Qt passes
// the key on to the button's parents: the first of them to see it presses the
// button instead.
class EnterEnBotones : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* receptor, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || !receptor->isWidgetType()) return false;
        const auto* k = static_cast<QKeyEvent*>(evento);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto* boton = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (!boton || receptor == boton || !boton->isEnabled() || !static_cast<QWidget*>(receptor)->isAncestorOf(boton))
            return false;
        boton->click();
        return true;
    }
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
