// Generated statements through the translator: comments ended by CR, LF or
// CR LF, nested comments, literals with doubled quotes and N prefixes,
// bracketed and double-quoted names holding apostrophes, next to each
// construct it rewrites. The translation keeps every literal as written
// (only the trailing blanks of a literal compared with = or <> go), never
// merges or splits two, and no comment swallows code: the engine reads no
// comment in it and the statement changes or counts the rows the server
// would. A short run by default; VQ_PROPIEDAD_ITERACIONES sets how many
// statements, VQ_PROPIEDAD_SEMILLA where the series starts.
#include "BaseTemporal.h"
#include "common/LecturaMotor.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/sqlite/Tokenizador.h"
#include "platform/ado/sqlite/Traductor.h"

#include <algorithm>
#include <random>

using namespace vq;

namespace {

const char* const kTabla = R"SQL(
CREATE TABLE PROP (ID INTEGER PRIMARY KEY, TC VARCHAR(4) COLLATE NOCASE, NOMBRE VARCHAR(40) COLLATE NOCASE,
                   "D'Ocampo" VARCHAR(20));
INSERT INTO PROP VALUES (1, 'VTA', 'Ñandú', 'x'), (2, 'VTA', 'it''s', NULL), (3, 'CMP', NULL, 'y'),
                        (4, 'vta', 'ábaco', 'z'), (5, 'DEV', 'Muñoz', NULL);
)SQL";

// A condition on PROP, the literal it holds and how many rows meet it.
struct Clave {
    const char* condicion;
    const char* literal;
    long filas;
};
const Clave kClaves[] = {{"TC = 'VTA'", "'VTA'", 3}, {"TC = N'CMP'", "'CMP'", 1}, {"TC <> 'VTA'", "'VTA'", 2},
                         {"ID >= 4", nullptr, 2}};

// A generated statement: its text, its literals as the lexer must read them
// (quotes included, N dropped) and as the translation must write them, the
// aliases that must stay code, and the rows it counts or changes.
struct Generada {
    QString tsql;
    QStringList entrada, salida, marcas;
    long filas = 0;
    bool lectura = true;
};

class Generador {
public:
    explicit Generador(unsigned semilla) : azar_(semilla) {}

    Generada Sentencia() {
        g_ = Generada();
        const Clave& clave = kClaves[Uno(std::size(kClaves))];
        g_.filas = clave.filas;
        if (clave.literal) g_.entrada << QString::fromUtf8(clave.literal), g_.salida << QString::fromUtf8(clave.literal);
        QString donde = Ruido() + QStringLiteral("WHERE") + Ruido() + QString::fromUtf8(clave.condicion);
        for (int n = Uno(4); n > 0; --n) donde += Ruido() + QStringLiteral("AND") + Ruido() + Verdadera();
        const QString tabla = Elegir({"PROP", "dbo.PROP", "[PROP]", "dbo.[PROP] WITH (NOLOCK)", "PROP (NOLOCK)",
                                      "PROP with(nolock)"});
        switch (Uno(4)) {
        case 0:
            g_.lectura = false;
            g_.tsql = Elegir({"DELETE FROM", "DELETE"}) + Ruido() + tabla + donde;
            break;
        case 1:
            g_.lectura = false;
            g_.tsql = QStringLiteral("UPDATE") + Ruido() + QStringLiteral("PROP SET NOMBRE") + Ruido() +
                      QStringLiteral("=") + Ruido() + Literal(false) + donde;
            break;
        default:
            g_.tsql = QStringLiteral("SELECT") + Ruido() + Elegir({"", "TOP 50", "TOP (50)"}) + Ruido() + Lista() +
                      QStringLiteral("FROM") + Ruido() + tabla + donde;
        }
        if (Uno(2)) g_.tsql.prepend(Comentario() + Salto());
        if (Uno(2)) g_.tsql += QStringLiteral(" -- fin");
        return g_;
    }

private:
    int Uno(size_t n) { return static_cast<int>(std::uniform_int_distribution<size_t>(0, n - 1)(azar_)); }
    QString Elegir(std::initializer_list<const char*> v) { return QString::fromUtf8(v.begin()[Uno(v.size())]); }
    QString Salto() { return Elegir({"\r", "\n", "\r\n"}); }

    // What may part two tokens: blanks, line breaks and comments, never nothing.
    QString Ruido() {
        QString r = Elegir({" ", "\r", "\n", "\r\n", "\t", "  "});
        for (int n = Uno(3); n > 0; --n) r += Uno(2) ? Comentario() + Salto() : Elegir({" ", "\r", "\t"});
        return r;
    }

