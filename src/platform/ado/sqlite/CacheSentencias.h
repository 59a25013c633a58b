#pragma once
// The translations of the texts a connection ran lately, and the prepared
// statements of one connection, by their SQLite text. A text is
// prepared once and reused (reset, bindings cleared) while it stays among the
// most recently used; the others are finalized, and all of them when the
// cache goes (before the connection closes). Only single data statements
// (SELECT, INSERT, UPDATE, DELETE, REPLACE, WITH) of up to 32 KB are kept: a
// schema change makes the engine prepare a kept statement again by itself.
#include "platform/ado/sqlite/Traductor.h"

#include <QByteArray>
#include <QHash>

#include <list>

struct sqlite3;
struct sqlite3_stmt;

namespace vq::sqlite {

// T-SQL text to its translation, for the most recent texts: the program sends
// the same look-ups again and again. A text whose every literal became a
// bound value (a save's INSERTs) is kept by its form, the text with its
// literals blanked out: the next text of that form takes the translation and
// only reads its own values.
class CacheTraducciones {
public:
    explicit CacheTraducciones(size_t limite = 256) : limite_(limite) {}
    // The translation of the text (Traducir raises for a text it refuses;
    // nothing is kept then).
    std::vector<SentenciaTraducida> Traducir(const QString& tsql);
    // The file's date columns and declared tables, for the translations
    // from now on.
    void Esquema(QSet<QString> columnasFecha, TablasDeclaradas tablas);

private:
    using Lista = std::list<std::pair<QString, std::vector<SentenciaTraducida>>>;
    const std::vector<SentenciaTraducida>* Buscar(const QString& clave);
    void Guardar(const QString& clave, const std::vector<SentenciaTraducida>& t);
    size_t limite_;
    QSet<QString> columnasFecha_;
    TablasDeclaradas tablas_;
    Lista uso_;  // most recent first
    QHash<QString, Lista::iterator> indice_;
};

class CacheSentencias {
public:
    explicit CacheSentencias(sqlite3* db, size_t limite = 256) : db_(db), limite_(limite) {}
    ~CacheSentencias();
    CacheSentencias(const CacheSentencias&) = delete;
    CacheSentencias& operator=(const CacheSentencias&) = delete;

    // The kept statement for the text, ready to bind and step; nullptr when
    // the text is not one to keep (the caller prepares it as usual). Raises
    // FalloProveedor when the text does not prepare.
    sqlite3_stmt* Obtener(const QByteArray& sql);

    // Finalizes every kept statement.
    void Vaciar();

private:
    using Lista = std::list<std::pair<QByteArray, sqlite3_stmt*>>;
    sqlite3* db_;
    size_t limite_;
    Lista uso_;  // most recent first
    QHash<QByteArray, Lista::iterator> indice_;
};

// Resets a statement when it goes out of scope, so that a read never keeps
// its snapshot (nor a failed write its lock) past the call.
class Reinicio {
public:
    explicit Reinicio(sqlite3_stmt* st) : st_(st) {}
    ~Reinicio();
    Reinicio(const Reinicio&) = delete;
    Reinicio& operator=(const Reinicio&) = delete;

private:
    sqlite3_stmt* st_;
};

}  // namespace vq::sqlite
