#include "grid/SentenciasGrilla.h"

#include "data/TokensSql.h"
#include "platform/ado/Tabla.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr auto CI = QRegularExpression::CaseInsensitiveOption;

using tokenssql::EsPalabra;
using tokenssql::Lexema;
using tokenssql::TipoToken;

bool EsSimbolo(const QString& sql, const Lexema* l, const char16_t* simbolo) {
    return l->tipo == TipoToken::Simbolo && tokenssql::Texto(sql, *l) == QStringView(simbolo);
}

bool EsNombre(const Lexema* l) { return l->tipo == TipoToken::Palabra || l->tipo == TipoToken::Citado; }

// A word that ends a table reference: no alias is ever one of these.
bool FinDeTabla(const QString& sql, const Lexema* l) {
    for (const char* w : {"WHERE", "ORDER", "GROUP", "HAVING", "UNION", "EXCEPT", "INTERSECT", "JOIN", "INNER", "LEFT",
                          "RIGHT", "FULL", "CROSS", "OUTER", "ON", "WITH", "OPTION", "FOR", "LIMIT", "OFFSET"})
        if (EsPalabra(sql, *l, w)) return true;
    return false;
}

// The statement's own clauses, found on the one lexer's lexemes at the
// statement's depth: a subquery's FROM, WHERE or ORDER BY, a literal, a
// bracketed name or a comment is none of them.
struct Clausulas {
    qsizetype tablaDesde = -1, tablaHasta = -1;  // the first FROM's table, or derived table, and its alias
    qsizetype where = -1;                        // the WHERE after it
    qsizetype orderBy = -1;
};

// The table reference starting at s[k]: a name (parts joined by dots) or a
// bracketed derived table, then its alias; the index of its last lexeme.
size_t LeerTabla(const QString& sql, const std::vector<const Lexema*>& s, size_t k, Clausulas& c) {
    size_t fin = k;
    if (EsSimbolo(sql, s[k], u"(")) {
        for (int nivel = 0; fin < s.size(); ++fin) {
            if (EsSimbolo(sql, s[fin], u"(")) ++nivel;
            if (EsSimbolo(sql, s[fin], u")") && --nivel == 0) break;
        }
        if (fin == s.size()) return fin - 1;
    } else if (!EsNombre(s[k])) {
        return k;
    } else {
        while (fin + 2 < s.size() && EsSimbolo(sql, s[fin + 1], u".") && EsNombre(s[fin + 2])) fin += 2;
    }
    size_t alias = fin + 1;
    if (alias < s.size() && EsPalabra(sql, *s[alias], "AS")) ++alias;
    if (alias < s.size() && EsNombre(s[alias]) && !FinDeTabla(sql, s[alias])) fin = alias;
    c.tablaDesde = s[k]->inicio;
    c.tablaHasta = s[fin]->fin;
    return fin;
}

Clausulas LeerClausulas(const QString& sql) {
    bool leido = false;
    const std::vector<Lexema> lx = tokenssql::LexemasLeibles(sql, leido);
    std::vector<const Lexema*> s;
    for (const Lexema& l : lx)
        if (l.tipo != TipoToken::Espacio && l.tipo != TipoToken::Comentario) s.push_back(&l);
    Clausulas c;
    int nivel = 0;
    for (size_t k = 0; k < s.size(); ++k) {
        if (EsSimbolo(sql, s[k], u"(")) ++nivel;
        if (EsSimbolo(sql, s[k], u")")) --nivel;
        if (nivel != 0 || s[k]->tipo != TipoToken::Palabra) continue;
        if (c.tablaDesde < 0 && EsPalabra(sql, *s[k], "FROM") && k + 1 < s.size()) {
            k = LeerTabla(sql, s, k + 1, c);
        } else if (c.tablaDesde >= 0 && c.where < 0 && c.orderBy < 0 && EsPalabra(sql, *s[k], "WHERE")) {
            c.where = s[k]->desde;
        } else if (c.orderBy < 0 && EsPalabra(sql, *s[k], "ORDER") && k + 1 < s.size() &&
                   EsPalabra(sql, *s[k + 1], "BY")) {
            c.orderBy = s[k]->desde;
        }
    }
    return c;
}

