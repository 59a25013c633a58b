#include "platform/ado/sqlite/CacheSentencias.h"

#include "platform/ado/sqlite/ErroresSqlite.h"
#include "platform/ado/sqlite/Tokenizador.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

namespace vq::sqlite {

namespace {

bool SeGuarda(const QByteArray& sql) {
    qsizetype i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    const QByteArray palabra = sql.mid(i, 7).toUpper();
    for (const char* p : {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"})
        if (palabra.startsWith(p)) return true;
    // The grid asks for the file's change counter before every page.
    return sql.trimmed().compare("PRAGMA data_version", Qt::CaseInsensitive) == 0;
}

// Longer texts (a script loading many rows) are translated and prepared each
// time: kept, they would hold memory for a text that does not come back.
constexpr qsizetype kLargoMaximo = 32 * 1024;

constexpr QChar kMarcaTexto = QChar(0x1);
constexpr QChar kMarcaNumero = QChar(0x2);

// The text with each quoted literal and number replaced by a mark, and the
// literals as written; false for a text that holds a mark already. A text
// the translator refuses raises here as it would there.
bool Forma(const QString& s, QString& forma, std::vector<QString>& literales) {
    forma.reserve(s.size());
    qsizetype copiado = 0;
    LectorTsql lector(s);
    for (Lexema l; lector.Leer(l);) {
        if (l.tipo == TipoToken::Simbolo && s[l.inicio].unicode() < 3) return false;
        if (l.tipo != TipoToken::Texto && l.tipo != TipoToken::Numero) continue;
        forma += QStringView(s).mid(copiado, l.desde - copiado);
        forma += l.tipo == TipoToken::Texto ? kMarcaTexto : kMarcaNumero;
        literales.push_back(s.mid(l.desde, l.fin - l.desde));
        copiado = l.fin;
    }
    forma += QStringView(s).mid(copiado);
    return true;
}

// The translation of a text of the same form, with this text's values.
bool ConValores(std::vector<SentenciaTraducida>& t, const std::vector<QString>& literales) {
    size_t k = 0;
    for (SentenciaTraducida& s : t)
        for (Parametro& p : s.parametros) {
            if (!p.variable.isEmpty()) continue;  // bound when it runs
            if (k >= literales.size() || !LeerParametro(literales[k++], p.negativo, p)) return false;
        }
    return k == literales.size();
}

bool SoloBlancos(const char* p) {
    for (; *p; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') return false;
    return true;
}

}  // namespace

const std::vector<SentenciaTraducida>* CacheTraducciones::Buscar(const QString& clave) {
    auto it = indice_.find(clave);
    if (it == indice_.end()) return nullptr;
    uso_.splice(uso_.begin(), uso_, it.value());
    return &it.value()->second;
}

void CacheTraducciones::Guardar(const QString& clave, const std::vector<SentenciaTraducida>& t) {
    if (indice_.contains(clave)) return;
    uso_.emplace_front(clave, t);
    indice_[clave] = uso_.begin();
    if (uso_.size() > limite_) {
        indice_.remove(uso_.back().first);
        uso_.pop_back();
    }
}

void CacheTraducciones::Esquema(QSet<QString> columnasFecha, TablasDeclaradas tablas) {
    columnasFecha_ = std::move(columnasFecha);
    tablas_ = std::move(tablas);
    uso_.clear();
    indice_.clear();
}

std::vector<SentenciaTraducida> CacheTraducciones::Traducir(const QString& tsql) {
    if (tsql.size() > kLargoMaximo) return sqlite::Traducir(tsql, columnasFecha_, tablas_);
    if (const auto* t = Buscar(tsql)) return *t;
    QString forma;
    std::vector<QString> literales;
    const bool conForma = Forma(tsql, forma, literales) && !literales.empty();
    if (conForma) {
        if (const auto* t = Buscar(forma)) {
            std::vector<SentenciaTraducida> r = *t;
            if (ConValores(r, literales)) return r;
        }
    }
    std::vector<SentenciaTraducida> r = sqlite::Traducir(tsql, columnasFecha_, tablas_);
    size_t parametros = 0;
    for (const SentenciaTraducida& s : r)
        parametros += std::count_if(s.parametros.begin(), s.parametros.end(),
                                    [](const Parametro& p) { return p.variable.isEmpty(); });
    if (conForma && parametros == literales.size()) Guardar(forma, r);
    else Guardar(tsql, r);
    return r;
}

CacheSentencias::~CacheSentencias() { Vaciar(); }

void CacheSentencias::Vaciar() {
    for (auto& [sql, st] : uso_) sqlite3_finalize(st);
    uso_.clear();
    indice_.clear();
}

sqlite3_stmt* CacheSentencias::Obtener(const QByteArray& sql) {
    if (auto it = indice_.find(sql); it != indice_.end()) {
        uso_.splice(uso_.begin(), uso_, it.value());
        sqlite3_stmt* st = it.value()->second;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return st;
    }
    if (sql.size() > kLargoMaximo || !SeGuarda(sql)) return nullptr;
    sqlite3_stmt* st = nullptr;
    const char* resto = nullptr;
    if (sqlite3_prepare_v3(db_, sql.constData(), static_cast<int>(sql.size()) + 1, SQLITE_PREPARE_PERSISTENT, &st,
                           &resto) != SQLITE_OK)
        throw FalloSqlite(db_);
    if (!st || !SoloBlancos(resto)) {  // more than one statement: not kept
        sqlite3_finalize(st);
        return nullptr;
    }
    uso_.emplace_front(sql, st);
    indice_[sql] = uso_.begin();
    if (uso_.size() > limite_) {
        sqlite3_finalize(uso_.back().second);
        indice_.remove(uso_.back().first);
        uso_.pop_back();
    }
    return st;
}

Reinicio::~Reinicio() {
    if (st_) sqlite3_reset(st_);
}

}  // namespace vq::sqlite
