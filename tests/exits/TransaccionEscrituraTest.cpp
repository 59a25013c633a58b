// An error question asked inside a write transaction waits for the rollback,
// and its line then goes to the log of the handler that asked it, with that
// handler's routine, as if the box had been shown at once.
#include "EntornoExits.h"
#include "app/ModGlobal.h"
#include "common/Archivos.h"
#include "exits/SondaBloqueo.h"
#include "exits/TransaccionEscritura.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Cp1252.h"

#include "common/ShellSqlite.h"
#include "platform/ado/Proveedores.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace {

class TransaccionEscrituraTest : public PruebaDemo {
protected:
    void SetUp() override {
        PruebaDemo::SetUp();
        base.Ejecutar("CREATE TABLE PRUEBA_ESCRITURA (X TEXT)");
    }
    QString LogTemporal() const { return temporal.filePath("VQERR.LOG"); }
    QString LogBase() const { return base.Carpeta() + "/VQERR.LOG"; }
    // The log's lines without their date and time.
    static QStringList Lineas(const QString& ruta) {
        static const QRegularExpression fecha("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d");
        QStringList r;
        for (QString l : vq::DeCp1252(Bytes(ruta)).split("\r\n", Qt::SkipEmptyParts)) r << l.remove(fecha);
        return r;
    }
    int Filas() const { return base.Valor("SELECT COUNT(*) FROM PRUEBA_ESCRITURA").toInt(); }
};

TEST_F(TransaccionEscrituraTest, AHeldBackQuestionIsLoggedByItsOwnHandlerAndItsAnswerHolds) {
    const vq::VbError error(-2147217900, "tabla de O'Higgins en auditoría", "vq.SQLite");
    struct Manejador {
        const char* quien;
        std::function<void()> preguntar;
        bool logBase;  // the database object's log, in the data folder; else the temporary folder's
        QString linea;
    };
    const QString mensaje = " Mensaje Ha ocurrido el Siguiente Error (-2147217900) tabla de O'Higgins en auditoría Respondió : ";
    const Manejador manejadores[] = {
        {"the database object's handler", [&] { db().TratamientoErrores(error, std::nullopt, "AbrirRecordset"); },
         true, " Rutina: - AbrirRecordset" + mensaje},
        {"the central handler", [&] { ProcesarError(error, "GActualizarDatoScript"); }, false,
         " Rutina: - GActualizarDatoScript" + mensaje},
        {"the library's decision", [&] { vq::Util().DecidirError(error, "Zudozed Datos"); }, false,
         " Rutina: - Zudozed Datos" + mensaje},
    };
    const std::pair<int, const char*> respuestas[] = {
        {vq::mb::Retry, "Reintentar"}, {vq::mb::Abort, "Abortar"}, {vq::mb::Ignore, "Ignorar"}};
    for (const Manejador& m : manejadores) {
        for (const auto& [respuesta, palabra] : respuestas) {
            SCOPED_TRACE(std::string(m.quien) + " / " + palabra);
            QFile::remove(LogTemporal());
            QFile::remove(LogBase());
            base.Ejecutar("DELETE FROM PRUEBA_ESCRITURA");
            SondaBloqueo sonda(base.Archivo());
            op->ResponderMsgBox(respuesta);
            int corridas = 0;
            const FinEscritura fin = TransaccionEscritura(db(), DecidirEn("nunca")).Ejecutar([&] {
                db().gCnn.Execute("INSERT INTO PRUEBA_ESCRITURA (X) VALUES ('Ñandú ')");
                if (++corridas == 1) m.preguntar();
                return std::optional<MensajeOperador>();
            });

            ASSERT_EQ(sonda.Intentos().size(), 1u);
            sonda.EsperarLibreEnCadaAviso();
            // Retry runs a new transaction; Abort and Ignore abandon the work, nothing written.
            const bool reintenta = respuesta == vq::mb::Retry;
            EXPECT_EQ(fin, reintenta ? FinEscritura::Confirmada : FinEscritura::Abandonada);
            EXPECT_EQ(corridas, reintenta ? 2 : 1);
            EXPECT_EQ(Filas(), reintenta ? 1 : 0);
            const QStringList propio = Lineas(m.logBase ? LogBase() : LogTemporal());
            ASSERT_EQ(propio.size(), 1);
            EXPECT_EQ(propio[0], m.linea + palabra);
            EXPECT_TRUE(Lineas(m.logBase ? LogTemporal() : LogBase()).isEmpty());
        }
    }
}

// A save that waits for another program's lock (the stock shell writing)
// tells it a few times a second while it waits, so the window can paint that
// it waits, and once more when it got the lock; then it saves.
TEST_F(TransaccionEscrituraTest, AWaitForAnotherProgramsLockIsToldWhileItLastsAndThenSaves) {
    ShellAbierto shell;
    ASSERT_TRUE(shell.Abrir(base.Archivo(), "BEGIN IMMEDIATE; INSERT INTO PRUEBA_ESCRITURA (X) VALUES ('del shell');"))
        << shell.error.toStdString();
    std::vector<bool> avisos;
    QElapsedTimer reloj;
    reloj.start();
    vq::AlEsperarBloqueo([&](bool esperando) {
        avisos.push_back(esperando);
        if (reloj.elapsed() > 1000) shell.Soltar();  // the other program ends: its work undone
    });
    const FinEscritura fin = TransaccionEscritura(db(), DecidirEn("nunca")).Ejecutar([&] {
        db().gCnn.Execute("INSERT INTO PRUEBA_ESCRITURA (X) VALUES ('Ñandú')");
        return std::optional<MensajeOperador>();
    });
    vq::AlEsperarBloqueo({});
    EXPECT_EQ(fin, FinEscritura::Confirmada);
    EXPECT_EQ(Filas(), 1);
    ASSERT_GE(avisos.size(), 4u) << "told a few times a second while it waited";
    EXPECT_TRUE(std::all_of(avisos.begin(), avisos.end() - 1, [](bool e) { return e; }));
    EXPECT_FALSE(avisos.back()) << "the wait's end is told";
    EXPECT_LT(reloj.elapsed(), 5000);
}

}  // namespace
