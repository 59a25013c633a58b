#pragma once
// Evaluator of small scripts written in JSON: an array of texts, nulls and
// command objects whose outputs are run together into one text. Commands show
// a message box ("alert"), ask for a value ("input"), keep variables ("set",
// "get"), branch ("if", "switch"), give a text as it stands ("return"), and
// any other word becomes a template placeholder "<%WORD(arguments)%>".
// Boxes go through the operator-interface port.
#include "json/Diccionario.h"
#include "json/Valor.h"

#include <QString>

class cJSONScript {
public:
    // The script's output. A text with parser faults runs nothing: the fault
    // lines are shown in a "Parser Error" box and the result is "".
    // A malformed command raises a VbError to the caller.
    QString Eval(const QString& sJSON);
    // What one value yields: a text as it stands, "null", "true"/"false", a
    // number with "." as decimal point, the outputs of an array's items, or
    // the run of a command object. Past 41 nested calls the innermost yields
    // "ERROR: Nesting level exceeded.".
    QString ExecCommand(const Valor& valor);

    // Calls in progress; 0 when idle.
    int NivelAnidamiento() const { return nivelAnidamiento_; }

private:
    QString EjecutarComandos(const Diccionario& comando);
    QString EjecutarClave(const QString& clave, const Valor& item);
    QString Parametro(const Diccionario* p, const char* nombre);
    QString Switch(const Diccionario* p);
    QString Set(const Diccionario* p);
    QString Get(const Diccionario* p);
    QString If(const Diccionario* p);

    Diccionario variablesScript_;
    int nivelAnidamiento_ = 0;
};
