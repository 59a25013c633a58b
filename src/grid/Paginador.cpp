#include "grid/Paginador.h"

#include "data/DB_Dll.h"
#include "grid/Busqueda.h"
#include "grid/Paginado.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Tabla.h"
#include "platform/ado/sqlite/ReglaTexto.h"

#include <QRegularExpression>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// The most keys one jump learns: no more rows than the largest page.
constexpr int32_t kMaxBordes = 2000;
// Idle time learns the keys of listings of up to this many pages.
constexpr int32_t kMaxPaginasAprendidas = 20000;

bool Entero(const QString& s) {
    static const QRegularExpression entero(QStringLiteral("^-?\\d{1,18}$"));
    return entero.match(s).hasMatch();
}

// The first value of the statement's first row; -1 when it cannot run.
int64_t Valor(DB_Dll& db, const QString& sentencia) {
    try {
        vq::Recordset rs;
        rs.Open(db.ConvertirSentencia(sentencia, false), db.gCnn, 0, 1, -1);
        if (rs.State() != 0 && !rs.Eof()) return rs.Fields()[0].Value().ToLong();
    } catch (const vq::VbError&) {
        db.gCnn.Errors().Clear();
    }
    return -1;
}

// How many steps of the engine's plan (EXPLAIN QUERY PLAN) or program
// (EXPLAIN) name one of `pasos`; -1 when the plan cannot be read.
int PasosDelPlan(DB_Dll& db, const QString& plan, std::initializer_list<const char*> pasos) {
    try {
        vq::Recordset rs;
        rs.Open(db.ConvertirSentencia(plan, false), db.gCnn, 0, 1, -1);
        if (rs.State() == 0) return -1;
        int n = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            QString paso;
            for (int i = 0; i < rs.Fields().Count(); ++i) paso += rs.Fields()[i].Value().ToString() + QLatin1Char('|');
            for (const char* p : pasos) n += paso.contains(QLatin1String(p), Qt::CaseInsensitive) ? 1 : 0;
        }
        return n;
    } catch (const vq::VbError&) {
        db.gCnn.Errors().Clear();
        return -1;
    }
}

}  // namespace

void Paginador::Reiniciar() {
    const OrigenPaginas origen = origen_;
    *this = Paginador();
    origen_ = origen;
}

// ---- Search and refresh.

void Paginador::Buscar(const QString& condicion) {
    if (!condicion.isEmpty()) filtro_ = AcumularFiltro(filtro_, condicion);
    actual_ = 1;  // the results start on their first page
    OlvidarConteo();
}

void Paginador::SinBusqueda() {
    filtro_.clear();
    OlvidarConteo();
}

// ---- The count.

bool Paginador::Contar(DB_Dll& db) {
    if (std::exchange(contadaPorPagina_, false)) return true;  // page 1 read ahead held every row
    // A reload keeps the count it had (counting costs as much as a page)
    // while the file is as it was counted. A server gives no sign of
    // another station's rows: there only a fresh count may place pages.
    if (Contado()) {
        if (version_ < 0) ConteoGuardado();
        return !Revisar(db) || version_ >= 0;  // false when the new count could not run
    }
    const bool procedimiento = EsProcedimiento(origen_.sql);
    const QString s = procedimiento ? origen_.sql : SentenciaConteo(TablaConsulta(origen_.sql), Where());
    // Read before the count: a commit while it runs is seen by the next check.
    const int64_t version = VersionArchivo(db);
    vq::Recordset rs;
    db.AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
    if (rs.State() == 0) return false;
    Conteo(procedimiento ? rs.RecordCount() : rs.Eof() ? 0 : rs.Fields()[0].Value().ToLong());
    version_ = version;
    db.CierraRecordset(rs);
    return true;
}

bool Paginador::Revisar(DB_Dll& db) {
    if (recontar_ && actual_ != 1) {
        Recontar(db);
        return true;
    }
    if (version_ < 0 || VersionArchivo(db) == version_) return false;
    // Rows came, went or moved: the count and every key learned under it
    // may place a row on two pages or on none.
    if (actual_ == 1) {
        // Page 1 needs no count: it is shown first, the rows counted after.
        const int64_t total = total_;
        OlvidarConteo();
        total_ = total;
        ConteoGuardado();
        recontar_ = true;
        return false;
    }
    Recontar(db);
    return true;
}

