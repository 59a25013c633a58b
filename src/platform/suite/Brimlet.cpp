/*
 * Builds the command bar from a fixed table of eight entries indexed by state number minus one.
 * The entry with an empty key gets no action, so its slot in botones_ stays null. Each action's
 * object name is its key, and triggering it raises Click with that key when Click is set.
 * SetEstadoBoton keeps estados_ and the action's enabled flag in step. ProcesarTecla checks
 * estados_ and Pulsar checks the enabled flag before triggering.
 */
#include "platform/suite/Brimlet.h"

#include "platform/ui/Teclas.h"

#include <QAction>

namespace vq {

namespace {

struct Boton {
    const char* clave;
    const char* texto;
    int tecla;
};

// By state number; state 5 has no button.
constexpr Boton kBotones[8] = {
    {"NUEVO", "Nuevo (F3)", vbKeyF3},         {"BORRAR", "Borrar (F6)", vbKeyF6},
    {"CANCELAR", "Cancelar (F8)", vbKeyF8},   {"GRABAR", "Grabar (F5)", vbKeyF5},
    {"", "", 0},                                  {"CONSULTAR", "Consultar (F4)", vbKeyF4},
    {"REPORTE", "Reporte (F7)", vbKeyF7},     {"CERRAR", "Cerrar (F10)", vbKeyF10},
};

}  // namespace

Brimlet::Brimlet(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("Brimlet1"));
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (int i = 0; i < 8; ++i) {
        // The empty entry (state 5) is skipped, leaving botones_[4] null; the null checks below
        // rely on that.
        if (!*kBotones[i].clave) continue;
        const QString clave = QString::fromLatin1(kBotones[i].clave);
        botones_[i] = addAction(QString::fromLatin1(kBotones[i].texto));
        botones_[i]->setObjectName(clave);
        // The key is captured by value because the lambda outlives this loop iteration.
        connect(botones_[i], &QAction::triggered, this, [this, clave] {
            if (Click) Click(clave);
        });
    }
}

// Out-of-range numbers read as disabled rather than failing.
bool Brimlet::EstadoBoton(int n) const { return n >= 1 && n <= 8 && estados_[n - 1]; }

void Brimlet::SetEstadoBoton(int n, bool habilitado) {
    if (n < 1 || n > 8) return;
    estados_[n - 1] = habilitado;
    if (botones_[n - 1]) botones_[n - 1]->setEnabled(habilitado);
}

QString Brimlet::ClaveBoton(int n) {
    return n >= 1 && n <= 8 ? QString::fromLatin1(kBotones[n - 1].clave) : QString();
}

void Brimlet::ProcesarTecla(int& KeyCode) {
    for (int i = 0; i < 8; ++i) {
        // Entries with key code 0 are skipped, so a KeyCode of 0 never matches the buttonless
        // state 5.
        if (!kBotones[i].tecla || kBotones[i].tecla != KeyCode) continue;
        // The key is consumed even when the button is disabled: F5 matches index 3 (GRABAR),
        // KeyCode becomes 0, and the button fires only if estados_[3] is set.
        KeyCode = 0;
        if (estados_[i]) botones_[i]->trigger();
        return;
    }
}

void Brimlet::Pulsar(const QString& clave) {
    if (QAction* a = Boton(clave); a && a->isEnabled()) a->trigger();
}

QAction* Brimlet::Boton(const QString& clave) const {
    // The match ignores case, so "grabar" finds GRABAR; the null slot is skipped.
    for (QAction* a : botones_)
        if (a && a->objectName().compare(clave, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

}  // namespace vq
