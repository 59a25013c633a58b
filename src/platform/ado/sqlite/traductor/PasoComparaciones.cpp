// Comparisons of dates and texts as the server compares them.
#include "platform/ado/sqlite/traductor/Igualdades.h"
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"
#include "platform/ado/Fechas.h"
#include "platform/ado/sqlite/ReglaTexto.h"

#include <QSet>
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

// GETDATE() - 30, FECHA + 1: a date and days added or taken after it, which
// PasoSumas writes as one call.
bool SumaDeFecha(Sentencia& st, const Contexto& cx, int a, int b) {
    if (a < 0 || b < a || Aritmetico(st, a - 1) || !(st.Sim(b + 1, "+") || st.Sim(b + 1, "-"))) return false;
    return ColumnaFecha(st, cx, a, b) || FechaCalculada(st, a, b);
}

// A date compared with another date: both as dates, whatever form the file
// stores a column's in, or a computed one comes in (GETDATE() has no
// milliseconds).
bool CompararFechas(Sentencia& st, const Contexto& cx, std::pair<int, int> x, std::pair<int, int> y) {
    if (!ExpresionFecha(st, cx, x.first, x.second)) return false;
    if (SumaDeFecha(st, cx, y.first, y.second)) {  // vq_fechamas/vq_fechamenos give the date's written form
        ComoFecha(st, x.first, x.second);
        return true;
    }
    if (!ExpresionFecha(st, cx, y.first, y.second)) return false;
    ComoFecha(st, x.first, x.second);
    ComoFecha(st, y.first, y.second);
    return true;
}

