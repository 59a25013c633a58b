#include "platform/ado/sqlite/CacheSentencias.h"

#include "platform/ado/sqlite/ErroresSqlite.h"

#include <sqlite3.h>

#include <cctype>

namespace vq::sqlite {

namespace {

bool SeGuarda(const QByteArray& sql) {
    qsizetype i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    const QByteArray palabra = sql.mid(i, 7).toUpper();
    for (const char* p : {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"})
        if (palabra.startsWith(p)) return true;
    return false;
}

// Longer texts (a script loading many rows) are translated and prepared each
// time: kept, they would hold memory for a text that does not come back.
constexpr qsizetype kLargoMaximo = 32 * 1024;

constexpr QChar kMarcaTexto = QChar(0x1);
constexpr QChar kMarcaNumero = QChar(0x2);

bool InicioPalabra(QChar c) { return c.isLetter() || c == u'_' || c == u'#'; }
bool SiguePalabra(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@'; }

// The text with each quoted literal and number replaced by a mark, and the
// literals as written, read the way Tokenizador.cpp reads them; false for a
// text it would refuse (or that holds a mark already).
bool Forma(const QString& s, QString& forma, std::vector<QString>& literales) {
    const qsizetype n = s.size();
    forma.reserve(n);
    qsizetype i = 0, copiado = 0;
    auto cerrar = [&](qsizetype& j, QChar q) {  // j on the opening quote; false when never closed
        for (++j; j < n; ++j)
            if (s[j] == q) {
                if (j + 1 < n && s[j + 1] == q) ++j;
                else return ++j, true;
            }
        return false;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar c1 = i + 1 < n ? s[i + 1] : QChar();
        if (c.unicode() < 3) return false;  // NUL or a mark
        if (c == u'-' && c1 == u'-') {
            while (i < n && s[i] != u'\r' && s[i] != u'\n') ++i;
        } else if (c == u'/' && c1 == u'*') {
            const qsizetype fin = s.indexOf(QLatin1String("*/"), i + 2);
            if (fin < 0) return false;
            i = fin + 2;
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && c1 == u'\'')) {
            const qsizetype desde = c == u'\'' ? i : i + 1;
            qsizetype j = desde;
            if (!cerrar(j, u'\'')) return false;
            forma += QStringView(s).mid(copiado, desde - copiado);
            forma += kMarcaTexto;
            literales.push_back(s.mid(desde, j - desde));
            i = copiado = j;
        } else if (c == u'"' || c == u'[') {
            if (!cerrar(i, c == u'[' ? QChar(u']') : c)) return false;
        } else if (c.isDigit() || (c == u'.' && c1.isDigit())) {
            const qsizetype desde = i;
            while (i < n && (s[i].isLetterOrNumber() || s[i] == u'.' ||
                             ((s[i] == u'+' || s[i] == u'-') && (s[i - 1] == u'e' || s[i - 1] == u'E'))))
                ++i;
            forma += QStringView(s).mid(copiado, desde - copiado);
            forma += kMarcaNumero;
            literales.push_back(s.mid(desde, i - desde));
            copiado = i;
        } else if (InicioPalabra(c)) {
            while (i < n && SiguePalabra(s[i])) ++i;
        } else if (c == u'@' || c == u'?' || ((c == u':' || c == u'$') && InicioPalabra(c1))) {
            ++i;
            while (i < n && SiguePalabra(s[i])) ++i;
        } else {
            ++i;
        }
    }
    forma += QStringView(s).mid(copiado);
    return true;
}

// The translation of a text of the same form, with this text's values.
bool ConValores(std::vector<SentenciaTraducida>& t, const std::vector<QString>& literales) {
    size_t k = 0;
    for (SentenciaTraducida& s : t)
        for (Parametro& p : s.parametros) {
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

void CacheTraducciones::ColumnasFecha(QSet<QString> nombres) {
    columnasFecha_ = std::move(nombres);
    uso_.clear();
    indice_.clear();
}

std::vector<SentenciaTraducida> CacheTraducciones::Traducir(const QString& tsql) {
    if (tsql.size() > kLargoMaximo) return sqlite::Traducir(tsql, columnasFecha_);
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
    std::vector<SentenciaTraducida> r = sqlite::Traducir(tsql, columnasFecha_);
    size_t parametros = 0;
    for (const SentenciaTraducida& s : r) parametros += s.parametros.size();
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
