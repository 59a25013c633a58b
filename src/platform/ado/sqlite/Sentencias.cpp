#include "platform/ado/sqlite/Sentencias.h"

namespace vq::sqlite {

namespace {

bool EnLista(const Token* t, std::initializer_list<const char*> palabras) {
    if (!t) return false;
    for (const char* p : palabras)
        if (t->Es(p) || (t->tipo == TipoToken::Simbolo && t->texto == QLatin1String(p))) return true;
    return false;
}

// State of the statement being gathered.
struct Actual {
    std::vector<Token> tokens;
    const Token* primero = nullptr;
    const Token* previo = nullptr;
    int profundidad = 0;
    bool insertSinFuente = false;
    enum { Nada, Cabecera, Cuerpo } disparador = Nada;
    int bloques = 0;

    void Agregar(const Token& t) {
        tokens.push_back(t);
        if (!t.Significativo()) return;
        if (!primero) {
            primero = &t;
            insertSinFuente = t.Es("INSERT");
        }
        if (t.EsSimbolo("(")) ++profundidad;
        if (t.EsSimbolo(")") && profundidad > 0) --profundidad;
        if (profundidad == 0 && EnLista(&t, {"VALUES", "SELECT", "DEFAULT"})) insertSinFuente = false;
        if (primero->Es("CREATE") && disparador == Nada && t.Es("TRIGGER")) disparador = Cabecera;
        else if (disparador == Cabecera && t.Es("BEGIN")) disparador = Cuerpo, bloques = 1;
        else if (disparador == Cuerpo && (t.Es("BEGIN") || t.Es("CASE"))) ++bloques;
        else if (disparador == Cuerpo && t.Es("END") && --bloques == 0) disparador = Nada;
        previo = &t;
    }
};

const char* const kOpcionesSesion[] = {"NOCOUNT", "XACT_ABORT", "TRANSACTION", "ANSI_NULLS", "ANSI_WARNINGS",
                                       "ANSI_PADDING", "QUOTED_IDENTIFIER", "DATEFORMAT", "LANGUAGE", "ARITHABORT",
                                       "ROWCOUNT", "LOCK_TIMEOUT", "IDENTITY_INSERT", "CONCAT_NULL_YIELDS_NULL",
                                       "DEADLOCK_PRIORITY", "IMPLICIT_TRANSACTIONS", "NUMERIC_ROUNDABORT"};

// Whether the word that opens a new line starts a new statement.
bool EmpiezaSentencia(const Actual& a, const Token& t, const Token* siguiente) {
    const Token* prev = a.previo;
    if (a.disparador != Actual::Nada) return false;  // a trigger's header runs into its body
    if (EnLista(&t, {"CREATE", "DROP", "ALTER", "TRUNCATE", "DECLARE", "EXEC", "EXECUTE", "PRINT", "IF", "USE",
                     "GRANT", "GO", "BEGIN", "WHILE", "RAISERROR"}))
        return true;
    if (EnLista(&t, {"COMMIT", "ROLLBACK"})) return !EnLista(prev, {"CONFLICT", "OR"});
    if (EnLista(&t, {"INSERT", "UPDATE", "DELETE"}))
        return a.primero->Es("SET") || !EnLista(prev, {"ON", "OF", "FOR", "THEN", "AFTER", "BEFORE", "INSTEAD", ",", "OR"});
    if (t.Es("SELECT")) {
        if (EnLista(prev, {"UNION", "ALL", "EXCEPT", "INTERSECT", "AS", "(", "DISTINCT"})) return false;
        if (a.insertSinFuente) return false;
        if (a.primero->Es("WITH") && prev->EsSimbolo(")")) return false;
        return true;
    }
    if (t.Es("SET")) {
        if (EnLista(prev, {"DELETE", "UPDATE"})) return false;
        if (!a.primero->Es("UPDATE")) return true;
        for (const char* o : kOpcionesSesion)
            if (siguiente && siguiente->Es(o)) return true;
        return false;
    }
    return false;
}

}  // namespace

std::vector<std::vector<Token>> DividirSentencias(const std::vector<Token>& tokens) {
    std::vector<std::vector<Token>> r;
    Actual a;
    a.tokens.reserve(tokens.size());
    bool salto = false;
    auto cerrar = [&] {
        if (a.primero) r.push_back(std::move(a.tokens));
        a = Actual();
        salto = false;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (!t.Significativo()) {
            salto |= t.salto;
            if (a.primero) a.tokens.push_back(t);
            continue;
        }
        const bool libre = a.profundidad == 0 && a.disparador != Actual::Cuerpo;
        if (libre && t.EsSimbolo(";")) {
            cerrar();
            continue;
        }
        if (libre && salto && a.primero) {
            const Token* siguiente = nullptr;
            for (size_t j = i + 1; j < tokens.size() && !siguiente; ++j)
                if (tokens[j].Significativo()) siguiente = &tokens[j];
            if (EmpiezaSentencia(a, t, siguiente)) cerrar();
        }
        a.Agregar(t);
        salto = false;
    }
    cerrar();
    return r;
}

}  // namespace vq::sqlite
