#pragma once
// One write transaction on the shared connection that never keeps the write
// lock while the operator reads a message: every workstation of the database
// waits for that lock.
//
// The body reads and writes and says how it ended: nothing (commit) or a
// refusal. Whatever the body or the code under it would show while the
// transaction is held (a refusal, a question about an error, the script
// runner's error list) waits until the transaction is rolled back, and is
// shown then; the handler that asked an error question then logs its answer
// in its own log (vq::AvisoDiferido). Answer 4 (Retry) to a question runs the
// whole body again in a new transaction; any other answer (Abort, Ignore)
// abandons it, nothing written.
#include "exits/MensajeOperador.h"
#include "platform/tipos/VbError.h"

#include <functional>
#include <optional>

class DB_Dll;

enum class FinEscritura { Confirmada, Rechazada, Abandonada };

// The body: nullopt commits; a message refuses (rolled back, then shown; an
// empty text abandons without a box). It raises the database's errors.
using CuerpoEscritura = std::function<std::optional<MensajeOperador>()>;
// The operator's answer to an error, asked once the transaction is rolled back.
using DecisionError = std::function<int(const vq::VbError&)>;

// The suite's error question (DecidirError) with the routine's label.
DecisionError DecidirEn(const QString& rutina);

class TransaccionEscritura {
public:
    TransaccionEscritura(DB_Dll& db, DecisionError decidir);

    FinEscritura Ejecutar(const CuerpoEscritura& cuerpo);

    // Told true while the transaction waits for the write lock, false when
    // it has it or gave up (the window shows a wait cursor).
    std::function<void(bool)> esperando;

private:
    void Iniciar();
    void Deshacer();

    DB_Dll& db_;
    DecisionError decidir_;
};
