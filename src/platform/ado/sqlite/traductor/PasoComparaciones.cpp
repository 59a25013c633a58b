// Comparisons of dates and texts as the server compares them.
#include "platform/ado/sqlite/traductor/Pasos.h"
#include "platform/ado/Fechas.h"

#include <QStringList>
#include <algorithm>

namespace vq::sqlite::tsql {

namespace {

bool Comparacion(Sentencia& st, int k) {
    for (const char* op : {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"})
        if (st.Sim(k, op)) return true;
    return false;
}

// Whether the "=" at k assigns (UPDATE ... SET a = b) rather than compares.
bool Asignacion(Sentencia& st, int k) {
    for (int m = k - 1; m >= 0; --m) {
        if (st.abre[m] != st.abre[k]) continue;
        if (st.Es(m, "SET")) return true;
        if (EsClave(st.S(m)) && !st.Es(m, "AS")) return false;
    }
    return false;
}

// A date literal as the server reads it (LeerFechaServidor), in the form
// vq_valorfecha gives; empty for any other text.
QString LiteralFecha(const Token& x) {
    const QByteArray b = x.texto.mid(1, x.texto.size() - 2).toLatin1();
    QDate f;
    QTime h;
    if (!LeerFechaServidor(b.constData(), static_cast<int>(b.size()), f, h)) return {};
    return QStringLiteral("'%1 %2'").arg(f.toString(QStringLiteral("yyyy-MM-dd")), h.toString(QStringLiteral("HH:mm:ss.zzz")));
}

void ComoFecha(Sentencia& st, int a, int b) {
    st.S(a).antes += QStringLiteral("vq_valorfecha(");
    st.S(b).despues.prepend(QLatin1Char(')'));
    st.propia = QStringLiteral("una comparación de fechas");
}

// A date column compared with another date: both as dates, whatever form
// the file stores them in.
bool CompararFechas(Sentencia& st, const Contexto& cx, std::pair<int, int> x, std::pair<int, int> y) {
    if (!ColumnaFecha(st, cx, x.first, x.second)) std::swap(x, y);
    if (!ColumnaFecha(st, cx, x.first, x.second)) return false;
    const bool columna = ColumnaFecha(st, cx, y.first, y.second);
    if (!columna && !FechaCalculada(st, y.first, y.second)) return false;
    ComoFecha(st, x.first, x.second);
    if (columna) ComoFecha(st, y.first, y.second);
    return true;
}

// A date column compared with text literals: each read as a date, or, when
// it is none, converted when the statement runs, which raises the server's
// conversion error.
bool CompararFecha(Sentencia& st, const Contexto& cx, int a, int b, const std::vector<int>& literales) {
    if (!ColumnaFecha(st, cx, a, b)) return false;
    for (int l : literales)
        if (st.S(l).tipo != TipoToken::Texto) return false;
    for (int l : literales) {
        if (const QString fecha = LiteralFecha(st.S(l)); !fecha.isEmpty()) {
            st.S(l).texto = fecha;
        } else {
            st.S(l).antes += QStringLiteral("vq_fecha(");
            st.S(l).despues.prepend(QLatin1Char(')'));
        }
    }
    ComoFecha(st, a, b);
    return true;
}

bool LetraConCaso(QChar c) { return c.unicode() > 0x7F && c.isLetter() && c.toUpper() != c.toLower(); }

// The literal with each letter beyond A-Z in both cases, every combination.
QStringList VariantesDeCaso(const QString& literal) {
    QStringList r = {literal};
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (!LetraConCaso(literal[i])) continue;
        QStringList otras;
        for (QString v : r) otras << (v[i] = literal[i].toLower(), v) << (v[i] = literal[i].toUpper(), v);
        r = otras;
    }
    return r;
}

// A text literal compared for equality as the server does: trailing blanks
// do not count, and letters beyond A-Z (which the engine's NOCASE leaves
// alone) match in either case. A column against a few such letters: the
// literal in each of their cases, so that the column's index still serves;
// more of them, the literal on the left or an expression (UPPER(x), whose
// value has no NOCASE): the program's collation, which reads every row.
void CompararTexto(Sentencia& st, int k, int literal) {
    Token& x = st.S(literal);
    qsizetype fin = x.texto.size() - 1;
    while (fin > 1 && x.texto[fin - 1] == QLatin1Char(' ')) --fin;
    x.texto = x.texto.left(fin) + QLatin1Char('\'');
    const qsizetype letras = std::count_if(x.texto.begin(), x.texto.end(), LetraConCaso);
    if (letras == 0) return;
    if (literal == k + 1 && letras <= 4 && NombreSolo(st, InicioOperando(st, k - 1), k - 1)) {
        st.S(k).texto = st.S(k).EsSimbolo("=") ? QStringLiteral(" IN ") : QStringLiteral(" NOT IN ");
        x.texto = QLatin1Char('(') + VariantesDeCaso(x.texto).join(QStringLiteral(", ")) + QLatin1Char(')');
        return;
    }
    x.despues.prepend(QStringLiteral(" COLLATE vq_texto"));
    st.propia = QStringLiteral("una comparación de textos");
}

}  // namespace

void TraducirComparaciones(Sentencia& st, const Contexto& cx) {
    if (st.Es(0, "CREATE") || st.Es(0, "ALTER")) return;  // a stored object keeps its text
    for (int k = 1; k + 1 < st.N(); ++k) {
        if (st.Es(k, "BETWEEN") && st.S(k + 1).tipo == TipoToken::Texto && st.Es(k + 2, "AND")) {
            const int fin = st.Es(k - 1, "NOT") ? k - 2 : k - 1;
            CompararFecha(st, cx, InicioOperando(st, fin), fin, {k + 1, k + 3});
            continue;
        }
        if (!Comparacion(st, k) || st.S(k).borrado || (st.Sim(k, "=") && Asignacion(st, k))) continue;
        const bool izquierda = st.S(k - 1).tipo == TipoToken::Texto && !Aritmetico(st, k - 2);
        const bool derecha = st.S(k + 1).tipo == TipoToken::Texto && !Aritmetico(st, k + 2);
        if (!izquierda && !derecha) {
            CompararFechas(st, cx, {InicioOperando(st, k - 1), k - 1}, {k + 1, FinOperando(st, k + 1)});
            continue;
        }
        const int literal = derecha ? k + 1 : k - 1;
        const bool fecha = derecha ? CompararFecha(st, cx, InicioOperando(st, k - 1), k - 1, {literal})
                                   : CompararFecha(st, cx, k + 1, FinOperando(st, k + 1), {literal});
        if (!fecha && (st.Sim(k, "=") || st.Sim(k, "<>") || st.Sim(k, "!="))) CompararTexto(st, k, literal);
    }
}

}  // namespace vq::sqlite::tsql
