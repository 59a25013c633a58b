#pragma once
// The values of a batch's variables while it runs (traductor/Lote.h), and
// the connection's @@ROWCOUNT and @@IDENTITY, which outlive a batch as on
// the server; SCOPE_IDENTITY() is the batch's own.
#include "platform/ado/sqlite/Traductor.h"

#include <QHash>

#include <optional>

struct sqlite3_stmt;

namespace vq::sqlite {

class ValoresLote {
public:
    ValoresLote() { Filas(0); }
    // A new batch: its variables and SCOPE_IDENTITY() are NULL.
    void Empezar();
    // The value to bind for a parameter: a variable's now, else the literal's.
    const Parametro& Valor(const Parametro& p) const;
    // A row of an assignment: its column i sets variables[i].
    void Asignar(sqlite3_stmt* st, const std::vector<QString>& variables);
    // The rows the last statement affected or returned (@@ROWCOUNT).
    void Filas(qint64 n);
    // The number an INSERT gave its last row (@@IDENTITY, SCOPE_IDENTITY());
    // none after an INSERT into a table without identity.
    void Identidad(std::optional<qint64> id);

private:
    QHash<QString, Parametro> valores_;
};

}  // namespace vq::sqlite
