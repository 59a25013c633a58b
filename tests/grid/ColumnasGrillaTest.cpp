// Column choice on a real embedded database: the "Columnas" button through
// the chooser, the page that follows it, and the choice kept per program,
// command line and login in TA_CONFIG_FORM.
#include "BaseGrilla.h"
#include "data/ModGlobalDatos.h"
#include "data/DB_Dll.h"
#include "grid/ConfigColumnas.h"
#include "grid/FrmCampos.h"

#include <QListWidget>
#include <QPushButton>

namespace {

const QString kTabla = "SELECT * FROM PRUEBA_GRILLA";

class ColumnasGrilla : public BaseGrilla {
protected:
    ColumnasGrilla() : BaseGrilla(30) {}

    void SetUp() override {
        BaseGrilla::SetUp();
        gSesion.NombreEjecutable = "Varoviv_OZARIZU_DOVADI";
    }

    DiRaRiruUDB& CargarConColumnas() {
        grilla = std::make_unique<DiRaRiruUDB>();
        grilla->resize(900, 600);
        grilla->pConnString = Cadena();
        grilla->SetColumnas(true);
        grilla->SetSql(kTabla);
        grilla->LoadDiRARiru();
        return *grilla;
    }

    // The operator marks the named columns (in list order) and applies.
    void Elegir(const QStringList& columnas) {
        op->ManejarModalDe<FrmCampos>([columnas](FrmCampos& w) {
            for (int i = 0; i < w.LstLista->count(); ++i)
                w.LstLista->item(i)->setCheckState(columnas.contains(w.LstLista->item(i)->text()) ? Qt::Checked
                                                                                                   : Qt::Unchecked);
            w.CmdAplica->click();
        });
        grilla->CmdColumnas()->click();
    }

    QStringList Encabezados() {
        QStringList e;
        for (int c = 1; c < G().Cols(); ++c) e << G().TextMatrix(0, c);
        return e;
    }

    std::vector<QStringList> Guardadas() {
        return base.Filas("SELECT FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD, VALOR FROM TA_CONFIG_FORM");
    }
};

}  // namespace

TEST_F(ColumnasGrilla, ChosenColumnsAreShownKeptAndShownAgainAtTheNextLoad) {
    DiRaRiruUDB& g = CargarConColumnas();
    EXPECT_FALSE(g.CmdColumnas()->isHidden());
    Elegir({"DESCRIPCION", "ALTA"});
    EXPECT_EQ(g.CamposSel(), "[DESCRIPCION], CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], ID");
    EXPECT_EQ(g.OrdinalSel(), "2|4|");
    EXPECT_EQ(Encabezados().mid(0, 3), (QStringList{"DESCRIPCION", "ALTA", "ID"}));
    EXPECT_EQ(G().TextMatrix(1, Columna("ALTA")), "02/01/2024");
    EXPECT_EQ(g.OrdenSent(), 0);

    const auto filas = Guardadas();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0], (QStringList{"Varoviv_OZARIZU_DOVADI", g.DbGrilla()->gUsuario, "@DiRaRiru", "@DIRARIRU",
                                     "CamposSel", "@DiRaRiru",
                                     "[DESCRIPCION]|CONVERT(NVARCHAR|[ALTA]|103)AS[ALTA]|ID"}));

    // A second choice replaces the row; a new grid reads it while loading.
    Elegir({"CODIGO"});
    EXPECT_EQ(Guardadas().size(), 1u);
    DiRaRiruUDB& otra = CargarConColumnas();
    EXPECT_EQ(otra.CamposSel(), "[CODIGO],ID");
    EXPECT_EQ(Encabezados().mid(0, 2), (QStringList{"CODIGO", "ID"}));
    EXPECT_EQ(G().TextMatrix(1, 1), "C000001");
}

TEST_F(ColumnasGrilla, ClosingTheChooserChangesNothingAndSendsNothing) {
    DiRaRiruUDB& g = CargarConColumnas();
    const QString campos = g.Campos(), sel = g.CamposSel(), ordinal = g.OrdinalSel();
    const QStringList antes = Encabezados();
    op->ManejarModalDe<FrmCampos>([](FrmCampos& w) {
        w.LstLista->item(0)->setCheckState(Qt::Checked);
        w.ImgCancelar_Click();
    });
    g.cmdColumnas_Click();
    EXPECT_EQ(g.Campos(), campos);
    EXPECT_EQ(g.CamposSel(), sel);
    EXPECT_EQ(g.OrdinalSel(), ordinal);
    EXPECT_EQ(Encabezados(), antes);
    EXPECT_TRUE(Guardadas().empty());
}