QString SinCorchetes(QString s) {
    s.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return s.trimmed();
}

// One term of an order clause: its text as written, without its direction.
struct TerminoOrden {
    QString texto;
    bool desc = false;
    bool nombre = false;  // a column's name alone (plain or bracketed)
};

// The terms of an order clause ("ORDER BY a, [b] DESC", the keywords
// optional), read on the one lexer's lexemes: a comma or a direction inside
// a literal, a bracketed name or parentheses is no end of a term. Empty
// when the text cannot be read.
std::vector<TerminoOrden> LeerTerminosOrden(const QString& orderBy) {
    bool leido = false;
    const std::vector<tokenssql::Lexema> lx = tokenssql::LexemasLeibles(orderBy, leido);
    if (!leido) return {};
    std::vector<const tokenssql::Lexema*> s;
    for (const tokenssql::Lexema& l : lx)
        if (l.tipo != tokenssql::TipoToken::Espacio && l.tipo != tokenssql::TipoToken::Comentario) s.push_back(&l);
    size_t k = 0;
    if (s.size() >= 2 && tokenssql::EsPalabra(orderBy, *s[0], "ORDER") && tokenssql::EsPalabra(orderBy, *s[1], "BY")) k = 2;
    std::vector<TerminoOrden> r;
    std::vector<const tokenssql::Lexema*> termino;
    auto cerrar = [&] {
        TerminoOrden t;
        if (!termino.empty() && (tokenssql::EsPalabra(orderBy, *termino.back(), "DESC") ||
                                 tokenssql::EsPalabra(orderBy, *termino.back(), "ASC"))) {
            t.desc = tokenssql::EsPalabra(orderBy, *termino.back(), "DESC");
            termino.pop_back();
        }
        if (!termino.empty()) {
            t.texto = orderBy.mid(termino.front()->desde, termino.back()->fin - termino.front()->desde);
            t.nombre = termino.size() == 1 && (termino[0]->tipo == tokenssql::TipoToken::Palabra ||
                                               termino[0]->tipo == tokenssql::TipoToken::Citado);
        }
        r.push_back(t);
        termino.clear();
    };
    int nivel = 0;
    for (; k < s.size(); ++k) {
        const QStringView x = tokenssql::Texto(orderBy, *s[k]);
        const bool simbolo = s[k]->tipo == tokenssql::TipoToken::Simbolo;
        if (simbolo && x == u"(") ++nivel;
        if (simbolo && x == u")") --nivel;
        if (simbolo && x == u"," && nivel == 0) cerrar();
        else termino.push_back(s[k]);
    }
    cerrar();
    return r;
}

// The terms of an order clause, without the keywords, the directions and brackets.
QStringList TerminosOrden(const QString& orderBy) {
    QStringList r;
    for (const TerminoOrden& t : LeerTerminosOrden(orderBy)) r << SinCorchetes(t.texto);
    return r;
}

QString Numero(int64_t n) { return QString::number(n); }

// The server's paging after an ORDER BY, which the embedded file reads as LIMIT ... OFFSET.
QString Filas(int64_t tomar, int64_t saltar) {
    return QStringLiteral(" OFFSET ") + Numero(saltar) + QStringLiteral(" ROWS FETCH NEXT ") + Numero(tomar) +
           QStringLiteral(" ROWS ONLY");
}

bool Embebida(const PaginaSql& p) { return p.motor == vq::Motor::Sqlite; }

}  // namespace

QString TablaConsulta(const QString& sql) {
    const Clausulas c = LeerClausulas(sql);
    return c.tablaDesde < 0 ? QString() : sql.mid(c.tablaDesde, c.tablaHasta - c.tablaDesde);
}

QString CalificadorTabla(const QString& tabla) {
    bool leido = false;
    const std::vector<Lexema> lx = tokenssql::LexemasLeibles(tabla, leido);
    std::vector<const Lexema*> s;
    for (const Lexema& l : lx)
        if (l.tipo != TipoToken::Espacio && l.tipo != TipoToken::Comentario) s.push_back(&l);
    const size_t n = s.size();
    if (n >= 2 && EsNombre(s[n - 1]) && !EsSimbolo(tabla, s[n - 2], u"."))
        return tokenssql::Texto(tabla, *s[n - 1]).toString();
    return tabla.trimmed();
}

