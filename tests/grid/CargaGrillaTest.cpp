// Loading and paging on a real embedded database of 10,000 rows.
#include "BaseGrilla.h"
#include "data/DB_Dll.h"
#include "platform/ui/Operador.h"
#include "platform/ui/Teclas.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QElapsedTimer>
#include <set>

namespace {

const QString kVista = "SELECT * FROM V_PRUEBA_GRILLA";

class CargaGrilla : public BaseGrilla {};

}  // namespace

TEST_F(CargaGrilla, LoadCountsShowsPageOneAndRaisesPaginaCargada) {
    DiRaRiruUDB& g = Cargar(kVista, 500);
    EXPECT_TRUE(g.isEnabled());
    EXPECT_EQ(g.UltimaPagina(), 20);
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(cargadas, std::vector<int32_t>{1});
    EXPECT_EQ(g.CboPagSelect()->count(), 20);
    EXPECT_EQ(g.CboPagSelect()->currentText(), "1");
    EXPECT_EQ(g.LblPaginas()->text(), QString::fromUtf8("        Página        1 de 20"));
    ASSERT_EQ(G().Rows(), 501);
    // Columns in query order after the row numbers, then the key once, last and hidden.
    QStringList encabezados;
    for (int c = 0; c < G().Cols(); ++c) encabezados << G().TextMatrix(0, c);
    EXPECT_EQ(encabezados.mid(1), (QStringList{"CODIGO", "DESCRIPCION", "GRUPO", "ALTA", "IMPORTE", "ID"}));
    EXPECT_EQ(G().ColWidth(G().Cols() - 1), 0);
    EXPECT_EQ(G().TextMatrix(1, 0), "1");
    EXPECT_EQ(G().TextMatrix(500, 0), "500");
    EXPECT_EQ(G().TextMatrix(1, Columna("ALTA")), "02/01/2024");  // dates in style 103
    EXPECT_EQ(G().Row(), 1);
    EXPECT_EQ(g.CboFiltroCampo()->count(), 6);  // "Todos" and the five fields shown, not the hidden key
    EXPECT_EQ(g.Pbar()->value(), 0);
    EXPECT_TRUE(g.CmdCancel()->isHidden());
}

TEST_F(CargaGrilla, TheCancelButtonStopsTheNextCountUntilALoadResetsIt) {
    DiRaRiruUDB& g = Cargar(kVista, 500);
    g.CmdCancel_Click();
    g.CargarPaginas();  // as the main window asks after a save
    EXPECT_EQ(cargadas.size(), 1u);
    EXPECT_FALSE(g.CmdCancel()->isHidden());
    g.Toolbar1_ButtonClick("ACTUALIZAR");
    EXPECT_EQ(cargadas.size(), 2u);
    EXPECT_TRUE(g.CmdCancel()->isHidden());
}