TEST_F(ColumnasGrilla, ApplyingWithNothingMarkedShowsEveryColumnWithTheKeyLast) {
    DiRaRiruUDB& g = CargarConColumnas();
    Elegir({});
    EXPECT_EQ(g.CamposSel(), "[CODIGO], [DESCRIPCION], [GRUPO], CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], [IMPORTE], ID");
    EXPECT_EQ(g.OrdinalSel(), "");
    EXPECT_EQ(Encabezados().mid(0, 6), (QStringList{"CODIGO", "DESCRIPCION", "GRUPO", "ALTA", "IMPORTE", "ID"}));
    // The chooser still offers every column next time.
    QString lista;
    op->ManejarModalDe<FrmCampos>([&lista](FrmCampos& w) {
        for (int i = 0; i < w.LstLista->count(); ++i) lista += w.LstLista->item(i)->text() + ' ';
        w.ImgCancelar_Click();
    });
    g.cmdColumnas_Click();
    EXPECT_EQ(lista, "CODIGO DESCRIPCION GRUPO ALTA IMPORTE ");
}

TEST_F(ColumnasGrilla, ALoginWithAnApostropheIsSavedAndReadBack) {
    DiRaRiruUDB& g = CargarConColumnas();
    g.DbGrilla()->gUsuario = "O'Brien";
    g.SetCamposSel("[GRUPO], ID");
    g.GrabaCampos();
    EXPECT_EQ(base.Valor("SELECT VALOR FROM TA_CONFIG_FORM WHERE USUARIO = 'O''Brien'"), "[GRUPO]|ID");
    g.SetCamposSel("");
    g.LeerCampos();
    EXPECT_EQ(g.CamposSel(), "[GRUPO],ID");
    // Another login has no row: its columns stay as they are.
    g.DbGrilla()->gUsuario = "OTRO";
    g.LeerCampos();
    EXPECT_EQ(g.CamposSel(), "[GRUPO],ID");
}

TEST_F(ColumnasGrilla, ProgramNamesDifferingOnlyBeyondTheHundredthCharacterShareOneRow) {
    DiRaRiruUDB& g = CargarConColumnas();
    const QString largo(110, 'P');
    gSesion.NombreEjecutable = largo + "A";
    g.SetCamposSel("[CODIGO], ID");
    g.GrabaCampos();
    gSesion.NombreEjecutable = largo + "B";
    g.SetCamposSel("[GRUPO], ID");
    g.GrabaCampos();
    const auto filas = Guardadas();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0], QString(100, 'P'));
    EXPECT_EQ(filas[0][6], "[GRUPO]|ID");
}

TEST_F(ColumnasGrilla, AMissingSettingsTableLosesNoColumns) {
    DiRaRiruUDB& g = CargarConColumnas();
    base.Ejecutar("DROP TABLE TA_CONFIG_FORM");
    g.SetCamposSel("[CODIGO], ID");
    g.GrabaCampos();  // nothing shown
    EXPECT_TRUE(op.Avisos().empty());
    op->ResponderMsgBox(vq::mb::OK);  // the database object's own message on the failed read
    g.LeerCampos();
    EXPECT_EQ(g.CamposSel(), "[CODIGO], ID");
}

// Rows used to be keyed by the whole command line, password included. A grid
// of a run started with a password on its command line finds such a row
// once, shows its columns and keeps them under the key without credentials;
// no password stays in the table.
TEST_F(ColumnasGrilla, ARowSavedUnderTheFormerKeyIsFoundOnceAndMovedWithoutThePassword) {
    const QString linea = "@usuario=DEMO;@Password=Secreto1;";
    gSesion.LineaComandos = linea;
    const QString usuario = CargarConColumnas().DbGrilla()->gUsuario;  // the grid's login
    const ClaveColumnas anterior = ArmarClaveAnterior("Varoviv_OZARIZU_DOVADI", linea, usuario);
    ASSERT_TRUE(anterior.formulario.contains("Secreto1"));
    base.Ejecutar(SentenciaGrabarColumnas(anterior, "[CODIGO],ID"));

    DiRaRiruUDB& g = CargarConColumnas();
    EXPECT_EQ(g.CamposSel(), "[CODIGO],ID");
    EXPECT_EQ(Encabezados().mid(0, 2), (QStringList{"CODIGO", "ID"}));
    const auto filas = Guardadas();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_FALSE(filas[0][0].contains("Secreto1")) << filas[0][0].toStdString();
    EXPECT_EQ(filas[0][0], ArmarClaveColumnas("Varoviv_OZARIZU_DOVADI", linea, usuario).formulario);
    CargarConColumnas();  // and found again under the new key
    EXPECT_EQ(grilla->CamposSel(), "[CODIGO],ID");
}