qsizetype PosicionOrderBy(const QString& sql) { return LeerClausulas(sql).orderBy; }

QString TextoWhere(const QString& sql) {
    const Clausulas c = LeerClausulas(sql);
    if (c.where < 0) return {};
    return c.orderBy < c.where ? sql.mid(c.where) : sql.mid(c.where, c.orderBy - c.where);
}

QString CondicionBase(const QString& sql) { return TextoWhere(sql).mid(5).trimmed(); }

QString ArmarWhere(const QString& sql, const QString& filtro) {
    const QString w = TextoWhere(sql);
    const bool hayFiltro = !filtro.trimmed().isEmpty();
    if (w.isEmpty()) return hayFiltro ? QStringLiteral(" where ") + filtro : QString();
    if (!hayFiltro) return w;
    const QString cuerpo = w.mid(5).trimmed();  // after "WHERE"
    return QStringLiteral("WHERE (") + cuerpo + QStringLiteral(") AND ") + filtro;
}

QString OrdenConClave(const QString& orderBy, const QString& clave) {
    const QString orden = orderBy.trimmed();
    if (orden.isEmpty()) return QStringLiteral("ORDER BY ") + clave;
    const QString k = SinCorchetes(clave);
    for (const QString& t : TerminosOrden(orden))
        if (t.compare(k, Qt::CaseInsensitive) == 0) return orden;  // the server refuses a column twice
    return orden + QStringLiteral(", ") + clave;
}

QString CondicionPagina(const PaginaSql& p) {
    QStringList partes;
    for (const QString& c : {p.condicionBase.trimmed(), p.filtro.trimmed()})
        if (!c.isEmpty()) partes << QLatin1Char('(') + c + QLatin1Char(')');
    return partes.join(QStringLiteral(" AND "));
}

OrdenPorClave LeerOrdenPorClave(const QString& orderBy, const QString& clave) {
    OrdenPorClave o;
    if (orderBy.trimmed().isEmpty()) {
        o.valido = true;
        return o;
    }
    const std::vector<TerminoOrden> terminos = LeerTerminosOrden(orderBy);
    if (terminos.size() != 1 || !terminos[0].nombre) return o;
    o.valido = true;
    o.desc = terminos[0].desc;
    if (SinCorchetes(terminos[0].texto).compare(SinCorchetes(clave), Qt::CaseInsensitive) != 0) o.columna = terminos[0].texto;
    return o;
}