bool Paginador::Recontar(DB_Dll& db) {
    OlvidarConteo();
    if (!Contar(db)) return false;
    ArmarPaginas(origen_.tamano);
    Normalizar();
    return true;
}

// PRAGMA data_version on the grid's own connection: it changes when any
// other connection commits to the file, and costs no read of it.
int64_t Paginador::VersionArchivo(DB_Dll& db) const {
    if (origen_.motor != vq::Motor::Sqlite || EsProcedimiento(origen_.sql)) return -1;
    return Valor(db, QStringLiteral("PRAGMA data_version"));
}

void Paginador::OlvidarConteo() {
    total_ = 0;
    recontar_ = false;
    version_ = -1;
    contadaPorPagina_ = false;
    sentenciaAdelantada_.clear();
    adelantada_ = {};
    paginaClaves_ = 0;
    bordes_.clear();
}

void Paginador::Conteo(int64_t total) {
    total_ = total;
    vigente_ = true;
    version_ = -1;
    bordes_.clear();
}

void Paginador::ConteoGuardado() {
    vigente_ = false;
    bordes_.clear();
}

int32_t Paginador::ArmarPaginas(int64_t tamano) {
    const int32_t p = CantidadPaginas(total_, tamano);
    if (actual_ > p) actual_ = p;
    ultima_ = p;
    return p;
}

void Paginador::Normalizar() {
    if (actual_ == 0) actual_ = 1;
    if (ultima_ == 0) ultima_ = 1;
}

QString Paginador::Etiqueta() const { return TextoPagina(actual_, ultima_); }

void Paginador::UnaSolaPagina() {
    actual_ = ultima_ = 1;
    version_ = -1;
    paginaClaves_ = 0;
    bordes_.clear();
}

// ---- Moves.

bool Paginador::Ir(int32_t pagina) {
    if (pagina > ultima_ || pagina < 1) return false;
    actual_ = pagina;
    return true;
}

bool Paginador::Primera() { return actual_ >= 2 && Ir(1); }
bool Paginador::Anterior() { return actual_ >= 2 && Ir(actual_ - 1); }
bool Paginador::Siguiente() { return actual_ < ultima_ && Ir(actual_ + 1); }
bool Paginador::UltimaPagina() { return actual_ < ultima_ && Ir(ultima_); }

// ---- Reading a page.

PaginaSql Paginador::Parametros(int32_t pagina) const {
    PaginaSql p;
    p.tabla = TablaConsulta(origen_.sql);
    p.clave = origen_.clave;
    p.clausulaWhere = Where();
    p.condicionBase = CondicionBase(origen_.sql);
    p.filtro = filtro_;
    p.orderBy = origen_.orderBy;
    p.tamanoPagina = origen_.tamano;
    p.motor = origen_.motor;
    Completar(p, pagina);
    return p;
}

QString Paginador::Sentencia(DB_Dll& db, const QString& lista, int32_t pagina) {
    if (EsProcedimiento(origen_.sql)) return origen_.sql;
    if (const PaginaSql p = Parametros(pagina); !Firma(p).isEmpty() && !p.orderBy.trimmed().isEmpty())
        Indexado(db, p);  // whether the page shown may place the next one
    Aprender(db, pagina);
    ConfirmarClaves(db, pagina);
    PaginaSql p = Parametros(pagina);
    if (DesdeElFinal(p) && !FinalFiel(db, p)) p = Parametros(pagina);  // read forwards by position
    return SentenciaPaginaCompleta(lista, p);
}

bool Paginador::LeerSinPaginar(DB_Dll& db, vq::Recordset& rs) {
    const vq::Errors& errores = db.gCnn.Errors();
    if (errores.Count() == 0 || errores[0].NativeError() != vq::err::kInvalidColumn) return false;
    db.gCnn.Errors().Clear();
    db.AbrirRecordset(origen_.sql, rs, nullptr, 0, 1, -1, true);
    if (rs.State() == 0) return false;
    UnaSolaPagina();
    return true;
}

