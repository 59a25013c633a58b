// Statement forms the engine writes otherwise: DELETE T, INSERT T, TRUNCATE
// TABLE, #T, SELECT INTO, (SELECT ...).
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

#include <algorithm>

namespace vq::sqlite::tsql {

// #nombre, the server's temporary table, as a name the engine reads.
void CitarTemporales(Sentencia& st) {
    for (int k = 0; k < st.N(); ++k)
        if (st.S(k).tipo == TipoToken::Palabra && st.S(k).texto.startsWith(QLatin1Char('#')))
            st.S(k).texto = CitarNombre(st.S(k).texto);
}

// [WITH ...] SELECT ... INTO tabla FROM ...: the table made from the rows
// (#name: a temporary one, as on the server). RevisarLugares has refused an
// INTO anywhere else.
void TraducirSelectInto(Sentencia& st) {
    if (!st.Es(0, "SELECT") && !st.Es(0, "WITH")) return;
    for (int k = 1; k + 1 < st.N(); ++k) {
        if (st.abre[k] != -1 || !st.Es(k, "INTO") || st.Es(k - 1, "INSERT")) continue;
        int fin = k + 1;
        while (st.Sim(fin + 1, ".") && fin + 2 < st.N()) fin += 2;
        const QString nombre = st.S(fin).texto;
        const bool temporal = nombre.startsWith(QLatin1String("`#"));
        st.Quitar(k, fin);
        st.S(0).antes += QStringLiteral("CREATE %1TABLE %2 AS ").arg(temporal ? QStringLiteral("TEMP ") : QString(), nombre);
        return;
    }
}

void TraducirDelete(Sentencia& st) {
    if (!st.Es(0, "DELETE") || st.N() < 2 || st.Es(1, "FROM") || st.Es(1, "TOP")) return;
    for (int k = 2; k < st.N(); ++k)
        if (st.abre[k] == -1 && st.Es(k, "FROM")) return;  // DELETE T FROM ...: TraducirEscriturasConJoin wrote it
    st.S(1).antes.prepend(QStringLiteral("FROM "));
}

void TraducirInsertSinInto(Sentencia& st) {
    if (st.Es(0, "INSERT") && st.N() > 1 && !st.Es(1, "INTO")) st.S(0).despues += QStringLiteral(" INTO");
}

// The rows go as a DELETE's (in the transaction, as on the server); first
// a seek whose key is the server's error when a foreign key references the
// table (the engine computes it whether or not the table has rows).
void TraducirTruncate(Sentencia& st, const Contexto& cx) {
    if (!st.Es(0, "TRUNCATE")) return;
    int fin = st.N() - 1;
    if (st.Sim(fin, ";")) --fin;
    if (!st.Es(1, "TABLE")) SintaxisIncorrecta(102, st.S(1), st.t);
    int e = 2;
    while (st.Sim(e + 1, ".")) e += 2;
    if (e != fin || !(st.S(e).tipo == TipoToken::Citado || (st.S(e).tipo == TipoToken::Palabra && !EsClave(st.S(e)))))
        SintaxisIncorrecta(102, st.S(std::min(e + 1, fin)), st.t);
    QString nombre = st.S(e).texto;
    if (st.S(e).tipo == TipoToken::Citado) nombre = nombre.mid(1, nombre.size() - 2);
    const QString literal = QLatin1Char('\'') + QString(nombre).replace(QLatin1Char('\''), QLatin1String("''")) +
                            QLatin1Char('\'');
    const QString mensaje = QStringLiteral("No se puede truncar la tabla '%1' porque se hace referencia a ella en una "
                                           "restricción FOREIGN KEY.").arg(nombre).replace(QLatin1Char('\''), QLatin1String("''"));
    const QString tabla = NombreCitado(st.S(e));
    QString texto = QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT vq_error(4712, '%2') FROM sqlite_master m, "
                                   "pragma_foreign_key_list(m.name) f WHERE f.\"table\" = %3 COLLATE NOCASE LIMIT 1); "
                                   "DELETE FROM %1")
                        .arg(tabla, mensaje, literal);
    const auto declarada = cx.tablas.constFind(NombreColumna(st.S(e)));
    if (declarada != cx.tablas.cend() &&
        std::any_of(declarada->begin(), declarada->end(), [](const ColumnaDeclarada& c) { return c.identidad; }))
        texto += QStringLiteral("; DELETE FROM sqlite_sequence WHERE name = %1 COLLATE NOCASE").arg(literal);
    st.S(0).texto = texto;
    st.Quitar(1, fin);
}

// One pair of parentheses around the whole SELECT.
void QuitarParentesisExteriores(Sentencia& st) {
    int ultimo = st.N() - 1;
    if (st.Sim(ultimo, ";")) --ultimo;
    if (st.Sim(0, "(") && st.pareja[0] == ultimo && st.Es(1, "SELECT")) {
        st.S(0).borrado = true;
        st.S(ultimo).borrado = true;
        for (int k = 1; k < ultimo; ++k)  // what stood in them now stands at the top: its ORDER BY sorts the result
            if (st.abre[k] == 0) st.abre[k] = -1;
    }
}

}  // namespace vq::sqlite::tsql
