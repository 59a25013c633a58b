// Two workstations saving the first lines of two new documents at the same
// time: each is a process of its own on one embedded database. The second
// starts while the first holds its transaction with the number read, so
// without the write lock both would take the same number.
#include "EntornoExits.h"
#include "Estaciones.h"
#include "LineaPrueba.h"
#include "exits/GrabacionLinea.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr const char* kVariableLinea = "VQ_PRUEBA_LINEA";
constexpr const char* kVariableMarca = "VQ_PRUEBA_MARCA";

LineaAGrabar LineaHija(int cual) {
    if (cual == 1) return LineaPrueba().Articulo("                    10061", "L251215-01", "  UN").Reparto("|A-06-2|", "|10|", "10");
    return LineaPrueba().Articulo("                    10012", "L260128-11", "  KG").Reparto("|E-05-2|", "|10|", "10");
}

// One workstation: runs only as a child process of the test below.
TEST(ConcurrenciaEstacion, SavesOneLine) {
    const int cual = qEnvironmentVariableIntValue(kVariableLinea);
    if (cual == 0) GTEST_SKIP() << "runs as a child process of Concurrencia";
    OperadorPrueba op;
    gUsuarioLogeado = "DEMO";
    AbrirDemo(*gDBPrincipal);
    GrabadorLinea g(*gDBPrincipal);
    const QString marca = qEnvironmentVariable(kVariableMarca);
    g.trasNumerar = [&] {
        if (marca.isEmpty()) return;
        QFile(marca).open(QIODevice::WriteOnly);
        QThread::msleep(1500);  // hold the transaction while the other workstation starts
    };
    EXPECT_TRUE(g.Grabar(LineaHija(cual), true).grabada);
    gDBPrincipal.Liberar();
}

std::unique_ptr<QProcess> Estacion(const BaseDemo& base, const QString& temporal, int cual, const QString& marca) {
    return estaciones::Iniciar(base.Carpeta(), temporal, "ConcurrenciaEstacion.*",
                               {{kVariableLinea, QString::number(cual)}, {kVariableMarca, marca}});
}

TEST(Concurrencia, TwoNewDocumentsSavedAtOnceGetTwoNumbers) {
    BaseDemo base;
    QTemporaryDir temporal;
    const QString marca = temporal.filePath("numerado");
    const auto primera = Estacion(base, temporal.path(), 1, marca);
    ASSERT_TRUE(estaciones::EsperarArchivo(marca, 30000)) << primera->readAll().toStdString();
    const auto segunda = Estacion(base, temporal.path(), 2, QString());
    for (QProcess* p : {primera.get(), segunda.get()})
        EXPECT_TRUE(estaciones::Terminar(*p, 60000)) << p->readAll().toStdString();
    const auto documentos = base.Filas(
        "SELECT NUMERO, COUNT(*), COUNT(DISTINCT IDARTICULO) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND "
        "NUMERO > '00000001' GROUP BY NUMERO ORDER BY NUMERO");
    EXPECT_EQ(documentos, (std::vector<QStringList>{{"00000002", "2", "1"}, {"00000003", "2", "1"}}));
}

}  // namespace
