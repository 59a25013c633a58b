// Recordset navigation, fields by name, types and sizes from the declared
// column types, Null values, and the schema rowsets.
#include "BaseTemporal.h"

using namespace vq;
using prueba::BaseTemporal;

namespace {

class Registros : public BaseTemporal {
protected:
    void SetUp() override {
        BaseTemporal::SetUp();
        cn.Open(Cadena());
    }
    static long Numero(const std::function<void()>& f) {
        try {
            f();
        } catch (const VbError& e) {
            return e.Number();
        }
        return 0;
    }
    Connection cn;
};

TEST_F(Registros, RecorreHaciaAdelanteYAtrasYAvisaSinRegistroActual) {
    Recordset rs;
    rs.Open("SELECT ID FROM ART WHERE ID <= 3 ORDER BY ID", cn, 0, 1, -1);
    ASSERT_EQ(rs.State(), 1);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    rs.MoveLast();
    EXPECT_EQ(rs.Fields()["id"].Value().ToLong(), 3);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), -3);
    EXPECT_EQ(Numero([&] { rs.Fields()["ID"].Value(); }), err::kBofEof);
    EXPECT_EQ(Numero([&] { rs.MoveNext(); }), err::kBofEof);
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_EQ(rs.Fields()[0].Value().ToLong(), 2);
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(Numero([&] { rs.MovePrevious(); }), err::kBofEof);
    EXPECT_EQ(Numero([&] { rs.Open("SELECT 1", cn); }), err::kOpenObject);
    rs.Close();
    EXPECT_EQ(Numero([&] { rs.Eof(); }), err::kClosedObject);
    EXPECT_EQ(Numero([&] { rs.Fields().Count(); }), err::kClosedObject);
    EXPECT_EQ(Numero([&] { rs.Close(); }), err::kClosedObject);
}

TEST_F(Registros, UnResultadoVacioEstaEnBofYEofYConservaSusCampos) {
    Recordset rs = cn.Execute("SELECT ID, CODIGO FROM ART WHERE ID < 0");
    ASSERT_EQ(rs.State(), 1);
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    ASSERT_EQ(rs.Fields().Count(), 2);
    EXPECT_EQ(rs.Fields()[1].Name(), "CODIGO");
    EXPECT_EQ(rs.Fields()[1].Type(), 202);
    EXPECT_EQ(Numero([&] { rs.MoveFirst(); }), err::kBofEof);
}

TEST_F(Registros, LosCamposSeBuscanSinDistinguirMayusculas) {
    Recordset rs = cn.Execute("SELECT ID, DESCRIPCION AS Descripcion FROM ART WHERE ID = 4");
    EXPECT_EQ(rs.Fields()["DESCRIPCION"].Name(), "Descripcion");
    EXPECT_EQ(rs.Fields()[" descripcion "].Name(), "Descripcion");
    EXPECT_TRUE(rs.Fields()["descripcion"].Value().IsNull());
    EXPECT_EQ(Numero([&] { rs.Fields()["NOEXISTE"]; }), err::kItemNotFound);
    EXPECT_EQ(Numero([&] { rs.Fields()[2]; }), err::kItemNotFound);
    EXPECT_EQ(Numero([&] { rs.Fields()[-1]; }), err::kItemNotFound);
}

struct CasoTipo {
    const char* expresion;
    int tipo;
    long tamano;
    VarType valor;
    const char* texto;
};