// The first and last keys of the page, when the key is a whole number.
void Paginador::Mostrada(vq::Recordset& rs, int32_t pagina) {
    QString primera, ultima;
    const vq::Fields campos = rs.Fields();
    int clave = -1;
    for (int i = 0; rs.State() != 0 && i < campos.Count(); ++i)
        if (EsColumnaClave(campos[i].Name(), origen_.clave)) clave = i;
    if (clave >= 0 && campos[clave].Type() == vq::tipo::kInteger && !(rs.Eof() && rs.Bof())) {
        rs.MoveLast();
        ultima = campos[clave].Value().ToString();
        rs.MoveFirst();
        primera = campos[clave].Value().ToString();
    }
    if (!Entero(primera) || !Entero(ultima)) primera = ultima = QString();
    Mostrada(Parametros(pagina), pagina, primera, ultima);
}

// ---- Keys that place pages.

// The keys place the rows of a page only in an order they place pages in
// (LeerOrdenPorClave), on the embedded database; anything else that shapes
// the pages must be unchanged.
QString Paginador::Firma(const PaginaSql& p) {
    const OrdenPorClave o = LeerOrdenPorClave(p.orderBy, p.clave);
    if (p.motor != vq::Motor::Sqlite || !o.valido) return {};
    return p.tabla + QLatin1Char('|') + p.clave + QLatin1Char('|') + p.condicionBase + QLatin1Char('|') + p.filtro +
           QLatin1Char('|') + QString::number(p.tamanoPagina) + QLatin1Char('|') + o.columna +
           (o.desc ? QStringLiteral("|DESC") : QString());
}

// Any other order than the key's own, ascending: the keys place its pages
// only while an index gives it (checked before a page is read).
bool Paginador::Ordenada(const PaginaSql& p) {
    const OrdenPorClave o = LeerOrdenPorClave(p.orderBy, p.clave);
    return o.desc || !o.columna.isEmpty();
}

// The order too: a page read from the end depends on it.
QString Paginador::FirmaOrden(const PaginaSql& p) {
    return p.tabla + QLatin1Char('|') + p.clave + QLatin1Char('|') + p.condicionBase + QLatin1Char('|') + p.filtro +
           QLatin1Char('|') + p.orderBy;
}

void Paginador::Completar(PaginaSql& p, int32_t pagina) const {
    p.desplazamiento = static_cast<int64_t>(pagina) * p.tamanoPagina - p.tamanoPagina;
    const bool fiel = finalFiel_ || firmaFinal_ != FirmaOrden(p) || versionFinal_ != version_;
    p.total = vigente_ && fiel ? total_ : 0;
    p.despuesDe.clear();
    p.antesDe.clear();
    const QString firma = Firma(p);
    if (firma.isEmpty()) return;
    if (Conocida(p, pagina)) {
        p.despuesDe = bordes_.at(firma).at(pagina);  // one query forward, whichever way the operator went
        return;
    }
    if (firma != firmaClaves_ || paginaClaves_ == 0) return;
    if (pagina == paginaClaves_ + 1) p.despuesDe = ultimaClave_;
    if (pagina == paginaClaves_ - 1) p.antesDe = primeraClave_;
}

bool Paginador::Conocida(const PaginaSql& p, int32_t pagina) const {
    const auto b = bordes_.find(Firma(p));
    return vigente_ && b != bordes_.end() && b->second.count(pagina) > 0;
}

void Paginador::Mostrada(const PaginaSql& p, int32_t pagina, const QString& primera, const QString& ultima) {
    const bool indexada = !Ordenada(p) || (firmaPlan_ == Firma(p) && indexado_);
    const bool utiles = !primera.isEmpty() && !ultima.isEmpty() && indexada;
    paginaClaves_ = utiles ? pagina : 0;
    firmaClaves_ = utiles ? Firma(p) : QString();
    primeraClave_ = primera;
    ultimaClave_ = ultima;
    if (primera.isEmpty() || ultima.isEmpty()) bordes_.clear();  // the key no longer places pages
    if (!utiles || !vigente_ || firmaClaves_.isEmpty() || pagina >= ultima_) return;
    bordes_[firmaClaves_][pagina + 1] = ultima;
}

