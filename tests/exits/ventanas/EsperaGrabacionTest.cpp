// A line saved while the stock sqlite3 shell holds the file's write lock:
// the save waits for it (its time-out as it is), the window says so and
// keeps painting, and what the operator types meanwhile is dropped, not run
// against the grid once the save is over.
#include "common/ShellSqlite.h"
#include "exits/frmPosicionZeduvov.h"
#include "exits/ventanas/VentanaPrincipal.h"
#include "platform/suite/ClsAvance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

// Keys as the window system hands them over: queued for the event loop,
// where a loop that leaves user input aside leaves them until later. Qt's
// platform interface (its header is not installed with the public ones).
class QWindowSystemInterface {
public:
    struct AsynchronousDelivery;
    template <typename Entrega>
    static bool handleKeyEvent(QWindow* ventana, QEvent::Type tipo, int tecla, Qt::KeyboardModifiers mods,
                               const QString& texto, bool repetida, ushort veces);
};

namespace {

void EncolarTecla(QWindow* ventana, int tecla, const QString& texto) {
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            ventana, tipo, tecla, Qt::NoModifier, texto, false, 1);
}

// Paint events a widget got.
class Pinturas : public QObject {
public:
    explicit Pinturas(QWidget* w) { w->installEventFilter(this); }
    int veces = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        veces += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

class EsperaGrabacion : public VentanaPrincipal {
protected:
    QStringList Transferencias(int salvo) const {
        QStringList t;
        for (int r = 1; r < Grilla().Rows(); ++r)
            if (r != salvo) t << Grilla().TextMatrix(r, 1) + "|" + Grilla().TextMatrix(r, 3) + "|" + Grilla().TextMatrix(r, 8);
        return t;
    }
    int MovimientosTRP() const { return Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP'"); }
};

TEST_F(EsperaGrabacion, KeysTypedWhileASaveWaitsForAnotherProgramsLockAreDropped) {
    Iniciar("@DEPOSITO=1;");
    v->cmdFiltrar->click();
    ASSERT_GT(Grilla().Rows(), 4);
    QStringList fallos;
    op->FijarFallo([&](const QString& m) { fallos << m; });
    const int fila = 2;
    const QStringList otras = Transferencias(fila);
    const int movimientos = MovimientosTRP();
    ShellAbierto shell;
    ASSERT_TRUE(shell.Abrir(base.Archivo(), "BEGIN IMMEDIATE;")) << shell.error.toStdString();

    QString mensaje;
    bool visible = false;
    QWidget* foco = nullptr;
    Pinturas pinturas(v.get());
    int pintadasAntes = -1, pintadasDespues = -1;
    QTimer::singleShot(1000, [&] {
        mensaje = vq::Avance().Mensaje();
        visible = vq::Avance().Ventana() && vq::Avance().Ventana()->isVisible();
        // The picker just closed: until the window system gives the main
        // window back its activation, its own focused widget.
        foco = QApplication::focusWidget() ? QApplication::focusWidget() : v->focusWidget();
        pintadasAntes = pinturas.veces;
        v->update();
        if (!foco) return;
        // Typed straight at the focused widget, posted to it, and queued by
        // the window system.
        Escribir(foco, "7");
        Enter(foco);
        for (const auto& [tecla, texto] : {std::pair{Qt::Key_8, "8"}, std::pair{Qt::Key_Return, "\r"}})
            for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(foco, new QKeyEvent(tipo, tecla, Qt::NoModifier, texto));
        EncolarTecla(v->windowHandle(), Qt::Key_9, "9");
        EncolarTecla(v->windowHandle(), Qt::Key_Return, "\r");
    });
    QTimer::singleShot(1800, [&] { pintadasDespues = pinturas.veces; });
    QTimer::singleShot(2500, [&] { shell.Soltar(); });
    QElapsedTimer reloj;
    reloj.start();
    op->ManejarModalDe<frmPosicionZeduvov>([](frmPosicionZeduvov& p) { Tecla(p.MSFlexGrid1, Qt::Key_F2); });
    Transferir(fila, "1");
    const qint64 espera = reloj.elapsed();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();

    EXPECT_GE(espera, 2000) << "the save waited for the shell";
    EXPECT_TRUE(mensaje.startsWith("Esperando")) << mensaje.toStdString();
    EXPECT_TRUE(visible);
    ASSERT_NE(foco, nullptr);
    EXPECT_TRUE(foco == &Grilla() || foco == &Editor()) << foco->metaObject()->className();
    EXPECT_GT(pintadasDespues, pintadasAntes) << "the window painted while the save waited";
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
    EXPECT_EQ(op.Avisos().size(), 1u) << "the picker once, nothing the dropped keys would open";
    EXPECT_FALSE(Editor().isVisible());
    EXPECT_EQ(Transferencias(fila), otras);
    EXPECT_GT(MovimientosTRP(), movimientos) << "the line was saved once the lock went";
    EXPECT_FALSE(vq::Avance().Abierta());
    // Keys typed after the wait reach the grid again.
    Grilla().setFocus();
    Grilla().SetRow(fila + 1);
    Grilla().SetCol(8);
    Escribir(&Grilla(), "3");
    EXPECT_TRUE(Editor().isVisible());
}

}  // namespace