namespace {

// The name the statement's columns are qualified with: the alias, else the table.
QString Calificador(const PaginaSql& p) { return CalificadorTabla(p.tabla); }

QString ColumnaClave(const PaginaSql& p) { return Calificador(p) + QLatin1Char('.') + p.clave; }

// " FROM table WHERE ..." of the statement's rows (and `mas`, when given).
QString DesdeFilas(const PaginaSql& p, const QString& mas = {}) {
    QStringList partes;
    if (const QString c = CondicionPagina(p); !c.isEmpty()) partes << c;
    if (!mas.isEmpty()) partes << mas;
    return QStringLiteral(" FROM ") + p.tabla +
           (partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND ")));
}

// The page's order on the table's columns, reversed going back.
QString OrdenDelPaso(const PaginaSql& p, bool atras) {
    const QString orden = CalificarOrden(OrdenConClave(p.orderBy, p.clave), Calificador(p));
    return atras ? OrdenInverso(orden) : orden;
}

// The sort column on the table; empty in the key's own order.
QString ColumnaOrden(const PaginaSql& p) {
    const QString c = LeerOrdenPorClave(p.orderBy, p.clave).columna;
    return c.isEmpty() ? c : Calificador(p) + QLatin1Char('.') + c;
}

// The rows past the row keyed `clave` (a literal or a column) walking the
// page's order (`atras`: reversed). Sorted on a column, that row's value of
// it (`valor`, else read where it stands), so no value of any type or
// collation is written into the statement; a range on the column an index
// serves, the key deciding among equal values (the key ascends in the
// order). The column holds no NULL here (the pager checks it).
QString Tras(const PaginaSql& p, const QString& clave, bool atras, const QString& valor = {}) {
    const OrdenPorClave o = LeerOrdenPorClave(p.orderBy, p.clave);
    const QString sobreClave = atras ? QStringLiteral(" < ") : QStringLiteral(" > ");
    if (o.columna.isEmpty()) return ColumnaClave(p) + (o.desc != atras ? QStringLiteral(" < ") : QStringLiteral(" > ")) + clave;
    const QString s = ColumnaOrden(p);
    const QString v = !valor.isEmpty() ? valor
                                       : QStringLiteral("(SELECT ") + s + DesdeFilas(p, ColumnaClave(p) + QStringLiteral(" = ") + clave) +
                                             QLatin1Char(')');
    const bool baja = o.desc != atras;
    return QLatin1Char('(') + s + (baja ? QStringLiteral(" <= ") : QStringLiteral(" >= ")) + v + QStringLiteral(" AND (") + s +
           (baja ? QStringLiteral(" < ") : QStringLiteral(" > ")) + v + QStringLiteral(" OR ") + ColumnaClave(p) + sobreClave +
           clave + QStringLiteral("))");
}

// The page next to the one shown, read on from its edge key in the page's order.
QString PaginaPorClave(const PaginaSql& p, const QString& orden, const QString& condicion) {
    const bool siguiente = !p.despuesDe.isEmpty();
    const QString borde = Tras(p, siguiente ? p.despuesDe : p.antesDe, !siguiente);
    const QString donde = QStringLiteral(" WHERE ") + (condicion.isEmpty() ? borde : condicion + QStringLiteral(" AND ") + borde);
    const QString limite = Filas(p.tamanoPagina, 0);
    if (siguiente) return QStringLiteral(" FROM ") + p.tabla + donde + QLatin1Char(' ') + CalificarOrden(orden, Calificador(p)) + limite + QLatin1Char(' ');
    // Backwards from the first key; the statement outside puts the rows back in order.
    return QStringLiteral(" FROM (SELECT * FROM ") + p.tabla + donde + QLatin1Char(' ') +
           CalificarOrden(OrdenInverso(orden), Calificador(p)) + limite + QStringLiteral(") AS Paginacion ");
}

}  // namespace

QString ArmarSQLPagina(const PaginaSql& p) {
    const QString orden = OrdenConClave(p.orderBy, p.clave);
    const QString condicion = CondicionPagina(p);
    if (Embebida(p) && !(p.despuesDe.isEmpty() && p.antesDe.isEmpty())) return PaginaPorClave(p, orden, condicion);
    if (Embebida(p)) {
        const QString donde = condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion;
        if (!DesdeElFinal(p))
            // One query: the engine skips the rows before the page while it
            // walks the order, without reading their columns.
            return QStringLiteral(" FROM ") + p.tabla + donde + QLatin1Char(' ') + CalificarOrden(orden, Calificador(p)) +
                   Filas(p.tamanoPagina, p.desplazamiento) + QLatin1Char(' ');
        // Past the middle it walks from the end in the reversed order; the
        // statement outside puts the page's rows back in order.
        const int64_t restantes = p.total - p.desplazamiento;
        const int64_t tomar = std::min<int64_t>(p.tamanoPagina, restantes);
        return QStringLiteral(" FROM (SELECT * FROM ") + p.tabla + donde + QLatin1Char(' ') + OrdenInverso(orden) +
               Filas(tomar, restantes - tomar) + QStringLiteral(") AS Paginacion ");
    }
    if (p.motor == vq::Motor::Oracle) {
        // ROWNUM counts rows as they leave their own query: each limit stands
        // outside the sorted query it limits.
        const QString donde = condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion;
        return QStringLiteral(" FROM (SELECT * FROM (SELECT * FROM ") + p.tabla + QStringLiteral(" WHERE ") + p.clave +
               QStringLiteral(" NOT IN (SELECT ") + p.clave + QStringLiteral(" FROM (SELECT ") + p.clave +
               QStringLiteral(" FROM ") + p.tabla + donde + QLatin1Char(' ') + orden +
               QStringLiteral(") WHERE ROWNUM<=") + Numero(p.desplazamiento) + QLatin1Char(')') +
               (condicion.isEmpty() ? QString() : QStringLiteral(" AND ") + condicion) + QLatin1Char(' ') + orden +
               QStringLiteral(") WHERE ROWNUM<=") + Numero(p.tamanoPagina) + QStringLiteral(")  Paginacion ");
    }
    QString s = QStringLiteral(" FROM (SELECT TOP ") + Numero(p.tamanoPagina) + QStringLiteral(" *  FROM ") + p.tabla +
                QStringLiteral(" WHERE ") + p.clave + QStringLiteral(" NOT IN (SELECT TOP ") + Numero(p.desplazamiento) +
                QLatin1Char(' ') + p.clave + QStringLiteral(" FROM ") + p.tabla + QLatin1Char(' ') + p.clausulaWhere +
                QLatin1Char(' ') + orden + QStringLiteral(") ");
    if (!p.filtro.trimmed().isEmpty()) s += QStringLiteral(" and ") + p.filtro;
    if (!p.condicionBase.trimmed().isEmpty()) s += QStringLiteral(" and (") + p.condicionBase.trimmed() + QLatin1Char(')');
    s += QLatin1Char(' ') + orden;
    s += QStringLiteral(") AS Paginacion ");
    return s;
}

bool DesdeElFinal(const PaginaSql& p) {
    if (!p.despuesDe.isEmpty() || !p.antesDe.isEmpty()) return false;
    const int64_t restantes = p.total - p.desplazamiento;
    return Embebida(p) && restantes > 0 && p.desplazamiento > restantes;
}

namespace {

// The `columna` of the row `salto` rows past the row keyed `despues` (a key
// or a column; `valor` its sort value, when known), walking the page's
// order (`atras`: reversed).
QString Salto(const PaginaSql& p, const QString& despues, bool atras, int64_t salto, const QString& columna,
              const QString& valor = {}) {
    const QString borde = despues.isEmpty() ? QString() : Tras(p, despues, atras, valor);
    return QStringLiteral("(SELECT ") + columna + DesdeFilas(p, borde) + QLatin1Char(' ') + OrdenDelPaso(p, atras) +
           Filas(1, salto) + QLatin1Char(')');
}

// A step's key and sort value (NULL in the key's own order). Each next step
// compares the rows with the value the step before carried: read where it
// stands, it would be read again for every row walked.
QString PasoBordes(const PaginaSql& p, const QString& despues, bool atras, int64_t salto, const QString& valor = {}) {
    const QString s = ColumnaOrden(p);
    return Salto(p, despues, atras, salto, ColumnaClave(p), valor) + QStringLiteral(", ") +
           (s.isEmpty() ? QStringLiteral("NULL") : Salto(p, despues, atras, salto, s, valor));
}

}  // namespace

// Each step seeks the key before it and walks one page: the engine visits
// the rows once, without reading their other columns.
QString SentenciaBordes(const PaginaSql& p, const SaltoBordes& s) {
    const QString primero = s.paginas > 1 ? PasoBordes(p, s.desde, s.atras, s.salto)
                                          : Salto(p, s.desde, s.atras, s.salto, ColumnaClave(p)) + QStringLiteral(", NULL");
    return QStringLiteral("WITH Bordes_Paginas(borde, valor, n) AS (SELECT ") + primero +
           QStringLiteral(", 1 UNION ALL SELECT ") +
           PasoBordes(p, QStringLiteral("Bordes_Paginas.borde"), s.atras, p.tamanoPagina - 1, QStringLiteral("Bordes_Paginas.valor")) +
           QStringLiteral(", n + 1 FROM Bordes_Paginas WHERE borde IS NOT NULL AND n < ") + Numero(s.paginas) +
           QStringLiteral(") SELECT borde, (") + SentenciaVecesClave(p, QStringLiteral("Bordes_Paginas.borde")) +
           QStringLiteral(") AS veces FROM Bordes_Paginas WHERE borde IS NOT NULL ORDER BY n");
}

namespace {

// The index's direction of the walk: both terms as the column goes.
bool IndiceBaja(const PaginaSql& p, bool atras) { return LeerOrdenPorClave(p.orderBy, p.clave).desc != atras; }

QString Direccion(bool baja) { return baja ? QStringLiteral(" DESC") : QStringLiteral(" ASC"); }

// The rows of the run of equal values that holds the row keyed `clave`.
QString EnGrupo(const PaginaSql& p, const QString& clave, const QString& mas = {}) {
    const QString v = QStringLiteral("(SELECT ") + ColumnaOrden(p) + DesdeFilas(p, ColumnaClave(p) + QStringLiteral(" = ") + clave) +
                      QLatin1Char(')');
    return DesdeFilas(p, ColumnaOrden(p) + QStringLiteral(" = ") + v + mas);
}

}  // namespace

QString SentenciaClaveEnIndice(const PaginaSql& p, bool atras, int64_t salto) {
    const QString d = Direccion(IndiceBaja(p, atras));
    return QStringLiteral("SELECT ") + ColumnaClave(p) + DesdeFilas(p) + QStringLiteral(" ORDER BY ") + ColumnaOrden(p) + d +
           QStringLiteral(", ") + ColumnaClave(p) + d + Filas(1, salto);
}

QString SentenciaAntesEnGrupo(const PaginaSql& p, bool atras, const QString& clave) {
    return QStringLiteral("SELECT COUNT(*)") +
           EnGrupo(p, clave, QStringLiteral(" AND ") + ColumnaClave(p) + (IndiceBaja(p, atras) ? QStringLiteral(" > ") : QStringLiteral(" < ")) + clave);
}

QString SentenciaEnGrupo(const PaginaSql& p, bool atras, const QString& clave, int64_t filas) {
    return QStringLiteral("SELECT ") + ColumnaClave(p) + EnGrupo(p, clave) + QStringLiteral(" ORDER BY ") + ColumnaClave(p) +
           Direccion(!IndiceBaja(p, atras)) + Filas(1, filas);
}

QString SentenciaVecesClave(const PaginaSql& p, const QString& valor) {
    return QStringLiteral("SELECT COUNT(*)") + DesdeFilas(p, ColumnaClave(p) + QStringLiteral(" = ") + valor);
}

QString SentenciaClaveNula(const PaginaSql& p, const QString& columna) {
    const QString c = columna.isEmpty() ? ColumnaClave(p) : Calificador(p) + QLatin1Char('.') + columna;
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT TOP 1 ") + c + DesdeFilas(p, c + QStringLiteral(" IS NULL")) +
           QStringLiteral(") AS Nulas");
}

QString SentenciaClaveRepetida(const PaginaSql& p) {
    const QString columna = ColumnaClave(p);
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT TOP 1 ") + columna + DesdeFilas(p) + QStringLiteral(" GROUP BY ") +
           columna + QStringLiteral(" HAVING COUNT(*) > 1 OR ") + columna + QStringLiteral(" IS NULL) AS Repetidas");
}

QString SentenciaExtremoClave(const PaginaSql& p, bool mayor) {
    return (mayor ? QStringLiteral("SELECT MAX(") : QStringLiteral("SELECT MIN(")) + ColumnaClave(p) + QLatin1Char(')') +
           DesdeFilas(p);
}

QString PlanClave(const PaginaSql& p) {
    return QStringLiteral("EXPLAIN QUERY PLAN SELECT ") + ColumnaClave(p) +
           DesdeFilas(p, ColumnaClave(p) + QStringLiteral(" = 0"));
}

QString PlanOrden(const PaginaSql& p) { return QStringLiteral("EXPLAIN QUERY PLAN ") + ProgramaOrden(p).mid(8); }

QString ProgramaOrden(const PaginaSql& p) {
    return QStringLiteral("EXPLAIN SELECT *") + DesdeFilas(p) + QLatin1Char(' ') + OrdenDelPaso(p, false);
}

QString PlanSalto(const PaginaSql& p) {
    return QStringLiteral("EXPLAIN QUERY PLAN ") +
           Salto(p, QStringLiteral("0"), false, p.tamanoPagina - 1, ColumnaClave(p)).mid(1).chopped(1);
}

QString SentenciaPaginaCompleta(const QString& lista, const PaginaSql& p) {
    const QString s = QStringLiteral("SELECT  ") + lista + ArmarSQLPagina(p);
    if (Embebida(p) && !DesdeElFinal(p) && p.antesDe.isEmpty()) return s;  // a single ordered query
    // The inner query already holds only the page's rows of the condition.
    const QString exterior = p.motor != vq::Motor::SqlServer ? QString() : p.clausulaWhere;
    return s + exterior + QLatin1Char(' ') + CalificarOrden(OrdenConClave(p.orderBy, p.clave), QStringLiteral("Paginacion"));
}

QStringList ElementosLista(const QString& lista) {
    QStringList elementos;
    int parentesis = 0;
    bool corchete = false;
    QString actual;
    for (const QChar c : lista) {
        if (c == QLatin1Char('[')) corchete = true;
        else if (c == QLatin1Char(']')) corchete = false;
        else if (!corchete && c == QLatin1Char('(')) ++parentesis;
        else if (!corchete && c == QLatin1Char(')')) --parentesis;
        if (c == QLatin1Char(',') && !corchete && parentesis == 0) {
            elementos << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    elementos << actual;
    return elementos;
}

QString OrdenInverso(const QString& orden) {
    static const QRegularExpression clave(QStringLiteral("^\\s*ORDER\\s+BY\\s*"), CI);
    static const QRegularExpression direccion(QStringLiteral("\\s+(ASC|DESC)\\s*$"), CI);
    const auto m = clave.match(orden);
    if (!m.hasMatch()) return orden;
    QStringList terminos = ElementosLista(orden.mid(m.capturedEnd()));
    for (QString& t : terminos) {
        const auto d = direccion.match(t);
        const bool desc = d.hasMatch() && d.captured(1).compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0;
        static const QRegularExpression finales(QStringLiteral("\\s+$"));
        t = (d.hasMatch() ? t.left(d.capturedStart()) : t.remove(finales)) +
            (desc ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    return m.captured(0) + terminos.join(QLatin1Char(','));
}

QString CalificarOrden(const QString& orden, const QString& tabla) {
    static const QRegularExpression clave(QStringLiteral("^\\s*ORDER\\s+BY\\s*"), CI);
    static const QRegularExpression columna(
        QStringLiteral("^(\\s*)([\\p{L}_#@$][\\p{L}\\p{N}_#@$]*|\\[[^\\]]+\\])(\\s+(ASC|DESC))?\\s*$"), CI);
    const auto m = clave.match(orden);
    if (!m.hasMatch()) return orden;
    QStringList terminos = ElementosLista(orden.mid(m.capturedEnd()));
    for (QString& t : terminos) {
        const auto c = columna.match(t);
        if (c.hasMatch()) t = c.captured(1) + tabla + QLatin1Char('.') + t.mid(c.capturedStart(2));
    }
    return m.captured(0) + terminos.join(QLatin1Char(','));
}

QString SentenciaConteo(const QString& tabla, const QString& clausulaWhere) {
    return QStringLiteral("SELECT COUNT(*) FROM ") + tabla + QLatin1Char(' ') + clausulaWhere;
}

QString SentenciaDescubrimiento(const QString& sql) {
    const qsizetype orden = PosicionOrderBy(sql);
    QString s = orden < 0 ? sql : sql.left(orden);
    static const QRegularExpression re(QStringLiteral("^\\s*SELECT\\s+((DISTINCT|ALL)\\s+)?(TOP\\b)?"), CI);
    const auto m = re.match(s);
    if (m.hasMatch() && m.capturedLength(3) == 0) s.insert(m.capturedEnd(), QStringLiteral("TOP 1 "));
    return s;
}

bool EsProcedimiento(const QString& sql) { return sql.contains(QStringLiteral("exec "), Qt::CaseInsensitive); }

QString ArmarListaCampos(QString& lista, const Equivalencias& eq) {
    QStringList elementos = ElementosLista(lista);
    for (QString& a : elementos) {
        const QString nombre = a.trimmed();
        if (nombre.isEmpty()) continue;
        const QString e = EquiCampo(eq, nombre, 0);
        if (e.compare(nombre, Qt::CaseInsensitive) != 0)
            a = a.left(a.indexOf(nombre)) + e + QStringLiteral(" as ") + nombre;
        else
            a = SustituirAlias(eq, a);  // a converted date column names its alias inside
    }
    lista = elementos.join(QLatin1Char(','));
    return lista;
}

// ---- Field discovery.

namespace {

bool Omitido(int tipo) { return tipo == 203 || tipo == vq::tipo::kBinary; }

void Agregar(QString& lista, const QString& item, const QString& separador = QStringLiteral(", ")) {
    if (!lista.isEmpty()) lista += separador;
    lista += item;
}

QString Convertido(const QString& nombre, int formatDate, bool minusculas) {
    const QString f = QString::number(formatDate);
    return minusculas
               ? QStringLiteral("convert(nvarchar,[%1],%2) as [%1]").arg(nombre, f)
               : QStringLiteral("CONVERT(NVARCHAR,[%1],%2) AS [%1]").arg(nombre, f);
}

QString ClaveOId(const QString& clave) { return clave.isEmpty() ? QStringLiteral("ID") : clave; }

bool EsClave(const QString& nombre, const QString& clave) {
    return SinCorchetes(nombre).compare(SinCorchetes(ClaveOId(clave)), Qt::CaseInsensitive) == 0;
}

// The key as the statement spells it when it reads it, else the key itself:
// it stands last, once.
QString NombreClave(const std::vector<CampoDescubierto>& campos, const QString& clave) {
    for (const CampoDescubierto& c : campos)
        if (EsClave(c.nombre, clave)) return c.nombre;
    return ClaveOId(clave);
}

}  // namespace

bool EsColumnaClave(const QString& encabezado, const QString& clave) { return EsClave(encabezado, clave); }

Descubrimiento DescubrirTodos(const std::vector<CampoDescubierto>& campos, const QString& clave, int formatDate) {
    Descubrimiento d;
    d.combo << QStringLiteral("Todos");
    for (size_t i = 0; i < campos.size(); ++i) {
        const CampoDescubierto& c = campos[i];
        if (Omitido(c.tipo)) continue;
        d.combo << c.nombre;
        if (EsClave(c.nombre, clave)) continue;
        const QString nombre = QLatin1Char('[') + c.nombre + QLatin1Char(']');
        if (c.tipo == vq::tipo::kDate) {
            d.columnasFecha += QStringLiteral("|%1|").arg(i);
            d.fechas << c.nombre;
            Agregar(d.camposTabla, nombre, QStringLiteral(","));
            d.campos += (d.campos.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ")) +
                        Convertido(c.nombre, formatDate, false);
        } else {
            Agregar(d.camposTabla, nombre);
            Agregar(d.campos, nombre);
        }
    }
    Agregar(d.camposTabla, NombreClave(campos, clave));
    Agregar(d.campos, NombreClave(campos, clave));
    return d;
}

Descubrimiento DescubrirElegidos(const std::vector<CampoDescubierto>& campos, const QString& clave, int formatDate,
                                 const QString& camposElegidos) {
    Descubrimiento d;
    for (const CampoDescubierto& c : campos) {
        if (Omitido(c.tipo) || EsClave(c.nombre, clave)) continue;
        const QString nombre = QLatin1Char('[') + c.nombre + QLatin1Char(']');
        if (c.tipo == vq::tipo::kDate) {
            d.fechas << c.nombre;
            Agregar(d.camposTabla, nombre, QStringLiteral(","));
            Agregar(d.campos, Convertido(c.nombre, formatDate, true), QStringLiteral(","));
        } else {
            Agregar(d.camposTabla, nombre);
            Agregar(d.campos, nombre);
        }
    }
    Agregar(d.campos, NombreClave(campos, clave));
    Agregar(d.camposTabla, NombreClave(campos, clave));
    d.combo << QStringLiteral("Todos");
    QString s = QString(camposElegidos).replace(QStringLiteral(", "), QStringLiteral("|")) + QLatin1Char('|');
    while (!s.trimmed().isEmpty()) {
        const qsizetype barra = s.indexOf(QLatin1Char('|'));
        d.combo << s.left(barra).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        s = s.mid(barra + 1);
    }
    d.combo.removeLast();  // the key column, always last
    return d;
}