// The page shown had whole-number keys under this paging (the key compares
// as a number), the count is fresh and the walk follows an index; the keys
// kept are under this paging.
bool Paginador::PuedeAprender(DB_Dll& db, const PaginaSql& p) {
    const QString firma = Firma(p);
    if (ultima_ < 2 || !vigente_ || firma.isEmpty() || firma != firmaClaves_) return false;
    return Indexado(db, p);
}

// Sorted, the walk's index and the NULLs may change with the file: looked
// at again for every count.
bool Paginador::Indexado(DB_Dll& db, const PaginaSql& p) {
    const QString firma = Firma(p);
    const bool ordenada = Ordenada(p);
    if (firmaPlan_ != firma || (ordenada && versionPlan_ != version_))
        indexado_ = CaminoIndexado(db, p) && (!ordenada || OrdenPorIndice(db, p));
    firmaPlan_ = firma;
    versionPlan_ = version_;
    return indexado_;
}

// A sorted page reads on from the value of its edge row: neither the column
// nor the key may lack one (no comparison finds those rows), and the engine
// must walk the rows in the page's order without sorting them (equal
// values' keys sorted among themselves aside).
bool Paginador::OrdenPorIndice(DB_Dll& db, const PaginaSql& p) {
    const QString columna = LeerOrdenPorClave(p.orderBy, p.clave).columna;
    if (PasosDelPlan(db, PlanOrden(p), {"TEMP B-TREE"}) != PasosDelPlan(db, PlanOrden(p), {"RIGHT PART"})) return false;
    return Valor(db, SentenciaClaveNula(p)) == 0 && (columna.isEmpty() || Valor(db, SentenciaClaveNula(p, columna)) == 0);
}

// The page next to the one shown reads on from its edge key only when no
// other row holds that key (it would be skipped, or shown twice) and, going
// back, no row lacks a key (those sort first and no "<" finds them); the
// engine answers each with a seek on the key's index.
void Paginador::ConfirmarClaves(DB_Dll& db, int32_t pagina) {
    const PaginaSql p = Parametros(pagina);
    if (p.despuesDe.isEmpty() && p.antesDe.isEmpty()) return;
    const bool siguiente = !p.despuesDe.isEmpty();
    if (Indexado(db, p) && Valor(db, SentenciaVecesClave(p, siguiente ? p.despuesDe : p.antesDe)) == 1 &&
        (siguiente || Ordenada(p) || Valor(db, SentenciaClaveNula(p)) == 0))
        return;
    paginaClaves_ = 0;
    bordes_[Firma(p)].erase(pagina);
}

// Walked backwards along an index, the rows come exactly in the reverse
// order; sorted by the engine, rows of equal order may come in another, and
// the page from the end would hold other rows than the page from the start.
// Those only tie when the key repeats or is missing: one look at every key,
// kept until the file changes. Texts sorted under the text rule are not read
// from the end at all: the reversed order inside the derived table keeps
// the column's own collation, and would take other rows.
bool Paginador::FinalFiel(DB_Dll& db, const PaginaSql& p) {
    const QString firma = FirmaOrden(p);
    if (firma == firmaFinal_ && versionFinal_ == version_ && version_ >= 0) return finalFiel_;
    const bool ordenado = PasosDelPlan(db, PlanOrden(p), {"TEMP B-TREE"}) == 0;
    firmaFinal_ = firma;
    versionFinal_ = version_;
    finalFiel_ = ordenado || (PasosDelPlan(db, ProgramaOrden(p), {vq::sqlite::kColacionTexto}) == 0 &&
                              Valor(db, SentenciaClaveRepetida(p)) == 0);
    return finalFiel_;
}

// Each step seeks the key and walks its rows in order: the engine neither
// sorts nor builds a view's rows for it (else every step would cost a
// sort of the whole result, and a walk of many pages as many sorts).
bool Paginador::CaminoIndexado(DB_Dll& db, const PaginaSql& p) {
    const QString plan = PlanSalto(p);
    return PasosDelPlan(db, plan, {"TEMP B-TREE", "MATERIALIZE", "CO-ROUTINE", "COMPOUND", "MERGE"}) ==
           PasosDelPlan(db, plan, {"RIGHT PART"});
}

