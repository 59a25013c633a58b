/*
 * Runs a JSON script and returns the text it produces. Eval parses the whole text once and hands
 * each top-level value to ExecCommand, which recurses through the value. Objects go through
 * EjecutarComandos one key at a time to EjecutarClave. Its built-in commands evaluate their
 * parameters through Parametro, which calls back into ExecCommand. The nesting counter and the
 * variable dictionary are members, so a variable set by one command is seen by every later command
 * of the same object, and it is never cleared between Eval calls.
 */
#include "json/cJSONScript.h"

#include "json/Coleccion.h"
#include "json/JSON.h"
#include "json/cStringBuilder.h"
#include "platform/tipos/VbError.h"
#include "platform/ui/Operador.h"

namespace {

// Deepest level at which ExecCommand still runs. The check comes before the level is raised, so
// levels 0 through 40 are allowed.
constexpr int kNivelMaximo = 40;

// Every malformed-script error shares the type-mismatch code and names "cJSONScript" as its
// source; only the text differs.
vq::VbError ComandoMalFormado(const QString& descripcion) {
    return vq::VbError(vq::err::kTypeMismatch, descripcion, QStringLiteral("cJSONScript"));
}

// With no dictionary, as for a command given a text or an array, every parameter reads as an empty
// Valor.
Valor Item(const Diccionario* p, const char* nombre) {
    return p ? p->Item(QString::fromLatin1(nombre)) : Valor();
}

// Names of variables, "type" of "if" and "case" of "switch" are taken as they
// stand, not evaluated: only a scalar can serve.
bool TextoSimple(const Valor& v, QString& texto) {
    if (v.EsObjeto()) return false;
    texto = v.TextoEscalar();
    return true;
}

QString NombreVariable(const Diccionario* p, const QString& comando) {
    QString nombre;
    if (!TextoSimple(Item(p, "name"), nombre))
        throw ComandoMalFormado(QStringLiteral("El nombre de la variable del comando \"%1\" debe ser un texto").arg(comando));
    return nombre;
}

}  // namespace

QString cJSONScript::Eval(const QString& sJSON) {
    const Valor script = JSON::ParsearJSON(sJSON);
    const QString errores = JSON::ObtenerErroresParser();
    // Any parser message stops the run, and so does a top value that is a bare scalar.
    if (!errores.isEmpty() || !script.EsObjeto()) {
        vq::UI().MsgBox(errores, vq::mb::Exclamation | vq::mb::OKOnly, QStringLiteral("Parser Error"));
        return {};
    }
    // A script that is one object rather than an array runs as one command.
    if (script.Tipo() == TipoValor::Diccionario) return ExecCommand(script);
    cStringBuilder salida;
    const Coleccion& items = *script.ComoColeccion();
    for (const Valor& item : items) salida.Append(ExecCommand(item));
    return salida.toString();
}

QString cJSONScript::ExecCommand(const Valor& valor) {
    if (nivelAnidamiento_ > kNivelMaximo) return QStringLiteral("ERROR: Nesting level exceeded.");
    // The level is given back however the call ends, errors included.
    struct Nivel {
        explicit Nivel(int& n) : n_(n) { ++n_; }
        ~Nivel() { --n_; }
        int& n_;
    } nivel(nivelAnidamiento_);

    // Scalars are never commands, so a string inside an array is output as it stands.
    switch (valor.Tipo()) {
    case TipoValor::Diccionario: return EjecutarComandos(*valor.ComoDiccionario());
    case TipoValor::Coleccion: {
        cStringBuilder salida;
        for (const Valor& item : *valor.ComoColeccion()) salida.Append(ExecCommand(item));
        return salida.toString();
    }
    default: return valor.TextoEscalar();
    }
}

// Each key of the object is its own command, run in key order with the outputs joined. Keys and
// Items are read as parallel lists, so index i of one matches index i of the other.
QString cJSONScript::EjecutarComandos(const Diccionario& comando) {
    cStringBuilder salida;
    const QList<QString> claves = comando.Keys();
    const QList<Valor> items = comando.Items();
    for (int i = 0; i < claves.size(); ++i) salida.Append(EjecutarClave(claves[i], items[i]));
    return salida.toString();
}