// A date (a column, or computed: CAST(FECHA AS DATE)) compared with text
// literals: each read as a date, or, when it is none, converted when the
// statement runs, which raises the server's conversion error.
bool CompararFecha(Sentencia& st, const Contexto& cx, int a, int b, const std::vector<int>& literales) {
    if (!ExpresionFecha(st, cx, a, b)) return false;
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

QString Valor(const Token& literal) { return ValorLiteral(literal); }

// Trailing blanks do not count in the server's comparisons.
void SinBlancosFinales(Token& x) {
    qsizetype fin = x.texto.size() - 1;
    while (fin > 1 && x.texto[fin - 1] == QLatin1Char(' ')) --fin;
    x.texto = x.texto.left(fin) + QLatin1Char('\'');
}

bool Texto(Sentencia& st, int k) { return st.S(k).tipo == TipoToken::Texto; }

// A number written as such (with its sign): the comparison is the engine's.
bool Numero(Sentencia& st, int a, int b) {
    if (a >= 0 && a < b && (st.Sim(a, "-") || st.Sim(a, "+"))) ++a;
    return a == b && a >= 0 && st.S(a).tipo == TipoToken::Numero;
}

// A call a..b of a function that gives a number (LEN(x)): no collation
// applies to its comparisons.
bool LlamadaNumerica(Sentencia& st, int a, int b) {
    static const QSet<QString> numericas = {"LEN", "DATALENGTH", "CHARINDEX", "PATINDEX", "DATEDIFF", "DATEPART",
                                            "YEAR", "MONTH", "DAY", "COUNT", "ABS", "ROUND", "CEILING", "FLOOR", "SIGN"};
    return a >= 0 && st.Sim(a + 1, "(") && st.pareja[a + 1] == b && numericas.contains(st.S(a).texto.toUpper());
}

// UPPER(columna): the engine's upper() of it may have an index.
bool MayusculasDeColumna(Sentencia& st, int a, int b) {
    return a >= 0 && st.Es(a, "UPPER") && st.Sim(a + 1, "(") && st.pareja[a + 1] == b && NombreSolo(st, a + 2, b - 1);
}

void ReglaPropia(Sentencia& st) { st.propia = QStringLiteral("una comparación de textos"); }

// The rule's collation on the comparison whose operator (=, IN, BETWEEN...)
// is at S position k: written after its left operand, it decides whatever
// the right one is (it does nothing to numbers).
void ColacionAntes(Sentencia& st, int k, const char* colacion = kColacionTexto) {
    const int i = st.s[k];
    const bool blanco = i > 0 && st.T(i - 1).tipo == TipoToken::Espacio && !st.T(i - 1).borrado;
    st.T(i).antes.prepend((blanco ? QString() : QStringLiteral(" ")) + QStringLiteral("COLLATE %1 ").arg(QLatin1String(colacion)));
    if (colacion == kColacionTexto) ReglaPropia(st);
}

// operand = literal (operand a..b) as the rule has it and an index on the
// column, or on the engine's upper() of it, still serves: a file table's
// column against a text of A-Z, digits and signs, or LTRIM(RTRIM()) of it,
// as Igualdades.h writes it; anything else, a range of every spelling and
// the rule's check.
bool IgualIndexable(Sentencia& st, const Contexto& cx, int a, int b, int k, int literal, std::vector<Igualdad>& igualdades) {
    Token& x = st.S(literal);
    const bool columna = EsColumna(st, a, b);
    const bool solo = !Aritmetico(st, a - 1) && !st.Sim(a - 1, "||");  // the whole operand
    if (!columna && solo && EscribirIgualdadSinBlancosAntes(st, cx, a, b, k, literal)) return true;
    if (!columna && !(solo && MayusculasDeColumna(st, a, b))) return false;
    if (columna && EscribirIgualdad(st, cx, a, b, k, literal, igualdades)) return true;
    st.S(a).antes += QLatin1Char('(') + AcotarSql(st.TextoEntre(a, b), Valor(x), false, !columna) + QStringLiteral(" AND ");
    x.despues.prepend(QStringLiteral(" COLLATE %1)").arg(QLatin1String(kColacionTexto)));
    ReglaPropia(st);
    return true;
}

// The S position of a text literal that the column a..b (as written, in
// either case) is equal to by a condition its query's WHERE joins with AND;
// -1 when there is none.
int LiteralIgual(Sentencia& st, int a, int b) {
    const QString columna = st.TextoEntre(a, b);
    const int nivel = NivelConsulta(st, st.abre[a]);
    for (int k = 1; k + 1 < st.N(); ++k) {
        if (!st.Sim(k, "=") || k == b + 1 || st.S(k + 1).tipo != TipoToken::Texto || Aritmetico(st, k + 2)) continue;
        const int x = InicioOperando(st, k - 1);
        if (x < 0 || !EsColumna(st, x, k - 1) || NivelConsulta(st, st.abre[x]) != nivel) continue;
        if (st.TextoEntre(x, k - 1).compare(columna, Qt::CaseInsensitive) == 0 && EnConjuncion(st, x)) return k + 1;
    }
    return -1;
}

// Two text columns of the file's tables equal (a join) where an index holds
// the fold of one of them: equal by their folds, which is the rule and what
// that index seeks. Without such an index the rule's collation stays: the
// engine may build an automatic index on it for the join.
bool IgualesPorPliegue(Sentencia& st, const Contexto& cx, int a, int k, int b) {
    const ColumnaDeclarada* columnas[2] = {};
    const std::pair<int, int> lados[2] = {{a, k - 1}, {k + 1, b}};
    for (int i = 0; i < 2; ++i) {
        const auto [x, y] = lados[i];
        QString tabla;
        if (!EsColumna(st, x, y) || !(columnas[i] = ColumnaDeTabla(st, cx, x, y, tabla)) ||
            !TipoTexto(columnas[i]->tipo))
            return false;
    }
    if (!columnas[0]->pliegue && !columnas[1]->pliegue) return false;
    // A side that the WHERE makes equal to a text is that text's fold: the
    // join compares the other side with a constant (the rule is transitive).
    int constante = -1, literal = -1;
    for (int i = 0; i < 2 && literal < 0; ++i)
        if ((literal = LiteralIgual(st, lados[i].first, lados[i].second)) >= 0) constante = i;
    const QString valor = literal >= 0 ? LiteralSql(Plegar(Valor(st.S(literal)))) : QString();
    Plegada(st, k + 1, b);
    Plegada(st, a, k - 1);
    if (constante >= 0) st.S(lados[constante].first).antes = valor;
    return true;
}

// An order of texts under the rule (`regla`, the collation written at the
// token of S position k) between the columns `columnas`, NOCASE's in the
// faster text (an index can serve it: a tree's parent look-up, the largest
// code below each one, for every one).
void OrdenIndexable(Sentencia& st, const Contexto& cx, int k, const std::vector<std::pair<int, int>>& columnas,
                    const QString& regla) {
    if (GuardarOrdenLlano(st, cx, columnas))
        RapidaNocase(st, k, false, regla);
}

// Whether a..b is RTRIM(x), alone or within LTRIM calls (LTRIM(RTRIM(x))):
// a text without blanks at its end.
bool RecortadaAlFinal(Sentencia& st, int a, int b) {
    const auto llamada = [&](const char* f) { return st.Es(a, f) && st.Sim(a + 1, "(") && st.pareja[a + 1] == b; };
    for (; a >= 0 && llamada("LTRIM"); a += 2, --b) {
    }
    return a >= 0 && llamada("RTRIM");
}

// A text literal compared as the server compares: trailing blanks aside,
// under the rule (ReglaTexto.h).
void CompararTexto(Sentencia& st, const Contexto& cx, int k, int literal, std::vector<Igualdad>& igualdades) {
    SinBlancosFinales(st.S(literal));
    // RTRIM(...) (within LTRIM too) equal to blanks: its text is empty, byte for byte.
    if (literal == k + 1 && st.Sim(k, "=") && Valor(st.S(literal)).isEmpty() &&
        RecortadaAlFinal(st, InicioOperando(st, k - 1), k - 1))
        return;
    if (literal == k + 1 && st.Sim(k, "=") &&
        IgualIndexable(st, cx, InicioOperando(st, k - 1), k - 1, k, literal, igualdades))
        return;
    st.S(literal).despues.prepend(QStringLiteral(" COLLATE %1").arg(QLatin1String(kColacionTexto)));
    ReglaPropia(st);
}

// x [NOT] IN (list) at k: numbers only, as the engine has them; anything
// else under the rule's collation or, for texts of A-Z, digits and signs in
// a column a NOCASE index serves as it serves an equality (Igualdades.h),
// under NOCASE while the file holds none of them with blanks after it (the
// faster text).
void CompararLista(Sentencia& st, const Contexto& cx, int k, std::vector<Igualdad>& igualdades) {
    const int fin = st.Es(k - 1, "NOT") ? k - 2 : k - 1;
    const int ini = InicioOperando(st, fin);
    if (st.pareja[k + 1] < 0 || ini < 0 || ColumnaNoTexto(st, cx, ini, fin)) return;
    bool numeros = true, textos = true;
    QStringList valores;
    for (const auto& [x, y] : Argumentos(st, k + 1)) {
        numeros = numeros && Numero(st, x, y);
        textos = textos && x == y && Texto(st, x);
        if (textos) SinBlancosFinales(st.S(x)), valores << Valor(st.S(x));
    }
    if (numeros) return;
    const int antes = st.Es(k - 1, "NOT") ? k - 1 : k;
    const qsizetype previo = st.S(antes).antes.size();
    ColacionAntes(st, antes);
    if (textos) {
        const QString regla = st.S(antes).antes.chopped(previo);  // what ColacionAntes put before it
        EscribirLista(st, cx, ini, fin, antes, regla, valores, antes != k, igualdades);
    }
}

// CASE x WHEN 'a' ...: each WHEN compares with x as = does, under the rule
// (the engine compares under x's collation).
void CasoSimple(Sentencia& st, const Contexto& cx, int k) {
    int m = k + 1;
    for (; m < st.N() && !st.Es(m, "WHEN"); ++m) {
        if (st.Sim(m, "(") && st.pareja[m] > m) m = st.pareja[m];
        else if (st.Es(m, "CASE") && st.caso[m] > m) m = st.caso[m];
    }
    if (m == k + 1 || m >= st.N() || ColumnaNoTexto(st, cx, k + 1, m - 1) || ExpresionFecha(st, cx, k + 1, m - 1)) return;
    st.S(m - 1).despues += QStringLiteral(" COLLATE %1").arg(QLatin1String(kColacionTexto));
    ReglaPropia(st);
}

void PlegarLiteral(Token& x) { x.texto = LiteralSql(Plegar(Valor(x))); }

// Two text columns of a stored object compared: equal by their folds; an
// order between them has no such form.
void ColumnasEnObjeto(Sentencia& st, const Contexto& cx, int k) {
    const int a = InicioOperando(st, k - 1), b = FinOperando(st, k + 1);
    if (!NombreSolo(st, a, k - 1) || !NombreSolo(st, k + 1, b)) return;
    for (const auto& [x, y] : {std::pair{a, k - 1}, std::pair{k + 1, b}})
        if (ColumnaNoTexto(st, cx, x, y) || ColumnaFecha(st, cx, x, y)) return;
    if (!st.Sim(k, "=") && !st.Sim(k, "<>") && !st.Sim(k, "!=")) {
        st.propia = QStringLiteral("una comparación de orden entre textos");
        return;
    }
    Plegada(st, k + 1, b);
    Plegada(st, a, k - 1);
}

// A stored object (CREATE VIEW, TRIGGER, INDEX) is read by other tools too:
// there the rule is the fold in the engine's functions. A column equal to a
// text, to another text column, or in a list of texts, by its fold; an order
// between texts has no such form and is refused. Date literals stay as written.
void CompararEnObjeto(Sentencia& st, const Contexto& cx) {
    const QString orden = QStringLiteral("una comparación de orden entre textos");
    for (int k = 1; k + 1 < st.N(); ++k) {
        const int fin = st.Es(k - 1, "NOT") ? k - 2 : k - 1;
        const int ini = InicioOperando(st, fin);
        if (ColumnaFecha(st, cx, ini, fin)) continue;
        if (st.Es(k, "BETWEEN") && (Texto(st, k + 1) || Texto(st, k + 3))) st.propia = orden;
        if (st.Es(k, "IN") && st.Sim(k + 1, "(") && NombreSolo(st, ini, fin)) {
            const auto lista = Argumentos(st, k + 1);
            if (lista.empty() || !std::all_of(lista.begin(), lista.end(), [&](auto x) { return x.first == x.second && Texto(st, x.first); }))
                continue;
            for (const auto& x : lista) PlegarLiteral(st.S(x.first));
            Plegada(st, ini, fin);
        }
        if (!Comparacion(st, k) || st.S(k).borrado || (st.Sim(k, "=") && Asignacion(st, k))) continue;
        const int literal = Texto(st, k + 1) ? k + 1 : Texto(st, k - 1) ? k - 1 : -1;
        if (literal < 0) {
            ColumnasEnObjeto(st, cx, k);
            continue;
        }
        const int a = literal == k + 1 ? InicioOperando(st, k - 1) : k + 1;
        const int b = literal == k + 1 ? k - 1 : FinOperando(st, k + 1);
        if (ColumnaFecha(st, cx, a, b)) continue;
        if (!st.Sim(k, "=") && !st.Sim(k, "<>") && !st.Sim(k, "!=")) st.propia = orden;
        else if (!NombreSolo(st, a, b)) ReglaPropia(st);
        else PlegarLiteral(st.S(literal)), Plegada(st, a, b);
    }
}

}  // namespace