void Paginador::Aprender(DB_Dll& db, int32_t pagina) {
    if (pagina < 2 || pagina > ultima_ || !vigente_) return;
    const PaginaSql p = Parametros(pagina);
    if (!p.despuesDe.isEmpty() || !p.antesDe.isEmpty() || !PuedeAprender(db, p)) return;
    if (BordeSeguido(db, p, pagina)) return;
    int32_t primera = 0;
    SaltoBordes s = HaciaPagina(bordes_[Firma(p)], pagina, p.tamanoPagina, primera);
    if (Ordenada(p) && s.paginas > 1) {
        // Each step past a row would compare every row it walks with that
        // row: one skip to the page's key, the pages between by position.
        s.salto += static_cast<int64_t>(s.paginas - 1) * p.tamanoPagina;
        s.paginas = 1;
        primera = pagina;
    }
    if (s.paginas > kMaxBordes) return;  // tiny pages: read by position
    if (!s.desde.isEmpty() || !LeerOrdenPorClave(p.orderBy, p.clave).desc || !Ordenada(p) || !BordeSinOrdenar(db, p, s, pagina))
        Caminar(db, p, s, primera);
}

// In the key's own order, keys without a gap place any page at once: when
// each key value finds one row (the engine seeks it by rowid, one table) and
// the greatest less the least is the count less one, under the count's
// snapshot, the page's key is the least (or the greatest) plus the rows
// before it. A far jump then walks no row before the page.
bool Paginador::BordeSeguido(DB_Dll& db, const PaginaSql& p, int32_t pagina) {
    const OrdenPorClave o = LeerOrdenPorClave(p.orderBy, p.clave);
    if (!o.columna.isEmpty() || version_ < 0) return false;
    if (const QString firma = Firma(p); firma != firmaRowid_) {  // the plan, once a paging
        const QString plan = PlanClave(p);
        firmaRowid_ = firma;
        porRowid_ = PasosDelPlan(db, plan, {""}) == 1 && PasosDelPlan(db, plan, {"INTEGER PRIMARY KEY"}) == 1;
    }
    if (!porRowid_) return false;
    const int64_t menor = Valor(db, SentenciaExtremoClave(p, false));
    const int64_t mayor = Valor(db, SentenciaExtremoClave(p, true));
    if (menor < 0 || mayor < menor || mayor - menor + 1 != total_ || VersionArchivo(db) != version_) return false;
    const int64_t antes = static_cast<int64_t>(pagina - 1) * p.tamanoPagina - 1;  // the last row before the page
    bordes_[Firma(p)][pagina] = QString::number(o.desc ? mayor - antes : menor + antes);
    return true;
}

// Sorted descending on a column: the page's key from the first or the last
// row, found along the index without sorting (SentenciaClaveEnIndice).
bool Paginador::BordeSinOrdenar(DB_Dll& db, const PaginaSql& p, const SaltoBordes& s, int32_t pagina) {
    if (LeerOrdenPorClave(p.orderBy, p.clave).columna.isEmpty()) return false;
    const int64_t clave = Valor(db, SentenciaClaveEnIndice(p, s.atras, s.salto));
    const int64_t antes = clave < 0 ? -1 : Valor(db, SentenciaAntesEnGrupo(p, s.atras, QString::number(clave)));
    const int64_t borde = antes < 0 ? -1 : Valor(db, SentenciaEnGrupo(p, s.atras, QString::number(clave), antes));
    if (borde < 0 || Valor(db, SentenciaVecesClave(p, QString::number(borde))) != 1) return false;
    bordes_[Firma(p)][pagina] = QString::number(borde);
    return true;
}

// The walk to page `pagina` from the nearest page placed before it (page 1
// needs no key) or after it (past the last page: read from the end), and the
// page whose key it finds first.
SaltoBordes Paginador::HaciaPagina(const std::map<int32_t, QString>& bordes, int32_t pagina, int64_t tamano,
                                    int32_t& primera) const {
    const auto despues = bordes.upper_bound(pagina);
    const auto antes = despues == bordes.begin() ? bordes.end() : std::prev(despues);
    const int32_t desdeAntes = antes == bordes.end() ? 1 : antes->first;
    const int32_t desdeDespues = despues == bordes.end() ? ultima_ + 1 : despues->first;
    SaltoBordes s;
    s.atras = desdeDespues - pagina < pagina - desdeAntes;
    s.paginas = s.atras ? desdeDespues - pagina : pagina - desdeAntes;
    s.salto = tamano - 1;
    primera = s.atras ? desdeDespues - 1 : desdeAntes + 1;
    const auto desde = s.atras ? despues : antes;
    if (desde != bordes.end()) s.desde = desde->second;
    else if (s.atras) s.salto = total_ - (static_cast<int64_t>(ultima_) - 1) * tamano;  // the rows of the last page
    return s;
}