TEST_F(CargaGrilla, EveryRowAppearsOnExactlyOnePage) {
    struct Caso {
        const char* nombre;
        int grupo;  // how GRUPO runs over all pages: 1 up, -1 down, 0 unchecked
        std::function<void(DiRaRiruUDB&)> ordenar;
    };
    const Caso casos[] = {
        {"orden natural", 0, [](DiRaRiruUDB&) {}},
        {"GRUPO ascendente (repetido)", 1,
         [this](DiRaRiruUDB& g) {
             G().SetCol(Columna("GRUPO"));
             g.ImgOrdenAsc_Click();
         }},
        {"GRUPO descendente y luego IMPORTE (multiple)", -1,
         [this](DiRaRiruUDB& g) {
             g.Toolbar2_ButtonMenuClick(2);
             G().SetCol(Columna("GRUPO"));
             g.ImgOrdenDesc_Click();
             G().SetCol(Columna("IMPORTE"));
             g.ImgOrdenAsc_Click();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DiRaRiruUDB& g = Cargar(kVista, 700);
        c.ordenar(g);
        std::vector<int> ids, grupos;
        for (int pagina = 1;; ++pagina) {
            ASSERT_EQ(g.PaginaActual(), pagina);
            for (const QString& v : Valores("CODIGO")) ids.push_back(v.mid(1).toInt());
            for (const QString& v : Valores("GRUPO")) grupos.push_back(v.toInt());
            // A page change must not re-sort by whatever column is current now.
            G().SetCol(Columna("DESCRIPCION"));
            if (pagina == g.UltimaPagina()) break;
            g.cmdSiguiente_Click();
        }
        EXPECT_EQ(g.UltimaPagina(), 15);
        EXPECT_EQ(ids.size(), 10000u);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 10000u);
        if (c.grupo > 0) {
            EXPECT_TRUE(std::is_sorted(grupos.begin(), grupos.end()));
        }
        if (c.grupo < 0) {
            EXPECT_TRUE(std::is_sorted(grupos.rbegin(), grupos.rend()));
        }
    }
}

TEST_F(CargaGrilla, NavigationButtonsStopAtTheEnds) {
    DiRaRiruUDB& g = Cargar(kVista + " WHERE ID <= 101", 50);
    ASSERT_EQ(g.UltimaPagina(), 3);
    g.cmdAnterior_Click();
    g.cmdPrimero_Click();
    EXPECT_EQ(cargadas.size(), 1u);
    g.cmdUltimo_Click();
    EXPECT_EQ(g.PaginaActual(), 3);
    EXPECT_EQ(G().Rows(), 2);  // the last page holds one row
    EXPECT_EQ(G().TextMatrix(1, 0), "101");
    g.cmdSiguiente_Click();
    g.CargarPagina(4);
    g.CargarPagina(0);
    EXPECT_EQ(cargadas, (std::vector<int32_t>{1, 3}));
    g.CargarPagina(2);
    EXPECT_EQ(g.PaginaActual(), 2);
    EXPECT_EQ(Valores("ID").first(), "51");
    g.cmdPrimero_Click();
    EXPECT_EQ(cargadas, (std::vector<int32_t>{1, 3, 2, 1}));
}

TEST_F(CargaGrilla, PageSizeRebuildsThePagesFromTheCachedCount) {
    DiRaRiruUDB& g = Cargar(kVista + " WHERE ID <= 101", 50);
    g.CargarPagina(3);
    // Rows added now are not seen: the count is kept until something asks for a new one.
    base.Ejecutar("INSERT INTO PRUEBA_GRILLA (ID, CODIGO) VALUES (0, 'C000000')");
    g.CboRegistros()->setEditText("100");
    int enter = vq::vbKeyReturn, shift = 0;
    g.CboRegistros_KeyDown(enter, shift);
    EXPECT_EQ(g.UltimaPagina(), 2);
    EXPECT_EQ(g.PaginaActual(), 2);
    EXPECT_EQ(g.CboPagSelect()->count(), 2);

    struct {
        const char* texto;
        long tamano;
        const char* aviso;
    } const casos[] = {
        {"0", 1, "El tamaño de la página en registos no puede ser menor a 1 por página."},
        {"2500", 2000, "El tamaño de la página en registros no puede superar los 2000 por página."},
    };
    for (const auto& c : casos) {
        op->ResponderMsgBox(vq::mb::OK, QString::fromUtf8(c.aviso));
        g.CboRegistros()->setEditText(c.texto);
        g.CboRegistros_KeyDown(enter, shift);
        EXPECT_EQ(g.PageSize(), c.tamano);
        EXPECT_EQ(op.Avisos().back().estilo, vq::mb::Information);
        EXPECT_EQ(op.Avisos().back().titulo, "Aviso al Usuario");
    }
    // Typed on the box: digits only, Enter applies.
    auto teclear = [&](Qt::Key k, const QString& t) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, t);
        QApplication::sendEvent(g.CboRegistros()->lineEdit(), &e);
    };
    g.CboRegistros()->setEditText("");
    teclear(Qt::Key_2, "2");
    teclear(Qt::Key_X, "x");
    teclear(Qt::Key_5, "5");
    EXPECT_EQ(g.CboRegistros()->currentText(), "25");
    teclear(Qt::Key_Return, "\r");
    EXPECT_EQ(g.PageSize(), 25);
    EXPECT_EQ(g.UltimaPagina(), 5);

    int letra = 'a', digito = '7';
    g.CboRegistros_KeyPress(letra);
    g.CboRegistros_KeyPress(digito);
    EXPECT_EQ(letra, 0);
    EXPECT_EQ(digito, '7');
}

TEST_F(CargaGrilla, ArrowsAtTheEdgesTurnThePageUnlessTheContainerTakesTheKey) {
    DiRaRiruUDB& g = Cargar(kVista + " WHERE ID <= 30", 10);
    auto tecla = [this](int codigo) {
        int k = codigo, s = 0;
        G().KeyDown(k, s);
    };
    G().SetRow(10);
    tecla(vq::vbKeyDown);
    EXPECT_EQ(g.PaginaActual(), 1);
    tecla(vq::vbKeyDown);
    EXPECT_EQ(g.PaginaActual(), 2);
    EXPECT_EQ(G().Row(), 1);
    tecla(vq::vbKeyUp);
    tecla(vq::vbKeyUp);
    EXPECT_EQ(g.PaginaActual(), 1);
    g.GrillaKeyDown = [](int& k, int&) {
        if (k == vq::vbKeyPageDown) k = 0;
    };
    tecla(vq::vbKeyPageDown);
    EXPECT_EQ(g.PaginaActual(), 1);
    g.GrillaKeyDown = nullptr;
    tecla(vq::vbKeyPageDown);
    tecla(vq::vbKeyPageDown);
    tecla(vq::vbKeyPageDown);  // already the last page
    EXPECT_EQ(g.PaginaActual(), 3);
    EXPECT_EQ(cargadas, (std::vector<int32_t>{1, 2, 1, 2, 3}));
}

