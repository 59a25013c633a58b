#pragma once
// A database connection in the manner of ADO: Open/Close, Execute of
// statement texts (several statements separated by line breaks or ";"),
// transactions, schema rowsets and the provider's error list. Every failure
// of the provider fills Errors() and raises a VbError whose Number is the
// OLE DB result; the connection's own misuse raises 3704/3705/3709 with an
// empty error list.
#include "platform/ado/Backend.h"
#include "platform/ado/Error.h"
#include "platform/ado/Recordset.h"

#include <memory>
#include <vector>

namespace vq {

namespace esquema {
constexpr long kColumnas = 4;   // adSchemaColumns
constexpr long kTablas = 20;    // adSchemaTables
}  // namespace esquema

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // An empty text opens the ConnectionString set before.
    void Open(const QString& connString = {}, const QString& user = {}, const QString& password = {},
              long options = -1);
    void Close();
    long State() const { return backend_ ? 1 : 0; }

    // Runs the text; the recordset holds the rows of its last statement that
    // returned rows (closed when none did).
    Recordset Execute(const QString& text, long* recordsAffected = nullptr, long options = -1);
    // Runs a recordset's source. On the embedded file it must be one
    // statement that only reads (anything else is refused and nothing runs);
    // a server gets the text as given.
    Recordset Consultar(const QString& text);

    vq::Errors& Errors() { return errores_; }
    const vq::Errors& Errors() const { return errores_; }

    const QString& ConnectionString() const { return cadena_; }  // exactly as given to Open
    void SetConnectionString(const QString& s);                 // open raises 3705
    long CommandTimeout() const { return tiempoEspera_; }
    void SetCommandTimeout(long segundos);
    long IsolationLevel() const { return aislamiento_; }
    void SetIsolationLevel(long nivel) { aislamiento_ = nivel; }
    const QString& DefaultDatabase() const { return baseDefecto_; }
    void SetDefaultDatabase(const QString& nombre);  // the embedded engine keeps the name only
    long CursorLocation() const { return ubicacionCursor_; }
    void SetCursorLocation(long v) { ubicacionCursor_ = v; }

    long BeginTrans();  // the nesting level
    void CommitTrans();
    void RollbackTrans();

    // Tables (20: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE "TABLE"/"VIEW")
    // and columns (4: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME,
    // ORDINAL_POSITION, COLUMN_HASDEFAULT, COLUMN_DEFAULT, IS_NULLABLE, DATA_TYPE,
    // CHARACTER_MAXIMUM_LENGTH). Restrictions in ADO order: catalog, schema,
    // table, then table type or column name; Empty or blank means none.
    Recordset OpenSchema(long kind, const std::vector<Variant>& restrictions = {});

    int64_t UltimoIdInsertado();  // the id of the last row this connection inserted
    // A write now would wait long for the check of the file (Backend.h); false when closed.
    bool EscrituraEsperaria() const { return backend_ && backend_->EscrituraEsperaria(); }
    // Raises when the file open is no longer the one at its path (Backend.h);
    // the error list is touched only then.
    void ComprobarArchivo();

private:
    Backend& Usable();  // 3709 when closed; the lost link's error when lost
    template <class F> auto Llamar(F&& f) -> decltype(f());
    [[noreturn]] void Lanzar(const FalloProveedor& f);
    std::unique_ptr<Backend> AbrirBackend(const DestinoConexion& d);

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Backend> suspendido_;  // closed, kept for an Open of the same destination
    bool perdida_ = false;
    vq::Errors errores_;
    QString cadena_;
    QString catalogo_;
    QString baseDefecto_;
    long tiempoEspera_ = 30;
    bool tiempoFijado_ = false;  // until the program sets it, the engine waits its own default
    long aislamiento_ = 4096;  // read committed
    long ubicacionCursor_ = 2;
};

}  // namespace vq
