#include "exits/TransaccionEscritura.h"

#include "data/DB_Dll.h"
#include "platform/suite/ClsUtil.h"

#include <memory>

namespace {

// The port while the body runs: a message box on the open connection leaves
// the body, to be shown after the rollback. A closed connection holds no
// lock (a damaged file is closed before it is reported), so its box shows.
class OperadorEnTransaccion : public vq::Operador {
public:
    OperadorEnTransaccion(vq::Operador& fuera, const vq::Connection& cn) : fuera_(fuera), cn_(cn) {}
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
        if (cn_.State() != 0) throw vq::AvisoDiferido{texto, estilo, titulo, {}};
        return fuera_.MsgBox(texto, estilo, titulo);
    }
    QString InputBox(const QString& texto, const QString& titulo, const QString& porDefecto) override {
        return fuera_.InputBox(texto, titulo, porDefecto);
    }
    QString DialogoArchivo(const vq::OpcionesArchivo& opciones) override { return fuera_.DialogoArchivo(opciones); }
    void MostrarModal(QWidget& ventana) override { fuera_.MostrarModal(ventana); }
    void DoEvents() override { fuera_.DoEvents(); }
    bool AbrirDocumento(const QUrl& direccion) override { return fuera_.AbrirDocumento(direccion); }

private:
    vq::Operador& fuera_;
    const vq::Connection& cn_;
};

// While it lives, message boxes wait for the rollback.
class AvisosDiferidos {
public:
    explicit AvisosDiferidos(const vq::Connection& cn)
        : fuera_(vq::InstalarOperador(std::make_unique<OperadorEnTransaccion>(vq::UI(), cn))) {}
    ~AvisosDiferidos() { vq::InstalarOperador(std::move(fuera_)); }
    AvisosDiferidos(const AvisosDiferidos&) = delete;
    AvisosDiferidos& operator=(const AvisosDiferidos&) = delete;

private:
    std::unique_ptr<vq::Operador> fuera_;
};

// While it lives the transaction waits for the write lock.
class Espera {
public:
    explicit Espera(const std::function<void(bool)>& avisar) : avisar_(avisar) {
        if (avisar_) avisar_(true);
    }
    ~Espera() {
        if (avisar_) avisar_(false);
    }
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;

private:
    const std::function<void(bool)>& avisar_;
};

// Shows a box that waited for the rollback; an error question's handler then
// writes its log line.
int Mostrar(const vq::AvisoDiferido& a) {
    const int respuesta = vq::UI().MsgBox(a.texto, a.estilo, a.titulo);
    if (a.alResponder) a.alResponder(respuesta);
    return respuesta;
}

}  // namespace

DecisionError DecidirEn(const QString& rutina) {
    return [rutina](const vq::VbError& e) { return vq::Util().DecidirError(e, rutina); };
}

TransaccionEscritura::TransaccionEscritura(DB_Dll& db, DecisionError decidir) : db_(db), decidir_(std::move(decidir)) {}

FinEscritura TransaccionEscritura::Ejecutar(const CuerpoEscritura& cuerpo) {
    for (;;) {
        int respuesta = 0;
        try {
            Iniciar();
            std::optional<MensajeOperador> rechazo;
            {
                const AvisosDiferidos diferidos(db_.gCnn);
                rechazo = cuerpo();
            }
            if (!rechazo) {
                db_.gCnn.CommitTrans();
                return FinEscritura::Confirmada;
            }
            Deshacer();
            if (!rechazo->texto.isEmpty()) rechazo->Mostrar();
            return FinEscritura::Rechazada;
        } catch (const vq::AvisoDiferido& a) {
            Deshacer();
            respuesta = Mostrar(a);
        } catch (const vq::VbError& e) {
            db_.TerminarSiDanada();  // closes the file first: one message, nothing more written
            Deshacer();
            respuesta = decidir_(e);
        }
        if (respuesta != vq::mb::Retry) return FinEscritura::Abandonada;
    }
}

void TransaccionEscritura::Iniciar() {
    const Espera espera(esperando);
    db_.gCnn.BeginTrans();
}

void TransaccionEscritura::Deshacer() {
    // Nothing to undo when the begin failed or the script runner rolled back.
    try {
        db_.gCnn.RollbackTrans();
    } catch (const vq::VbError&) {
    }
}