TEST_F(CargaGrilla, NoRowsShowTheHeaderAndOneEmptyRow) {
    DiRaRiruUDB& g = Cargar(kVista + " WHERE ID < 0", 50);
    EXPECT_EQ(g.UltimaPagina(), 1);
    EXPECT_EQ(g.CboPagSelect()->count(), 1);
    EXPECT_EQ(g.LblPaginas()->text(), QString::fromUtf8("        Página        1 de 1"));
    ASSERT_EQ(G().Rows(), 2);
    EXPECT_EQ(G().TextMatrix(0, 2), "DESCRIPCION");
    for (int c = 1; c < G().Cols(); ++c) EXPECT_EQ(G().TextMatrix(1, c), "");
    EXPECT_EQ(cargadas, std::vector<int32_t>{1});
}

TEST_F(CargaGrilla, AKeyColumnThePageStatementCannotReadShowsTheWholeQueryOnOnePage) {
    // The database object reports the unknown column; the operator gives up
    // on that statement and the grid reads the base statement unpaged.
    op->ResponderMsgBox(vq::mb::Abort);
    grilla = std::make_unique<DiRaRiruUDB>();
    grilla->pConnString = Cadena();
    grilla->SetSql(kVista + " WHERE ID <= 30");
    grilla->SetPrimaryKey("CLAVE");
    grilla->SetPageSize(10);
    grilla->LoadDiRARiru();
    EXPECT_EQ(grilla->UltimaPagina(), 1);
    EXPECT_EQ(grilla->PaginaActual(), 1);
    EXPECT_EQ(grilla->LblPaginas()->text(), QString::fromUtf8("        Página        1 de 1"));
    EXPECT_EQ(G().Rows(), 31);
    EXPECT_EQ(G().TextMatrix(30, 0), "30");
}

TEST_F(CargaGrilla, JoinAndGroupByAreRefused) {
    const QString segunda = QString::fromUtf8("De persistir el inconveniente comuníquese con el administrador del sistema.");
    struct {
        const char* sql;
        const char* palabra;
    } const casos[] = {
        {"SELECT * FROM PRUEBA_GRILLA a INNER JOIN V_PRUEBA_GRILLA b ON a.ID = b.ID", "JOIN"},
        {"SELECT GRUPO, COUNT(*) AS N FROM PRUEBA_GRILLA Group By GRUPO", "GROUP BY"},
    };
    for (const auto& c : casos) {
        op->ResponderMsgBox(vq::mb::OK, QString::fromUtf8("El objeto DiRaRiru no admite la palabra reservada ''") +
                                            c.palabra +
                                            QString::fromUtf8("'' dentro de la sentencia SQL de selección.\r\n") +
                                            segunda);
        DiRaRiruUDB& g = Cargar(QString::fromUtf8(c.sql));
        EXPECT_FALSE(g.isEnabled());
        EXPECT_TRUE(cargadas.empty());
        EXPECT_EQ(op.Avisos().back().estilo, vq::mb::Information);
        EXPECT_EQ(op.Avisos().back().titulo, "Aviso al Usuario");
    }
    // A view whose name merely holds the word is accepted.
    base.Ejecutar("CREATE VIEW V_JOIN AS SELECT * FROM PRUEBA_GRILLA");
    DiRaRiruUDB& g = Cargar("SELECT * FROM V_JOIN WHERE ID <= 3");
    EXPECT_EQ(G().Rows(), 4);
    EXPECT_TRUE(g.isEnabled());
}

// Left alone after a load, the grid learns in idle time where every page
// starts; the operator's jump from the page combo then shows the page read
// on from its key, the same rows and row numbers as by position.
TEST_F(CargaGrilla, IdleTimeLearnsWhereThePagesStartAndAJumpShowsTheRightRows) {
    DiRaRiruUDB& g = Cargar(kVista, 100);
    ASSERT_EQ(g.UltimaPagina(), 100);
    const Paginador& pag = g.Paginacion();
    auto todas = [&] {
        for (int32_t p = 2; p <= 100; ++p)
            if (!pag.Conocida(pag.Parametros(p), p)) return false;
        return true;
    };
    QElapsedTimer espera;
    espera.start();
    while (!todas() && espera.elapsed() < 10000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(todas());
    for (const int pagina : {57, 2, 100, 31}) {
        g.CboPagSelect()->activated(pagina - 1);
        ASSERT_EQ(g.PaginaActual(), pagina);
        EXPECT_EQ(G().TextMatrix(1, 0), QString::number(pagina * 100 - 99));
        EXPECT_EQ(Valores("CODIGO").value(0), QString::asprintf("C%06d", pagina * 100 - 99));
        EXPECT_EQ(Valores("CODIGO").value(99), QString::asprintf("C%06d", pagina * 100));
    }
}
