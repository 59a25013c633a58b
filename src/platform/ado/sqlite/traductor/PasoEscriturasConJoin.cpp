// The server's writes with a FROM of their own, in forms the engine reads
// with their meaning:
//   UPDATE t SET t.c = x, ... FROM T t JOIN S s ON ... [WHERE w]
//     -> UPDATE T SET c = vq_f.vq_c1, ... FROM (SELECT x AS vq_c1, ...,
//        t.rowid AS vq_fila FROM T t JOIN S s ON ... [WHERE w]) AS vq_f
//        WHERE T.rowid = vq_f.vq_fila
//   DELETE [TOP (n)] t FROM T t JOIN ... [WHERE w]
//     -> DELETE FROM T WHERE rowid IN (SELECT t.rowid FROM T t JOIN ... [WHERE w] [LIMIT n])
//   DELETE TOP (n) [FROM] T [WHERE w]: the same over its own FROM (any n rows, as the server).
// The target is the table the FROM names so (by its alias, or by its name
// where it has none). A target row the join finds more than once is written
// once, from one of those rows, on both sides. An UPDATE whose FROM does not
// name its target stays: the engine joins the target to it as the server does.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

#include <QStringList>

namespace vq::sqlite::tsql {

namespace {

// A table the FROM reads: the S positions of its dotted name and of its alias (-1 when none).
struct Origen {
    int ini, fin, alias;
};

int FinDeNombre(Sentencia& st, int k) {
    while (st.Sim(k + 1, ".")) k += 2;
    return k;
}

// The first S position from `desde` of the clause word w at the top level; -1 when none.
int Clausula(Sentencia& st, int desde, const char* w) {
    for (int k = desde; k < st.N(); ++k)
        if (st.abre[k] == -1 && st.Es(k, w)) return k;
    return -1;
}

int Ultimo(Sentencia& st) { return st.Sim(st.N() - 1, ";") ? st.N() - 2 : st.N() - 1; }

bool EsAlias(Sentencia& st, int k) {
    static const QSet<QString> palabras = {"LEFT", "RIGHT", "FULL", "CROSS", "OPTION"};
    return k < st.N() && (st.S(k).tipo == TipoToken::Palabra || st.S(k).tipo == TipoToken::Citado) &&
           !EsClave(st.S(k)) && !palabras.contains(st.S(k).texto.toUpper());
}

// A dotted name (dbo.T) whose every part is a name, S positions ini..fin.
bool Nombre(Sentencia& st, int ini, int fin) {
    for (int k = ini; k <= fin; k += 2)
        if (!EsAlias(st, k)) return false;
    return ini <= fin;
}

// The tables the top-level FROM between S positions desde and hasta reads
// (a derived table is never the target).
std::vector<Origen> Origenes(Sentencia& st, int desde, int hasta) {
    std::vector<Origen> r;
    for (int k = desde; k < hasta; ++k) {
        if (st.abre[k] != -1 || !(st.Es(k, "FROM") || st.Es(k, "JOIN") || st.Sim(k, ",")) || st.Sim(k + 1, "("))
            continue;
        const int fin = FinDeNombre(st, k + 1);
        r.push_back({k + 1, fin, st.Es(fin + 1, "AS") ? fin + 2 : EsAlias(st, fin + 1) ? fin + 1 : -1});
    }
    return r;
}

// The table of the FROM that the target written at `objetivo` names;
// nullptr when none does. A table the FROM gives an alias, named by its
// table's name, is another instance on the server: refused.
const Origen* Objetivo(Sentencia& st, const std::vector<Origen>& origenes, int objetivo) {
    const QString nombre = NombreColumna(st.S(objetivo));
    for (const Origen& o : origenes)
        if (NombreColumna(st.S(o.alias >= 0 ? o.alias : o.fin)) == nombre) return &o;
    for (const Origen& o : origenes)
        if (NombreColumna(st.S(o.fin)) == nombre)
            NoAdmitido(QStringLiteral("%1 %2 ... FROM que le da un alias (nombre el destino por su alias)")
                           .arg(st.S(0).texto.toUpper(), st.S(objetivo).texto),
                       st.t);
    return nullptr;
}

QString Referencia(Sentencia& st, const Origen& o) { return NombreCitado(st.S(o.alias >= 0 ? o.alias : o.fin)); }

void UpdateConFrom(Sentencia& st) {
    if (st.Es(1, "TOP")) return;  // TraducirTop refuses it
    const int set = Clausula(st, 1, "SET");
    const int desde = set < 0 ? -1 : Clausula(st, set, "FROM");
    if (desde < 0) return;
    const int objetivo = FinDeNombre(st, 1);
    if (objetivo + 1 != set || !Nombre(st, 1, objetivo)) NoAdmitido(QStringLiteral("%1 en UPDATE ... FROM").arg(st.TextoEntre(1, set - 1)), st.t);
    const int donde = Clausula(st, desde, "WHERE");
    const std::vector<Origen> origenes = Origenes(st, desde, donde < 0 ? st.N() : donde);
    const Origen* o = Objetivo(st, origenes, objetivo);
    if (!o) return;
    const QString fila = Referencia(st, *o) + QStringLiteral(".rowid AS vq_fila");
    // The target is its table, as the conversions of what it writes read it.
    Token tabla = st.S(o->fin);
    tabla.antes = st.S(objetivo).antes;
    tabla.despues = st.S(objetivo).despues;
    tabla.borrado = false;
    st.S(objetivo) = tabla;
    QStringList asignaciones;
    int inicio = set + 1;
    for (int m = set + 1; m <= desde; ++m) {
        if (m < desde && !(st.abre[m] == -1 && st.Sim(m, ","))) continue;
        int igual = inicio;
        while (igual < m && !st.Sim(igual, "=")) ++igual;
        if (igual + 1 >= m || FinDeNombre(st, inicio) != igual - 1 || !EsAlias(st, igual - 1))
            NoAdmitido(QStringLiteral("%1 en UPDATE ... FROM").arg(st.TextoEntre(inicio, m - 1)), st.t);
        const QString valor = QStringLiteral("vq_c%1").arg(asignaciones.size() + 1);
        asignaciones << NombreCitado(st.S(igual - 1)) + QStringLiteral(" = vq_f.") + valor;
        st.Quitar(inicio, igual);
        st.AlFinalDeTodo(m - 1, QStringLiteral(" AS ") + valor + (m == desde ? QStringLiteral(", ") + fila : QString()));
        inicio = m + 1;
    }
    st.S(set).despues += QLatin1Char(' ') + asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT");
    st.AlFinalDeTodo(Ultimo(st), QStringLiteral(") AS vq_f WHERE %1.rowid = vq_f.vq_fila").arg(NombreCitado(tabla)));
}

void DeleteConFrom(Sentencia& st) {
    int k = 1;
    QString limite;
    if (st.Es(1, "TOP")) {
        if (!st.Sim(2, "(") || st.pareja[2] < 0) SintaxisIncorrecta(102, st.S(2), st.t);
        k = st.pareja[2] + 1;
        if (st.Es(k, "PERCENT")) NoAdmitido(QStringLiteral("TOP ... PERCENT en DELETE"), st.t);
        limite = QStringLiteral(" LIMIT ") + st.TextoEntre(3, k - 2);
    }
    const bool conFrom = st.Es(k, "FROM");
    const int objetivo = FinDeNombre(st, conFrom ? k + 1 : k);
    const int desde = Clausula(st, objetivo + 1, "FROM");
    if (desde < 0 && limite.isEmpty()) return;
    // What goes is the target's name alone: anything else there is no DELETE the server reads.
    const int ini = conFrom ? k + 1 : k;
    if (!Nombre(st, ini, objetivo) || (desde >= 0 && desde != objetivo + 1))
        SintaxisIncorrecta(102, st.S(Nombre(st, ini, objetivo) ? objetivo + 1 : ini), st.t);
    QString tabla = NombreCitado(st.S(objetivo)), filas = QStringLiteral("rowid");
    int sub = conFrom ? k : -1;  // the FROM the subquery keeps
    if (desde >= 0) {
        const int donde = Clausula(st, desde, "WHERE");
        const std::vector<Origen> origenes = Origenes(st, desde, donde < 0 ? st.N() : donde);
        const Origen* o = Objetivo(st, origenes, objetivo);
        if (o) tabla = NombreCitado(st.S(o->fin));
        filas = (o ? Referencia(st, *o) : tabla) + QStringLiteral(".rowid");
        sub = desde;
    }
    st.Quitar(1, (sub < 0 ? k : sub) - 1);
    st.S(sub < 0 ? k : sub).antes += QStringLiteral("FROM %1 WHERE rowid IN (SELECT %2 %3")
                                         .arg(tabla, filas, sub < 0 ? QStringLiteral("FROM ") : QString());
    st.AlFinalDeTodo(Ultimo(st), limite + QLatin1Char(')'));
}

}  // namespace

void TraducirEscriturasConJoin(Sentencia& st) {
    if (st.Es(0, "UPDATE")) UpdateConFrom(st);
    else if (st.Es(0, "DELETE")) DeleteConFrom(st);
}

}  // namespace vq::sqlite::tsql