void TraducirComparaciones(Sentencia& st, const Contexto& cx) {
    if (st.Es(0, "CREATE") || st.Es(0, "ALTER")) return CompararEnObjeto(st, cx);
    std::vector<bool> leido(st.N(), false);  // a literal already compared
    std::vector<Igualdad> igualdades;
    for (int k = 1; k + 1 < st.N(); ++k) {
        if (st.Es(k, "CASE")) CasoSimple(st, cx, k);
        if (st.Es(k, "IN") && st.Sim(k + 1, "(")) {
            CompararLista(st, cx, k, igualdades);
            continue;
        }
        if (st.Es(k, "BETWEEN")) {
            const int fin = st.Es(k - 1, "NOT") ? k - 2 : k - 1;
            const int y = FinOperando(st, k + 1);
            const int z = y >= 0 && st.Es(y + 1, "AND") ? FinOperando(st, y + 2) : -1;
            if (z < 0 || CompararFecha(st, cx, InicioOperando(st, fin), fin, {k + 1, y + 2}) ||
                ColumnaNoTexto(st, cx, InicioOperando(st, fin), fin))
                continue;
            if (!Numero(st, k + 1, y) || !Numero(st, y + 2, z)) ColacionAntes(st, fin < k - 1 ? k - 1 : k);
            continue;
        }
        if (!Comparacion(st, k) || st.S(k).borrado || (st.Sim(k, "=") && Asignacion(st, k))) continue;
        const bool izquierda = Texto(st, k - 1) && !Aritmetico(st, k - 2);
        const bool derecha = Texto(st, k + 1) && !Aritmetico(st, k + 2);
        if (!izquierda && !derecha) {
            const int a = InicioOperando(st, k - 1), b = FinOperando(st, k + 1);
            const bool igualdad = st.Sim(k, "=") || st.Sim(k, "<>") || st.Sim(k, "!=");
            const bool numeros = Numero(st, a, k - 1) || Numero(st, k + 1, b) || ColumnaNoTexto(st, cx, a, k - 1) ||
                                 ColumnaNoTexto(st, cx, k + 1, b) || LlamadaNumerica(st, a, k - 1) ||
                                 LlamadaNumerica(st, k + 1, b);
            if (CompararFechas(st, cx, {a, k - 1}, {k + 1, b}) || numeros) continue;
            if (st.Sim(k, "=") && IgualesPorPliegue(st, cx, a, k, b)) continue;
            const qsizetype previo = st.S(k).antes.size();
            ColacionAntes(st, k);
            if (!igualdad) OrdenIndexable(st, cx, k, {{a, k - 1}, {k + 1, b}}, st.S(k).antes.chopped(previo));
            continue;
        }
        const int literal = derecha ? k + 1 : k - 1;
        if (leido[literal]) NoAdmitido(QStringLiteral("comparaciones encadenadas"), st.t);
        leido[literal] = true;
        const bool fecha = derecha ? CompararFecha(st, cx, InicioOperando(st, k - 1), k - 1, {literal})
                                   : CompararFecha(st, cx, k + 1, FinOperando(st, k + 1), {literal});
        const bool numero = derecha ? ColumnaNoTexto(st, cx, InicioOperando(st, k - 1), k - 1)
                                    : ColumnaNoTexto(st, cx, k + 1, FinOperando(st, k + 1));
        if (!fecha && !numero) CompararTexto(st, cx, k, literal, igualdades);
    }
    DecidirIgualdades(st, igualdades);
}

void RapidaNocase(Sentencia& st, int k, bool despues, const QString& regla) {
    st.rapidas.push_back({st.s[k], despues, regla, QString(regla).replace(QLatin1String(kColacionTexto), QStringLiteral("NOCASE"))});
}

bool GuardarOrdenLlano(Sentencia& st, const Contexto& cx, const std::vector<std::pair<int, int>>& columnas) {
    QStringList guardas;
    for (const auto& [a, b] : columnas) {
        QString tabla;
        if (!EsColumna(st, a, b) || !ColumnaDeTabla(st, cx, a, b, tabla)) return false;
        guardas << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE length(%2) <> length(CAST(%2 AS BLOB)) OR "
                                  "substr(%2, -1) = ' ')")
                       .arg(tabla, NombreCitado(st.S(b)));
    }
    for (const QString& g : guardas)
        if (!st.guardas.contains(g)) st.guardas << g;
    return true;
}

}  // namespace vq::sqlite::tsql
