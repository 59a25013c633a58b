#pragma once
// Another workstation while the operator reads a message box: at every box the
// sonda tries to take the database's write lock at once, on a connection of
// its own without any busy wait and (with `shell`) through the stock sqlite3
// shell as a process of its own with a short time-out, and records whether
// it could. Then the box goes on to the test's scripted operator.
//
// The other holder of the lock, when a test needs one, is the stock shell too
// (OtraEstacion): it takes the lock, and gives it back when told.
#include "platform/ui/Operador.h"

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

class SondaBloqueo {
public:
    struct Intento {
        QString texto;       // the box's text
        bool conexion;       // a second connection took the lock at once
        bool shell = true;   // and so did the sqlite3 shell (when asked)
    };

    SondaBloqueo(const QString& archivo, bool shell = false) : archivo_(archivo), shell_(shell) {
        sqlite3_open_v2(archivo.toUtf8().constData(), &cn_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(cn_, 0);
        anterior_ = vq::InstalarOperador(std::make_unique<Puerto>(*this));
    }
    ~SondaBloqueo() {
        vq::InstalarOperador(std::move(anterior_));
        sqlite3_close(cn_);
    }
    SondaBloqueo(const SondaBloqueo&) = delete;
    SondaBloqueo& operator=(const SondaBloqueo&) = delete;

    const std::vector<Intento>& Intentos() const { return intentos_; }
    // Runs at every box before the attempt (another holder lets go, say).
    std::function<void(const QString& texto)> alMostrar;

    // Every box left the lock free; one failure per box that did not.
    void EsperarLibreEnCadaAviso() const {
        EXPECT_FALSE(intentos_.empty());
        for (const Intento& i : intentos_) {
            EXPECT_TRUE(i.conexion) << "locked while shown: " << i.texto.toStdString();
            EXPECT_TRUE(i.shell) << "the shell found it locked while shown: " << i.texto.toStdString();
        }
    }

private:
    class Puerto : public vq::Operador {
    public:
        explicit Puerto(SondaBloqueo& s) : s_(s) {}
        int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
            s_.Probar(texto);
            return s_.anterior_->MsgBox(texto, estilo, titulo);
        }
        QString InputBox(const QString& t, const QString& ti, const QString& d) override {
            return s_.anterior_->InputBox(t, ti, d);
        }
        QString DialogoArchivo(const vq::OpcionesArchivo& o) override { return s_.anterior_->DialogoArchivo(o); }
        void MostrarModal(QWidget& w) override { s_.anterior_->MostrarModal(w); }
        void DoEvents() override { s_.anterior_->DoEvents(); }
        bool AbrirDocumento(const QUrl& d) override { return s_.anterior_->AbrirDocumento(d); }

    private:
        SondaBloqueo& s_;
    };

    void Probar(const QString& texto) {
        if (alMostrar) alMostrar(texto);
        Intento i{texto, sqlite3_exec(cn_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK};
        if (i.conexion) sqlite3_exec(cn_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (shell_) {
            QProcess p;
            p.start("sqlite3", {"-cmd", ".timeout 200", archivo_, "BEGIN IMMEDIATE; ROLLBACK;"});
            i.shell = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        }
        intentos_.push_back(i);
    }

    QString archivo_;
    bool shell_;
    sqlite3* cn_ = nullptr;
    std::unique_ptr<vq::Operador> anterior_;
    std::vector<Intento> intentos_;
};

// Another workstation, the stock sqlite3 shell, holding the write lock from
// its construction until Liberar().
class OtraEstacion {
public:
    explicit OtraEstacion(const QString& archivo) {
        shell_.start("sqlite3", {archivo});
        shell_.waitForStarted(10000);
        shell_.write("BEGIN IMMEDIATE;\nSELECT 'tomada';\n");
        while (!salida_.contains("tomada") && shell_.waitForReadyRead(10000)) salida_ += shell_.readAllStandardOutput();
        EXPECT_TRUE(salida_.contains("tomada")) << shell_.readAllStandardError().toStdString();
    }
    ~OtraEstacion() { Liberar(); }
    OtraEstacion(const OtraEstacion&) = delete;
    OtraEstacion& operator=(const OtraEstacion&) = delete;

    void Liberar() {
        if (shell_.state() == QProcess::NotRunning) return;
        shell_.write("COMMIT;\n.quit\n");
        shell_.closeWriteChannel();
        if (!shell_.waitForFinished(10000)) shell_.kill();
        shell_.waitForFinished(5000);
    }

private:
    QProcess shell_;
    QByteArray salida_;
};
