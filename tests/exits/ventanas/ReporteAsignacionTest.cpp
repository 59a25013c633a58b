// The transfer report: formulas and selection as the toolbar builds them, the
// report's statement, the printed rows of the demo transfer, and deleting a
// saved document.
#include "exits/EntornoExits.h"
#include "exits/Recuperacion.h"
#include "exits/ReporteAsignacion.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QString Cfg(const QString& clave) {
    static const std::map<QString, QString> v = {{"NOMBRE", "Distribuidora del Litoral S.A."},
                                                 {"CALLE", "Cordoba"},
                                                 {"NUMERO", "1450"},
                                                 {"PISO", "2"},
                                                 {"LOCALIDAD", "Rosario"}};
    const auto it = v.find(clave);
    return it == v.end() ? QString() : it->second;
}

TEST(ReporteAsignacion, FormulasAndSelectionFromTheHeader) {
    const FormulasAsignacion f = FormulasReporte(Cfg, "1", "45", "X");
    EXPECT_EQ(f.f5, QStringLiteral("NombreEmpresa = 'Distribuidora del Litoral S.A.'"));
    EXPECT_EQ(f.f4, QStringLiteral("Direccion = 'Cordoba 1450 2'"));
    EXPECT_EQ(f.f3, QStringLiteral("Localidad = 'Rosario'"));
    EXPECT_EQ(f.f2, QStringLiteral("TITULO = 'Asignacion de Posiciones (Zeduvov) 0001-00000045-X'"));
    // Branch and number as the document is stored (zero-filled).
    EXPECT_EQ(f.seleccion, QStringLiteral("{V_MV_Stock_QUIRSEN.TC} ='TRP' and {V_MV_Stock_QUIRSEN.sucursal} ='0001' "
                                          "and {V_MV_Stock_QUIRSEN.numero} ='00000045' and "
                                          "{V_MV_Stock_QUIRSEN.letra} ='X'"));
    EXPECT_EQ(FormulasReporte(Cfg, "0001", "00000045", "X").seleccion, f.seleccion);
}

TEST(ReporteAsignacion, StatementQuotesValuesAndKnowsItsFields) {
    const DB_Dll db;
    const QString sql = SentenciaReporte(db, vq::LeerSeleccion("{V_MV_Stock_QUIRSEN.letra} ='a''b'"));
    EXPECT_TRUE(sql.contains(" AND m.LETRA='a''b' ORDER BY")) << sql.toStdString();
    EXPECT_THROW(SentenciaReporte(db, vq::LeerSeleccion("{V_MV_Stock_QUIRSEN.CANTIDAD} ='1'")), vq::VbError);
    EXPECT_THROW(SentenciaReporte(db, vq::LeerSeleccion("{OTRA.TC} ='TRP'")), vq::VbError);
}

class ReporteDemo : public PruebaDemo {};

TEST_F(ReporteDemo, TheDemoTransferPrintsItsPositions) {
    const FormulasAsignacion f = FormulasReporte(Cfg, "0001", "00000001", "X");
    const vq::Informe inf = InformeAsignacion(db(), {"RP_AsignacionUbicacion", {}, f.seleccion, {}, {f.f2, f.f5}});
    EXPECT_EQ(inf.titulo, QStringLiteral("Asignacion de Posiciones (Zeduvov) 0001-00000001-X"));
    EXPECT_EQ(inf.encabezado, QStringList{"Distribuidora del Litoral S.A."});
    ASSERT_EQ(inf.filas.size(), 2u);
    EXPECT_EQ(inf.filas[0][0], QStringLiteral("10001"));
    EXPECT_EQ(inf.filas[0][2], QStringLiteral("L251215-21"));
    EXPECT_EQ(inf.filas[0][4], QStringLiteral("C-08-3"));
    EXPECT_EQ(inf.filas[0][5], QStringLiteral("48"));
    EXPECT_EQ(inf.filas[1][4], QStringLiteral("E-05-4"));
    EXPECT_EQ(inf.filas[1][5], QStringLiteral("12"));
    EXPECT_EQ(inf.derecha, std::vector<int>{5});  // quantities to the right
    EXPECT_TRUE(TienePosicionesAsignadas(db(), f.seleccion));
    EXPECT_FALSE(TienePosicionesAsignadas(db(), FormulasReporte(Cfg, "1", "99", "X").seleccion));

    const vq::Informe vacio = InformeAsignacion(db(), {"", {}, FormulasReporte(Cfg, "1", "99", "X").seleccion, {}, {}});
    EXPECT_TRUE(vacio.filas.empty());
    EXPECT_FALSE(vacio.pie.isEmpty());
}

TEST_F(ReporteDemo, DeletingADocumentGivesBackStockAndPendingLines) {
    const QString saldo = "SELECT saldoarticulo FROM ac_saldoslayout WHERE idposicion='E-05-4' AND trim(IDARTICULO)='10003'";
    const QString pendientes = "SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed WHERE idDeposito='   1'";
    const int antes = base.Valor(pendientes).toInt();
    ASSERT_TRUE(RecuperarLineas(db(), {"0001", "00000001", "X"}));
    BorrarComprobante(db(), {"0001", "00000001", "X"});
    EXPECT_EQ(base.Valor(saldo).toDouble(), 24);
    EXPECT_EQ(base.Valor(pendientes).toInt(), antes + 1);  // the fully placed line is pending again
    // Cancelled, not deleted: the rows stay as a record and keep the number taken.
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND ANULADO=0").toInt(), 0);
    EXPECT_GT(base.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND ANULADO=1").toInt(), 0);
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM Aux_V_MV_STOCK_QUIRSEN").toInt(), 0);
    EXPECT_EQ(base.Filas("SELECT TC, IdComprobante, Tipo_accion, Usuario FROM V_MV_CPTEACCIONES"),
              (std::vector<QStringList>{{" TRP", "000100000001X", "B", "DEMO"}}));
    // The report and the recall show nothing of it any more.
    EXPECT_FALSE(RecuperarLineas(db(), {"0001", "00000001", "X"}));
}

}  // namespace
