// A grid whose base statement runs a stored procedure on a server: counted
// and opened whole, the server gets the batch exactly as stored and the grid
// shows its rows.
#include "BaseGrilla.h"
#include "common/ServidorFalso.h"

#include <algorithm>

namespace {

class ProcedimientoServidor : public BaseGrilla {
protected:
    ProcedimientoServidor() : BaseGrilla(0) {}
};

}  // namespace

TEST_F(ProcedimientoServidor, ElLoteDelProcedimientoLlegaEnteroYSusFilasSeMuestran) {
    const QString lote = "SET NOCOUNT ON; exec sp_ListaArticulos '   1'";
    ServidorFalso srv;
    RegistroFalso registro(srv);
    srv.responder = [&](const QString& texto) {
        if (texto.trimmed() != lote) return Filas({"X"}, {});
        return Filas({"IdArticulo", "Descripcion"},
                     {{vq::Variant("  A1"), vq::Variant("Cañería ½")}, {vq::Variant("  B2"), vq::Variant("Tuerca")},
                      {vq::Variant("  C3"), vq::Variant::Null()}});
    };
    grilla = std::make_unique<DiRaRiruUDB>();
    grilla->resize(900, 600);
    grilla->pConnString = "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=usr;Pwd=p;";
    grilla->SetSql(lote);
    grilla->SetPageSize(2);
    grilla->PaginaCargada = [this](int32_t& p) { cargadas.push_back(p); };
    grilla->LoadDiRARiru();

    for (const auto& a : op.Avisos()) ADD_FAILURE() << a.texto.toStdString();
    // Counted and opened with the stored text (the grid keeps it with its trailing blanks).
    int veces = 0;
    for (const QString& s : srv.sentencias)
        if (s.contains("sp_ListaArticulos")) {
            EXPECT_EQ(s.trimmed(), lote);
            ++veces;
        }
    EXPECT_GE(veces, 2);
    EXPECT_EQ(cargadas, std::vector<int32_t>{1});
    EXPECT_EQ(Valores("IdArticulo"), (QStringList{"  A1", "  B2", "  C3"}));  // whole, not paged
    EXPECT_EQ(Valores("Descripcion"), (QStringList{QString::fromUtf8("Cañería ½"), "Tuerca", ""}));
}