    QString Comentario() {
        static const char* const textos[] = {"l'apóstrofo", "WHERE 1 = 0", "TOP 1", "'", "]", "\"", "-- doble",
                                             "Ñandú", " ", "N'x'", "[a'b]", "`"};
        auto texto = [&] { return QString::fromUtf8(textos[Uno(std::size(textos))]); };
        switch (Uno(4)) {
        case 0: return QStringLiteral("--") + texto() + texto();
        case 1: return QStringLiteral("/*") + texto() + Salto() + texto() + QStringLiteral("*/");
        case 2: return QStringLiteral("/* ") + texto() + QStringLiteral(" /* ") + texto() + QStringLiteral(" */ -- */");
        default: return QStringLiteral("/*/* */") + Salto() + QStringLiteral("/**/ */");
        }
    }

    // A literal; compared: written after = or <>, ASCII only (the translation
    // spells out the case variants of other letters), its trailing blanks dropped.
    QString Literal(bool comparado) {
        static const char* const trozos[] = {"a", "it''s", "''", "--", "/*", "*/", " ", "dbo.", "TOP 5", "[x]",
                                             "\"y\"", "`", "\r", "+", "%", "ISNULL(", "0001", "Ñandú", "ábaco"};
        QString valor;
        for (int n = Uno(4); n > 0; --n) {
            const QString t = QString::fromUtf8(trozos[Uno(std::size(trozos) - (comparado ? 2 : 0))]);
            valor += t;
        }
        if (comparado) valor = QStringLiteral("zz") + valor + QString(Uno(3), QLatin1Char(' '));
        const QString escrito = QLatin1Char('\'') + valor + QLatin1Char('\'');
        g_.entrada << escrito;
        QString salida = escrito;
        if (comparado) {
            qsizetype fin = salida.size() - 1;
            while (salida[fin - 1] == QLatin1Char(' ')) --fin;
            salida = salida.left(fin) + QLatin1Char('\'');
        }
        g_.salida << salida;
        return (Uno(2) ? QStringLiteral("N") : QString()) + escrito;
    }

    QString Nombre() { return Elegir({"[D'Ocampo]", "\"D'Ocampo\"", "PROP.[D'Ocampo]", "dbo.PROP.TC", "[NOMBRE]"}); }

    // A condition every row meets.
    QString Verdadera() {
        switch (Uno(6)) {
        case 0: return QStringLiteral("ISNULL(NOMBRE, ") + Literal(false) + QStringLiteral(") <> ") + Literal(true);
        case 1: return QStringLiteral("(NOMBRE LIKE ") + Literal(false) + Ruido() + QStringLiteral("OR ID > 0)");
        case 2: return QStringLiteral("LEN(") + Literal(false) + QStringLiteral(") >= 0");
        case 3: return Literal(false) + Ruido() + QStringLiteral("+") + Ruido() + Literal(false) + QStringLiteral(" IS NOT NULL");
        case 4: return QStringLiteral("ISNULL(") + Nombre() + QStringLiteral(", ") + Literal(false) + QStringLiteral(") <> ") + Literal(true);
        default: return QStringLiteral("CONVERT(VARCHAR(20), ") + Literal(false) + QStringLiteral(") IS NOT NULL");
        }
    }

    QString Expresion() {
        switch (Uno(7)) {
        case 0: return Literal(false);
        case 1: return QStringLiteral("ISNULL(NOMBRE,") + Ruido() + Literal(false) + QStringLiteral(")");
        case 2: return QStringLiteral("LEN(") + Literal(false) + QStringLiteral(")");
        case 3: return QStringLiteral("CONVERT(VARCHAR(10), ") + Literal(false) + QStringLiteral(")");
        case 4: return Literal(false) + Ruido() + QStringLiteral("+") + Ruido() + Literal(false);
        case 5: return QStringLiteral("ISNULL(NOMBRE, ") + Literal(false) + QStringLiteral(") + ") + Literal(false);
        default: return Nombre();
        }
    }

    QString Lista() {
        QString r;
        for (int k = 0, n = 1 + Uno(4); k < n; ++k) {
            const QString marca = QStringLiteral("marca%1").arg(k);
            g_.marcas << marca;
            r += (k ? QStringLiteral(",") + Ruido() : QString()) + Expresion() + Ruido() + QStringLiteral("AS ") +
                 marca + Ruido();
        }
        return r;
    }

