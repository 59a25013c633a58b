// INSERT ... VALUES literals bound as parameters.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

#include "platform/ado/sqlite/ReglaTexto.h"

#include <algorithm>
#include <limits>

namespace vq::sqlite {

bool LeerParametro(const QString& literal, bool negativo, Parametro& p) {
    p.negativo = negativo;
    if (literal.startsWith(QLatin1Char('\''))) {
        if (negativo || literal.size() < 2) return false;
        p.tipo = Parametro::Texto;
        p.texto = sqlite::ValorLiteral(literal);
        return true;
    }
    if (literal.isEmpty() || literal.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) return false;
    bool ok = false;
    const bool entero = std::all_of(literal.begin(), literal.end(), [](QChar c) { return c.isDigit(); });
    if (entero && negativo && literal == QLatin1String("9223372036854775808")) {  // the engine reads it whole
        p.tipo = Parametro::Entero;
        p.entero = std::numeric_limits<qint64>::min();
        return true;
    }
    if (entero) {
        p.entero = literal.toLongLong(&ok);
        if (ok) {
            p.tipo = Parametro::Entero;
            if (negativo) p.entero = -p.entero;
            return true;
        }
    }
    // A decimal of more digits than a double keeps goes as its digits: the
    // conversion into a DECIMAL or MONEY column reads them exactly, and a
    // column of the engine's REAL affinity still stores the number.
    if (std::count_if(literal.begin(), literal.end(), [](QChar c) { return c.isDigit(); }) > 15 &&
        !literal.contains(QLatin1Char('e'), Qt::CaseInsensitive) && literal.contains(QLatin1Char('.'))) {
        p.tipo = Parametro::Texto;
        p.texto = negativo ? QLatin1Char('-') + literal : literal;
        return true;
    }
    p.real = literal.toDouble(&ok);  // as the engine reads it: too long for an integer, a real
    if (!ok) return false;
    p.tipo = Parametro::Real;
    if (negativo) p.real = -p.real;
    return true;
}

namespace tsql {

namespace {

bool ComoParametro(const Token& x, bool negativo, Parametro& p) {
    return (x.tipo == TipoToken::Texto || x.tipo == TipoToken::Numero) && LeerParametro(x.texto, negativo, p);
}

}  // namespace

// INSERT ... VALUES (...), (...): values that are a lone literal (a number
// with its sign) become "?" with their value kept.
void Parametrizar(Sentencia& st, std::vector<Parametro>& parametros) {
    if (!st.Es(0, "INSERT")) return;
    int valores = -1;
    for (int k = 1; k < st.N() && valores < 0; ++k)
        if (st.Profundidad(k) == 0 && st.Es(k, "VALUES")) valores = k;
    if (valores < 0) return;
    std::vector<Parametro> r;
    std::vector<std::pair<int, int>> tramos;  // S positions of each value and of its sign
    for (int a = valores + 1; a < st.N();) {
        if (!st.Sim(a, "(") || st.pareja[a] < 0) return;
        for (const auto& [i, f] : Argumentos(st, a)) {
            const bool signo = f == i + 1 && st.Sim(i, "-");
            Parametro p;
            if ((f == i || signo) && ComoParametro(st.S(f), signo, p)) {
                r.push_back(std::move(p));
                tramos.push_back({i, f});
            }
        }
        const int tras = st.pareja[a] + 1;
        if (tras < st.N() && !st.Sim(tras, ",")) return;  // a clause after the rows: left as written
        a = tras + 1;
    }
    if (r.empty() || r.size() > 999) return;
    for (const auto& [i, f] : tramos) {
        if (i != f) st.S(i).borrado = true;
        st.S(f).texto = QStringLiteral("?");
    }
    parametros = std::move(r);
}

}  // namespace tsql
}  // namespace vq::sqlite
