#pragma once
// The translator's passes over one statement, in the order Traducir runs them.
#include "platform/ado/sqlite/Traductor.h"
#include "platform/ado/sqlite/traductor/SentenciaTsql.h"

namespace vq::sqlite::tsql {

// The statement's class; false for a statement that is dropped.
bool Clasificar(Sentencia& st, ClaseSentencia& clase);
// Refuses by name whatever the engine would not read with the server's meaning.
void RevisarAdmitidos(Sentencia& st);
void QuitarParentesisExteriores(Sentencia& st);
void QuitarPistasYDbo(Sentencia& st);
// Whether the group between the parentheses at S positions a and c holds table hints only.
bool SoloPistas(Sentencia& st, int a, int c);
void TraducirAlias(Sentencia& st);
void TraducirComparaciones(Sentencia& st, const Contexto& cx);
void TraducirFuncionesTexto(Sentencia& st);
void TraducirSumas(Sentencia& st, const Contexto& cx);
void TraducirFunciones(Sentencia& st, const Contexto& cx);
void TraducirTop(Sentencia& st);
void TraducirDelete(Sentencia& st);
void CitarTemporales(Sentencia& st);
void TraducirSelectInto(Sentencia& st);
// INSERT ... VALUES: lone literals become "?" with their values kept.
void Parametrizar(Sentencia& st, std::vector<Parametro>& parametros);

}  // namespace vq::sqlite::tsql