    std::mt19937 azar_;
    Generada g_;
};

// The literals the one lexer reads in the text, as written (N dropped).
QStringList LiteralesLeidos(const QString& s) {
    QStringList r;
    sqlite::LectorTsql lector(s);
    for (sqlite::Lexema l; lector.Leer(l);)
        if (l.tipo == sqlite::TipoToken::Texto) r << s.mid(l.desde, l.fin - l.desde);
    return r;
}

// Without the bounds the translator writes for a column's LIKE prefix ('P'
// and 'p' followed by the last code point) and for its equality with a text
// ('P' and 'p!'), which an index searches: they are its own literals, not
// the statement's. The lower bound is the literal right before the upper one.
QStringList SinCotas(QStringList l) {
    const QString ultimo = QString::fromUcs4(U"\U0010FFFF'");
    for (qsizetype i = 1; i < l.size();) {
        if (l[i].endsWith(ultimo) || l[i].endsWith(QStringLiteral("!'"))) l.remove(i - 1, 2);
        else ++i;
    }
    return l;
}

QStringList Ordenadas(QStringList l) {
    l.sort();
    return l;
}

int Entorno(const char* nombre, int porDefecto) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(nombre, &ok);
    return ok ? n : porDefecto;
}

QString Visible(QString s) { return s.replace(QLatin1Char('\r'), QStringLiteral("<CR>")).replace(QLatin1Char('\n'), QStringLiteral("<LF>")); }

class PropiedadTraductor : public prueba::BaseTemporal {};

TEST_F(PropiedadTraductor, NingunLiteralCambiaNiSeUneYNingunComentarioSeTragaCodigo) {
    Crear(Carpeta() + QStringLiteral("/PROP.sqlite"), kTabla);
    Connection cn;
    cn.Open(Cadena(QStringLiteral("PROP")));
    const int iteraciones = Entorno("VQ_PROPIEDAD_ITERACIONES", 300);
    const unsigned semilla = static_cast<unsigned>(Entorno("VQ_PROPIEDAD_SEMILLA", 29));
    for (int i = 0; i < iteraciones && !HasFailure(); ++i) {
        const Generada g = Generador(semilla + static_cast<unsigned>(i)).Sentencia();
        SCOPED_TRACE(QStringLiteral("semilla %1: %2").arg(semilla + i).arg(Visible(g.tsql)).toStdString());
        EXPECT_EQ(Ordenadas(LiteralesLeidos(g.tsql)), Ordenadas(g.entrada));
        const auto t = sqlite::Traducir(g.tsql);
        ASSERT_EQ(t.size(), 1u);
        SCOPED_TRACE(Visible(t[0].texto).toStdString());
        const prueba::LecturaMotor l = prueba::ComoMotor(t[0].texto);
        EXPECT_EQ(l.comentarios, 0);
        EXPECT_EQ(Ordenadas(SinCotas(l.literales)), Ordenadas(g.salida));
        for (const QString& m : g.marcas) EXPECT_TRUE(l.palabras.contains(m)) << m.toStdString();
        cn.BeginTrans();
        long afectadas = 0;
        Recordset rs = cn.Execute(g.tsql, &afectadas);
        EXPECT_EQ(g.lectura ? rs.RecordCount() : afectadas, g.filas);
        if (g.lectura) rs.Close();
        cn.RollbackTrans();
    }
}

}  // namespace

// Texts the fuzz target (fuzz/) found: each is translated or refused with the
// program's own error, never another exception.
TEST(TraductorAnteTextoArbitrario, TraduceORechazaConElErrorDelPrograma) {
    const char* const hallados[] = {
        "SELECT DATEDIFF( ,dy'a20251231 23:59:59', '20260101')",
        // A stored object's comparison looked past the statement's end.
        "CREATE VIEW V AS SELECT * FROM T WHERE A BETWEEN 1",
        "CREATE VIEW V AS SELECT * FROM T WHERE (A BETWEEN 1)",
        "CREATE VIEW V AS SELECT * FROM T WHERE A NOT BETWEEN 1",
        "SELECT 'a' BETWEEN",
    };
    for (const char* texto : hallados) {
        SCOPED_TRACE(texto);
        try {
            sqlite::Traducir(QString::fromUtf8(texto));
        } catch (const FalloProveedor& e) {
            EXPECT_EQ(e.Errores().front().NativeError(), err::kSyntax) << e.what();
        }
    }
}
