#pragma once
// A batch with local variables and simple control flow, read into steps the
// backend runs in order: statements, assignments, IF conditions and jumps.
// A variable lives for the batch (a GO ends it), typed as declared; every use
// is CAST(?n AS its type), its value bound when the statement runs, never
// written into the text. A batch without variables or control flow is split
// as always (DividirSentencias).
#include "platform/ado/sqlite/traductor/SentenciaTsql.h"

#include <optional>

namespace vq::sqlite::tsql {

struct PasoLote {
    // Sql: a statement as written (Clasificar reads it); Asignar: a SELECT
    // whose last row sets `asignadas`; Condicion: SELECT CASE WHEN ... THEN 1
    // ELSE 0 END; Saltar: no tokens.
    ClaseSentencia clase = ClaseSentencia::Sql;
    std::vector<Token> tokens;
    std::vector<QString> asignadas;
    std::vector<Parametro> parametros;  // the variables its CAST(?n ...) stand for, by n
    int salto = -1;                     // Condicion (when false), Saltar: the index of the step that runs next
    QString escrito;  // the statement as written when its tokens are not: a refusal quotes it
};

// The batch's steps; raises the server's 134, 137 and 141 and refuses WHILE by name.
std::vector<PasoLote> PasosLote(std::vector<Token> tokens);

// The refusal `f` quoting `escrito` in place of the statement it quotes
// (one whose variables were rewritten); `f` itself when it quotes none.
[[noreturn]] void ComoEscrito(const FalloProveedor& f, const QString& escrito);

// Whether the statement is an INSERT, and whether its table (the batch's
// last INSERT's) numbers its rows.
SentenciaTraducida::Insercion Insercion(Sentencia& st, const TablasDeclaradas& tablas,
                                        const std::optional<QString>& tabla);

}  // namespace vq::sqlite::tsql