TEST_F(Registros, TipoYTamanoSalenDelTipoDeclaradoODelValor) {
    const CasoTipo casos[] = {
        {"ID", 3, 4, VarType::Long, "1"},
        {"CODIGO", 202, 25, VarType::String, "A1"},
        {"PRECIO", 6, 8, VarType::Currency, "12.5"},
        {"PESO", 5, 8, VarType::Double, "0.1"},
        {"CANT", 131, 19, VarType::Double, "3"},
        {"ACTIVO", 11, 2, VarType::Boolean, "True"},
        {"ALTA", 135, 16, VarType::Date, "2024-01-15 10:30:00"},
        {"NOTA", 202, 0, VarType::Null, ""},
        {"COUNT(*)", 3, 4, VarType::Long, "1"},
        {"'abc'", 202, 3, VarType::String, "abc"},
        {"1.5 * 2", 5, 8, VarType::Double, "3"},
        {"NULL", 202, 0, VarType::Null, ""},
    };
    for (const CasoTipo& c : casos) {
        SCOPED_TRACE(c.expresion);
        Recordset rs = cn.Execute(QStringLiteral("SELECT %1 FROM ART WHERE ID = 1").arg(c.expresion));
        const Field f = rs.Fields()[0];
        EXPECT_EQ(f.Type(), c.tipo);
        EXPECT_EQ(f.DefinedSize(), c.tamano);
        EXPECT_EQ(f.Value().Type(), c.valor);
        EXPECT_EQ(f.Value().ToString(), QString::fromUtf8(c.texto));
    }
    // Text without a declared length: the longest value.
    Recordset rs = cn.Execute("SELECT NOTA FROM ART");
    EXPECT_EQ(rs.Fields()[0].DefinedSize(), 10);
    // A date written 'YYYYMMDD' (kept as a number by the column) still reads as a date.
    rs = cn.Execute("SELECT ALTA FROM ART WHERE ID = 2");
    EXPECT_EQ(rs.Fields()[0].Value().ToDate(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
}

// A column's texts come row by row even where rows repeat one (a page shares
// the repeated text): an empty first text, blanks, NULL, a number and a text
// after them; alike from a file that keeps its texts in UTF-16.
TEST_F(Registros, CadaFilaLeeSuPropioTextoAunqueSeRepita) {
    const char* filas = "CREATE TABLE T (X); INSERT INTO T VALUES (''), ('Depósito'), ('Depósito'), (''), (''), "
                        "(NULL), ('Ñandú'), ('Depósito'), ('a' || char(0) || 'b'), ('a'), (5), ('5'), ('');";
    Crear(Carpeta() + "/PRUEBA.sqlite", filas);
    Crear(Carpeta() + "/UTF16.sqlite", (std::string("PRAGMA encoding = 'UTF-16le';") + filas).c_str());
    Connection utf16;
    utf16.Open(Cadena("UTF16"));
    for (Connection* c : {&cn, &utf16}) {
        Recordset rs = c->Execute("SELECT X FROM T ORDER BY rowid");
        const std::vector<QString> esperado = {"", "Depósito", "Depósito", "", "", "<nulo>", "Ñandú", "Depósito",
                                               QString("a") + QChar(0) + "b", "a", "<5>", "5", ""};
        std::vector<QString> leido;
        for (; !rs.Eof(); rs.MoveNext()) {
            const Variant v = rs.Fields()[0].Value();
            if (v.IsNull()) leido.push_back("<nulo>");
            else if (v.Type() == VarType::Long) leido.push_back("<" + v.ToString() + ">");
            else {
                EXPECT_EQ(v.Type(), VarType::String);
                EXPECT_FALSE(v.ToString().isNull());  // '' is text, not a missing value
                leido.push_back(v.ToString());
            }
        }
        EXPECT_EQ(leido, esperado) << (c == &cn ? "UTF-8" : "UTF-16");
    }
}

// A long result, many thousands of values, each row its own: numbers,
// texts that repeat and texts that do not, read back in order; and another
// one after it, in the blocks the first one left, only its own values.
TEST_F(Registros, UnResultadoLargoLeeCadaFilaEnSuLugar) {
    for (const auto& [filas, paso] : {std::pair{30000, 1}, std::pair{20000, 3}}) {
        Recordset rs = cn.Execute(QStringLiteral(
            "WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "SELECT i * %2, CASE WHEN i % 10 < 4 THEN 'Depósito' ELSE 'L' + RIGHT('00000' + CAST(i AS VARCHAR(6)), 6) END, "
            "CASE WHEN i % 1000 = 0 THEN NULL ELSE i * 0.5 END FROM n").arg(filas).arg(paso));
        ASSERT_EQ(rs.RecordCount(), filas);
        long fila = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            ++fila;
            ASSERT_EQ(rs.Fields()[0].Value().ToLong(), fila * paso);
            ASSERT_EQ(rs.Fields()[1].Value().ToString(),
                      fila % 10 < 4 ? QStringLiteral("Depósito") : QStringLiteral("L%1").arg(fila, 6, 10, QLatin1Char('0')));
            ASSERT_EQ(rs.Fields()[2].Value().IsNull(), fila % 1000 == 0) << fila;
        }
        EXPECT_EQ(fila, filas);
        rs.Close();
    }
}

TEST_F(Registros, EsquemaDeTablasYVistas) {
    Recordset rs = cn.OpenSchema(esquema::kTablas);
    std::vector<QString> filas = Filas(rs);
    EXPECT_EQ(filas, (std::vector<QString>{"PRUEBA|dbo|ART|TABLE", "PRUEBA|dbo|MOV|TABLE",
                                           "PRUEBA|dbo|V_TA_FAMILIAS|TABLE", "PRUEBA|dbo|V_ART|VIEW"}));
    rs = cn.OpenSchema(esquema::kTablas, {Variant(), Variant(), Variant(" v_art ")});
    EXPECT_EQ(Filas(rs), std::vector<QString>{"PRUEBA|dbo|V_ART|VIEW"});
    rs = cn.OpenSchema(esquema::kTablas, {Variant(), Variant(), Variant(), Variant("VIEW")});
    EXPECT_EQ(rs.RecordCount(), 1);
    rs = cn.OpenSchema(esquema::kTablas, {Variant(), Variant(), Variant("NOEXISTE")});
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(Numero([&] { cn.OpenSchema(12); }), err::kNotSupported);
}

TEST_F(Registros, EsquemaDeColumnas) {
    Recordset rs = cn.OpenSchema(esquema::kColumnas, {Variant("prueba"), Variant(""), Variant("MOV"), Variant()});
    std::vector<QString> cols;
    while (!rs.Eof()) {
        cols.push_back(rs.Fields()["COLUMN_NAME"].Value().ToString() + ":" +
                       rs.Fields()["DATA_TYPE"].Value().ToString() + ":" +
                       rs.Fields()["IS_NULLABLE"].Value().ToString() + ":" +
                       rs.Fields()["CHARACTER_MAXIMUM_LENGTH"].Value().ToString());
        rs.MoveNext();
    }
    EXPECT_EQ(cols, (std::vector<QString>{"ID:3:False:", "IDART:3:False:", "CANTIDAD:5:False:", "NUMERO:202:True:8",
                                          "TC:202:True:4"}));
    rs = cn.OpenSchema(esquema::kColumnas, {Variant(), Variant(), Variant("v_art"), Variant("codigo")});
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields()["TABLE_NAME"].Value().ToString(), "V_ART");
    rs = cn.OpenSchema(esquema::kColumnas, {Variant("OTRA_BASE"), Variant(), Variant("MOV")});
    EXPECT_TRUE(rs.Eof());
}

}  // namespace
