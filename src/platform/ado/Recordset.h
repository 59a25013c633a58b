#pragma once
// A result held in memory (client-side cursor): every row is read when it
// opens, so RecordCount is exact and the cursor moves freely both ways.
#include "platform/ado/Field.h"
#include "platform/ado/Tabla.h"

#include <memory>

namespace vq {

class Connection;

class Recordset {
public:
    Recordset() = default;

    // Runs the source on the connection and keeps the rows it returns
    // (Connection::Consultar: on the embedded file one statement that only
    // reads, anything else refused). Already open raises 3705; a closed
    // connection 3709.
    void Open(const QString& source, Connection& connection, long cursorType = -1, long lockType = -1,
              long options = -1);
    void Close();                   // closed raises 3704
    long State() const { return abierto_ ? 1 : 0; }

    // EOF and BOF (the names EOF/BOF are taken by the C library's macro).
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    long RecordCount() const;
    long AbsolutePosition() const;  // 1-based; -1 empty, -2 on BOF, -3 on EOF
    vq::Fields Fields() const;

    long CursorType() const { return cursorType_; }
    void SetCursorType(long v) { cursorType_ = v; }
    long LockType() const { return lockType_; }
    void SetLockType(long v) { lockType_ = v; }

    // An open recordset over rows already read (a connection's result).
    static Recordset Sobre(std::shared_ptr<const Tabla> tabla);

    // For Field: the table and the current row (3704 closed, 3021 no row).
    const Tabla& TablaAbierta() const;
    // The rows themselves, for a reader that keeps them past Close (3704 closed).
    std::shared_ptr<const Tabla> TablaCompartida() const;
    long FilaActual() const;

private:
    void ExigirAbierto() const;
    long Filas() const { return tabla_ ? tabla_->filas : 0; }

    std::shared_ptr<const Tabla> tabla_;
    long pos_ = 0;  // -1 BOF, Filas() EOF
    bool abierto_ = false;
    long cursorType_ = 0;
    long lockType_ = 1;
};

}  // namespace vq