bool Paginador::AprenderMas(DB_Dll& db, int64_t filas) {
    const PaginaSql p = Parametros(actual_);
    if (ultima_ > kMaxPaginasAprendidas || !PuedeAprender(db, p)) return false;
    if (VersionArchivo(db) != version_) return false;  // the next page read counts again
    int32_t primera = 2;
    const std::map<int32_t, QString>& bordes = bordes_[Firma(p)];
    while (bordes.count(primera) > 0) ++primera;
    if (primera > ultima_) return false;
    SaltoBordes s;
    s.desde = primera > 2 ? bordes.at(primera - 1) : QString();
    s.salto = p.tamanoPagina - 1;
    s.paginas = static_cast<int32_t>(std::clamp<int64_t>(filas / std::max<int64_t>(p.tamanoPagina, 1), 1, ultima_ - primera + 1));
    return Caminar(db, p, s, primera) == s.paginas && primera + s.paginas <= ultima_;
}

// Runs the walk, the keys from page `primera` on in the direction walked.
// Nothing is learned when the statement fails: those pages are read by position.
int32_t Paginador::Caminar(DB_Dll& db, const PaginaSql& p, const SaltoBordes& s, int32_t primera) {
    int32_t n = 0;
    if (!s.desde.isEmpty() && Valor(db, SentenciaVecesClave(p, s.desde)) != 1) return n;  // a shown page's key
    try {
        vq::Recordset rs;
        rs.Open(db.ConvertirSentencia(SentenciaBordes(p, s), false), db.gCnn, 0, 1, -1);
        for (; rs.State() != 0 && !rs.Eof(); rs.MoveNext(), ++n) {
            const QString borde = rs.Fields()[0].Value().ToString();
            if (!Entero(borde) || rs.Fields()[1].Value().ToLong() != 1) break;  // the pages past it by position
            bordes_[Firma(p)][s.atras ? primera - n : primera + n] = borde;
        }
    } catch (const vq::VbError&) {
        db.gCnn.Errors().Clear();
    }
    return n;
}

// ---- A search read before it is counted.

void Paginador::LeerAntesDeContar(DB_Dll& db, const QString& lista) {
    sentenciaAdelantada_.clear();
    adelantada_ = {};
    if (Contado() || actual_ != 1 || origen_.tamano < 1 || EsProcedimiento(origen_.sql)) return;
    const QString s = SentenciaPaginaCompleta(lista, Parametros(1));
    const int64_t version = VersionArchivo(db);  // before the read, as Contar takes it
    try {
        vq::Recordset rs;
        rs.Open(db.ConvertirSentencia(s), db.gCnn, 0, 1, -1);
        if (rs.State() == 0) return;
        sentenciaAdelantada_ = s;
        adelantada_ = rs;
        if (rs.RecordCount() >= origen_.tamano) {
            // A full page: shown first, the rows counted after it (Recontar,
            // in idle time). Until then the list holds one page more, which
            // a move to it counts at once (Revisar).
            total_ = origen_.tamano + 1;
            ConteoGuardado();
            recontar_ = true;
            return;
        }
        Conteo(rs.RecordCount());
        version_ = version;
        contadaPorPagina_ = true;
    } catch (const vq::VbError&) {
        db.gCnn.Errors().Clear();
    }
}

bool Paginador::Adelantada(const QString& sentencia, vq::Recordset& rs) {
    const bool sirve = !sentenciaAdelantada_.isEmpty() && sentencia == sentenciaAdelantada_;
    if (sirve) rs = adelantada_;
    sentenciaAdelantada_.clear();
    adelantada_ = {};
    return sirve;
}
