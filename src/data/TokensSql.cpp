#include "data/TokensSql.h"

#include "platform/ado/Error.h"

namespace tokenssql {

namespace {

constexpr QChar kOculto(0x0001);

bool Significativo(const Lexema& l) { return l.tipo != TipoToken::Espacio && l.tipo != TipoToken::Comentario; }

}  // namespace

namespace {

// Appends what it reads, so a caller that stops at a fault keeps what came before.
void Leer(const QString& sql, std::vector<Lexema>& r) {
    vq::sqlite::LectorTsql lector(sql);
    for (Lexema l; lector.Leer(l);) r.push_back(l);
}

}  // namespace

std::vector<Lexema> Lexemas(const QString& sql) {
    std::vector<Lexema> r;
    Leer(sql, r);
    return r;
}

std::vector<Lexema> LexemasLeibles(const QString& sql, bool& leido) {
    std::vector<Lexema> r;
    leido = true;
    try {
        Leer(sql, r);
    } catch (const vq::FalloProveedor&) {
        leido = false;
    }
    return r;
}

QStringView Texto(const QString& sql, const Lexema& l) { return QStringView(sql).mid(l.inicio, l.fin - l.inicio); }

bool EsPalabra(const QString& sql, const Lexema& l, const char* palabra) {
    return l.tipo == TipoToken::Palabra && Texto(sql, l).compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

bool PuedeContener(QStringView texto, QLatin1StringView ascii) {
    const auto minuscula = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const auto casa = [&](char16_t c, char a) { return c >= 0x80 || minuscula(c) == minuscula(char16_t(a)); };
    for (qsizetype i = 0; i + ascii.size() <= texto.size(); ++i) {
        qsizetype k = 0;
        while (k < ascii.size() && casa(texto[i + k].unicode(), ascii[k].toLatin1())) ++k;
        if (k == ascii.size()) return true;
    }
    return false;
}

bool ContienePalabras(const QString& sql, std::initializer_list<const char*> palabras) {
    // A word missing from the text is missing from its code: the text is not read.
    for (const char* p : palabras)
        if (!PuedeContener(sql, QLatin1StringView(p))) return false;
    bool leido = true;
    std::vector<Lexema> codigo;
    for (const Lexema& l : LexemasLeibles(sql, leido))
        if (Significativo(l)) codigo.push_back(l);
    const size_t n = palabras.size();
    for (size_t i = 0; n > 0 && i + n <= codigo.size(); ++i) {
        size_t k = 0;
        for (const char* p : palabras) {
            if (!EsPalabra(sql, codigo[i + k], p)) break;
            ++k;
        }
        if (k == n) return true;
    }
    return false;
}

QString Mascara(const QString& sql) {
    bool leido = true;
    const std::vector<Lexema> lexemas = LexemasLeibles(sql, leido);
    QString m = sql;
    auto ocultar = [&m](qsizetype desde, qsizetype hasta) {
        for (qsizetype i = desde; i < hasta; ++i) m[i] = kOculto;
    };
    for (const Lexema& l : lexemas) {
        if (l.tipo == TipoToken::Comentario) ocultar(l.inicio, l.fin);
        else if (l.tipo == TipoToken::Texto || l.tipo == TipoToken::Citado) ocultar(l.desde + 1, l.fin - 1);
    }
    if (!leido) ocultar(lexemas.empty() ? 0 : lexemas.back().fin, m.size());
    return m;
}

QString ReemplazarEnCodigo(const QString& sql, const QString& buscar, const QString& por) {
    if (buscar.isEmpty()) return sql;
    const QString mascara = Mascara(sql);
    std::vector<Edicion> ediciones;
    for (qsizetype p = mascara.indexOf(buscar, 0, Qt::CaseInsensitive); p >= 0;
         p = mascara.indexOf(buscar, p + buscar.size(), Qt::CaseInsensitive))
        ediciones.push_back({p, p + buscar.size(), por});
    return Editar(sql, ediciones);
}

QString Editar(const QString& sql, const std::vector<Edicion>& ediciones) {
    if (ediciones.empty()) return sql;
    QString r;
    r.reserve(sql.size());
    qsizetype desde = 0;
    for (const Edicion& e : ediciones) {
        r += QStringView(sql).mid(desde, e.desde - desde);
        r += e.por;
        desde = e.hasta;
    }
    r += QStringView(sql).mid(desde);
    return r;
}

}  // namespace tokenssql
