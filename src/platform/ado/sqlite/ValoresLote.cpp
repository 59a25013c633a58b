#include "platform/ado/sqlite/ValoresLote.h"

#include <sqlite3.h>

namespace vq::sqlite {

namespace {

const QString kFilas = QStringLiteral("@@ROWCOUNT");
const QString kIdentidad = QStringLiteral("@@IDENTITY");
const QString kIdentidadLote = QStringLiteral("SCOPE_IDENTITY");

Parametro Entero(qint64 n) {
    Parametro p;
    p.tipo = Parametro::Entero;
    p.entero = n;
    return p;
}

}  // namespace

void ValoresLote::Empezar() {
    for (auto it = valores_.begin(); it != valores_.end();)
        it = it.key() == kFilas || it.key() == kIdentidad ? std::next(it) : valores_.erase(it);
}

const Parametro& ValoresLote::Valor(const Parametro& p) const {
    static const Parametro nulo = [] {
        Parametro n;
        n.tipo = Parametro::Nulo;
        return n;
    }();
    if (p.variable.isEmpty()) return p;
    const auto it = valores_.constFind(p.variable);
    return it == valores_.cend() ? nulo : *it;
}

void ValoresLote::Asignar(sqlite3_stmt* st, const std::vector<QString>& variables) {
    for (int i = 0; i < static_cast<int>(variables.size()) && i < sqlite3_column_count(st); ++i) {
        Parametro v;
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: v = Entero(sqlite3_column_int64(st, i)); break;
        case SQLITE_FLOAT:
            v.tipo = Parametro::Real;
            v.real = sqlite3_column_double(st, i);
            break;
        case SQLITE_NULL: v.tipo = Parametro::Nulo; break;
        default:
            v.tipo = Parametro::Texto;
            v.texto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                        sqlite3_column_bytes(st, i));
        }
        valores_.insert(variables[static_cast<size_t>(i)], v);
    }
}

void ValoresLote::Filas(qint64 n) { valores_.insert(kFilas, Entero(n)); }

void ValoresLote::Identidad(std::optional<qint64> id) {
    Parametro v = Entero(id.value_or(0));
    if (!id) v.tipo = Parametro::Nulo;
    valores_.insert(kIdentidad, v);
    valores_.insert(kIdentidadLote, v);
}

}  // namespace vq::sqlite
