#pragma once
// The translator's passes over one statement; Traducir (Traductor.cpp) runs
// them in its own order, which matters (see there).
#include "platform/ado/sqlite/Traductor.h"
#include "platform/ado/sqlite/traductor/SentenciaTsql.h"

#include <optional>

namespace vq::sqlite::tsql {

// The statement's class; false for a statement that is dropped.
bool Clasificar(Sentencia& st, ClaseSentencia& clase);
// Refuses by name whatever the engine would not read with the server's meaning.
void RevisarAdmitidos(Sentencia& st);
// A COLLATE clause naming one of the server's case-insensitive,
// accent-sensitive collations is the text rule: its words are taken out of
// the statement's tokens; any other collation is refused by its name.
void QuitarIntercalaciones(std::vector<Token>& tokens);
// Refuses a text literal where the server reads a name, and SELECT ... INTO
// anywhere but where the server reads it (its errors 102 and 156).
void RevisarLugares(Sentencia& st);
// The first S position of the dotted name that ends at k (dbo.T).
int InicioNombre(Sentencia& st, int k);
// The clause word (SELECT, FROM, JOIN, ON, WHERE, SET, ...) nearest before S
// position k at k's own level; -1 when the group k stands in opens first.
// `coma` is set when a "," stood between.
int ClausulaDe(Sentencia& st, int k, bool& coma);
// Whether the tokens right before S position k are a table source: a name
// after FROM, JOIN, a FROM list's ",", UPDATE, INTO or DELETE, or its alias.
bool TrasTabla(Sentencia& st, int k);
// A column that is neither grouped nor aggregated in a query with GROUP BY:
// the server's 8120 (select list) and 8127 (ORDER BY).
void RevisarAgrupacion(Sentencia& st, const Contexto& cx);
void QuitarParentesisExteriores(Sentencia& st);
void QuitarPistasYDbo(Sentencia& st);
// Whether the group between the parentheses at S positions a and c holds table hints only.
bool SoloPistas(Sentencia& st, int a, int c);
void TraducirAlias(Sentencia& st);
void TraducirComparaciones(Sentencia& st, const Contexto& cx);
void TraducirFuncionesTexto(Sentencia& st, const Contexto& cx);
void TraducirSumas(Sentencia& st, const Contexto& cx);
void TraducirDivisiones(Sentencia& st, const Contexto& cx);
void TraducirFunciones(Sentencia& st, const Contexto& cx);
void TraducirTop(Sentencia& st);
// The LIMIT of a TOP n PERCENT or TOP (n) WITH TIES; after every other pass.
void EscribirTopContado(Sentencia& st);
void TraducirDelete(Sentencia& st);
// INSERT T ... -> INSERT INTO T ...
void TraducirInsertSinInto(Sentencia& st);
// TRUNCATE TABLE T: its rows deleted and its identity numbered from 1 again;
// the server's 4712 when a foreign key references it.
void TraducirTruncate(Sentencia& st, const Contexto& cx);
// The server's UPDATE ... FROM, DELETE ... FROM ... JOIN and DELETE TOP (n),
// each target row written once (PasoEscriturasConJoin).
void TraducirEscriturasConJoin(Sentencia& st);
// x = ANY|SOME (subquery) -> x IN (...); x <> ALL (...) -> x NOT IN (...);
// another comparison with ANY, SOME or ALL refused by its name.
void TraducirCuantificadas(Sentencia& st);
void CitarTemporales(Sentencia& st);
void TraducirSelectInto(Sentencia& st);
// CREATE TABLE with IDENTITY columns (the table joins `tablas` for the rest
// of the batch); ultimaInsercion keeps the table of the batch's last INSERT.
void TraducirIdentidad(Sentencia& st, TablasDeclaradas& tablas, std::optional<QString>& ultimaInsercion);
// ALTER TABLE T ADD c INT IDENTITY: the backend's step that adds it (false
// for any other statement).
bool AgregarIdentidad(Sentencia& st, TablasDeclaradas& tablas, SentenciaTraducida& out);
// What an INSERT or UPDATE writes into an integer or date column: the call
// around S positions desde..hasta, read before the other passes edit the
// statement and written by AplicarConversiones after them.
struct Conversion {
    int desde, hasta;
    QString abre, cierra;
    // Only where no other pass opened a call at `desde`: a step of a chain
    // whose operators became calls has no place of its own there.
    bool siLibre = false;
};
std::vector<Conversion> ConversionesAlEscribir(Sentencia& st, const TablasDeclaradas& tablas);
void AplicarConversiones(Sentencia& st, const std::vector<Conversion>& conversiones);
// Where the server's types give another answer than the engine's: whole
// numbers checked against their range, the values of CASE, COALESCE and
// ISNULL converted to the type that wins, binary literals as bytes. Read
// before the other passes; applied before the aliases are written.
std::vector<Conversion> TiposDelServidor(Sentencia& st, const Contexto& cx);
// Sorts, groupings, duplicates and MIN/MAX of texts under the text rule;
// after every other pass, around what they wrote.
void OrdenarTextos(Sentencia& st, const Contexto& cx);
// A UNION's duplicates under the text rule; after the texts of every other
// pass are written (it copies its first branch).
void AgruparUniones(Sentencia& st, const Contexto& cx);
// While the columns (S a..b each, read from tables the file declares) hold
// ASCII texts with no blank at the end, NOCASE orders them as the rule does:
// the check of it (a scan) joins the statement's guards of its faster text;
// false, and nothing added, when a column cannot be told.
bool GuardarOrdenLlano(Sentencia& st, const Contexto& cx, const std::vector<std::pair<int, int>>& columnas);
// In the faster text, the rule's collation `regla` written at S position k
// (in its despues, or in its antes) is NOCASE.
void RapidaNocase(Sentencia& st, int k, bool despues, const QString& regla);
// Wraps the column a..b in the text rule's fold (engine functions only).
void Plegada(Sentencia& st, int a, int b);
// INSERT ... VALUES: lone literals become "?" with their values kept.
void Parametrizar(Sentencia& st, std::vector<Parametro>& parametros);

}  // namespace vq::sqlite::tsql