QString cJSONScript::EjecutarClave(const QString& clave, const Valor& item) {
    // Keywords match in any letter case. An unknown key is upper-cased for its placeholder.
    const QString palabra = clave.toLower();
    // A text item is the command's only argument; objects hold named parameters.
    if (!item.EsObjeto() && item.Tipo() != TipoValor::Texto)
        throw ComandoMalFormado(QStringLiteral("El comando \"%1\" necesita un texto o un objeto").arg(clave));
    if (palabra == u"return") {
        if (item.Tipo() != TipoValor::Texto)
            throw ComandoMalFormado(QStringLiteral("El comando \"return\" necesita un texto"));
        return item.Texto();
    }
    // Only an object supplies named parameters; a text or an array leaves p null.
    const Diccionario* p = item.Tipo() == TipoValor::Diccionario ? item.ComoDiccionario().get() : nullptr;
    if (palabra == u"alert") {
        const QString mensaje = Parametro(p, "message");
        vq::UI().MsgBox(mensaje, vq::mb::Information | vq::mb::OKOnly, Parametro(p, "title"));
        return {};
    }
    if (palabra == u"input") {
        const QString pregunta = Parametro(p, "prompt");
        const QString titulo = Parametro(p, "title");
        return vq::UI().InputBox(pregunta, titulo, Parametro(p, "default"));
    }
    if (palabra == u"switch") return Switch(p);
    if (palabra == u"set") return Set(p);
    if (palabra == u"get") return Get(p);
    if (palabra == u"if") return If(p);

    // In item order, {"Precio": {"a": 1, "b": "x"}} yields "<%PRECIO(1,x)%>" and {"Precio": "7"}
    // yields "<%PRECIO(7)%>". An array item yields "<%PRECIO()%>".
    QString argumentos;
    if (item.Tipo() == TipoValor::Texto) {
        argumentos = item.Texto();
    } else if (p) {
        QStringList partes;
        for (const Valor& v : p->Items()) {
            QString texto;
            if (!TextoSimple(v, texto))
                throw ComandoMalFormado(QStringLiteral("Los argumentos de \"%1\" deben ser valores simples").arg(clave));
            partes << texto;
        }
        argumentos = partes.join(u',');
    }
    return QStringLiteral("<%") + clave.toUpper() + u'(' + argumentos + QStringLiteral(")%>");
}

// A parameter is itself a script value: a text gives itself and an object runs as commands. So
// {"alert": {"message": {"get": {"name": "x"}}}} shows the variable x.
QString cJSONScript::Parametro(const Diccionario* p, const char* nombre) {
    return ExecCommand(Item(p, nombre));
}

QString cJSONScript::Switch(const Diccionario* p) {
    // Default and case are both evaluated before the items are scanned, so commands inside
    // "default" run even when a case matches.
    QString resultado = Parametro(p, "default");
    const QString caso = Parametro(p, "case").toLower();
    const Valor opciones = Item(p, "items");
    if (opciones.Tipo() != TipoValor::Coleccion)
        throw ComandoMalFormado(QStringLiteral("El comando \"switch\" necesita la lista \"items\""));
    for (const Valor& opcion : *opciones.ComoColeccion()) {
        if (opcion.Tipo() != TipoValor::Diccionario)
            throw ComandoMalFormado(QStringLiteral("Cada elemento de \"items\" del comando \"switch\" debe ser un objeto"));
        const Diccionario* o = opcion.ComoDiccionario().get();
        QString texto;
        // The first item whose scalar "case" equals the evaluated case, ignoring letter case,
        // wins, and only its "return" is evaluated. For example, case "B" with items
        // [{"case":"a"}, {"case":"b","return":"2"}] gives "2". When nothing matches, the default
        // is kept.
        if (TextoSimple(Item(o, "case"), texto) && texto.toLower() == caso) {
            resultado = Parametro(o, "return");
            break;
        }
    }
    return resultado;
}

QString cJSONScript::Set(const Diccionario* p) {
    // The value is run before the name is checked. What is stored is its output text, not the
    // original value.
    const QString valor = Parametro(p, "value");
    variablesScript_.FijarItem(NombreVariable(p, QStringLiteral("set")), valor);
    return {};
}

QString cJSONScript::Get(const Diccionario* p) {
    // The stored text goes back through ExecCommand, which gives a text as it stands. An empty
    // stored text is replaced by the evaluated "default".
    QString t = ExecCommand(variablesScript_.Item(NombreVariable(p, QStringLiteral("get"))));
    if (t.isEmpty()) t = Parametro(p, "default");
    return t;
}

QString cJSONScript::If(const Diccionario* p) {
    // Both operands are always evaluated, whatever the type.
    const QString a = Parametro(p, "value1");
    const QString b = Parametro(p, "value2");
    QString tipo;
    // An object or absent "type" leaves it empty, which matches no test, so the "false" branch is
    // taken.
    if (!TextoSimple(Item(p, "type"), tipo)) tipo.clear();
    tipo = tipo.toLower();
    bool cierto = false;
    // Only "eq" ignores letter case. The ordering tests compare the texts character by character,
    // not as numbers, so "10" gt "9" is false.
    if (tipo == u"eq") cierto = a.toLower() == b.toLower();
    else if (tipo == u"gt") cierto = a > b;
    else if (tipo == u"lt") cierto = a < b;
    else if (tipo == u"gte") cierto = a >= b;
    else if (tipo == u"lte") cierto = a <= b;
    // Only the chosen branch is run.
    return Parametro(p, cierto ? "true" : "false");
}
