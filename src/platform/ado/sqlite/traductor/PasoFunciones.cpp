// CONVERT, CAST, the date functions and the functions the engine lacks.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

#include "platform/ado/sqlite/FuncionesSqlite.h"

#include <QHash>
#include <QStringList>

namespace vq::sqlite::tsql {

namespace {

// A date written as text without a style: the server writes it in its
// language ('Jan 21 2026 10:30AM'), which the engine cannot repeat.
void RevisarFechaATexto(Sentencia& st, const Contexto& cx, const QString& funcion, int a, int b) {
    if ((NombreSolo(st, a, b) && cx.columnasFecha.contains(NombreColumna(st.S(b)))) || FechaCalculada(st, a, b))
        NoTraducible(QStringLiteral("%1 de una fecha a texto sin estilo (el servidor la escribe en su idioma; "
                                    "use CONVERT con un estilo, como 103 o 120)").arg(funcion), st.t);
}

// TEXT and NTEXT take texts only: a number or a date is the server's 529.
void RevisarTextoLargo(Sentencia& st, const Contexto& cx, const QString& tipo, int a, int b) {
    if (tipo != QLatin1String("TEXT") && tipo != QLatin1String("NTEXT")) return;
    QString origen = TipoDeclarado(st, cx, a, b).toLower();
    if (a == b && st.S(a).tipo == TipoToken::Numero)
        origen = st.S(a).texto.contains(QLatin1Char('.')) ? QStringLiteral("numeric") : QStringLiteral("int");
    else if (FechaCalculada(st, a, b)) origen = QStringLiteral("datetime");
    if (origen.isEmpty() || TipoTexto(origen)) return;
    ErrorDelServidor(529, QStringLiteral("No se permite la conversión explícita del tipo de datos %1 a %2.")
                              .arg(origen, tipo.toLower()));
}

const QSet<int>& EstilosFecha() {
    static const QSet<int> e = {1,   2,   3,   4,   5,   8,   10,  11,  12,  20,  21,  23,
                                101, 102, 103, 104, 105, 108, 110, 111, 112, 120, 121, 126};
    return e;
}

// A type as written in CONVERT or CAST: its name and the numbers in its parentheses.
struct TipoEscrito {
    QString nombre;
    QStringList numeros;  // (n) or (p, s)
    bool max = false;     // (MAX)
    int fin;              // its last S position
};

TipoEscrito LeerTipo(Sentencia& st, int k) {
    if (k >= st.N() || st.S(k).tipo != TipoToken::Palabra) NoTraducible(QStringLiteral("una conversión sin tipo"), st.t);
    TipoEscrito t{st.S(k).texto.toUpper(), {}, false, k};
    if (!st.Sim(k + 1, "(") || st.pareja[k + 1] < 0) return t;
    t.fin = st.pareja[k + 1];
    for (int m = k + 2; m < t.fin; ++m) {
        if (st.S(m).tipo == TipoToken::Numero) t.numeros << st.S(m).texto;
        else if (st.Es(m, "MAX")) t.max = true;
        else if (!st.Sim(m, ","))
            NoTraducible(QStringLiteral("una conversión a %1 con un largo no reconocido").arg(t.nombre), st.t);
    }
    return t;
}

// What a conversion to the type writes before and after the value; estilo -1: none.
struct Envoltura {
    QString antes, despues;
};

// The program's function that converts to the type, by the server's rules.
Envoltura Propia(Sentencia& st, const TipoEscrito& t, const QString& funcion, const QString& argumentos = {}) {
    st.propia = QStringLiteral("CONVERT a %1").arg(t.nombre);
    return {funcion + QLatin1Char('('), argumentos + QLatin1Char(')')};
}

// A number made text in the server's format for its type: a decimal with
// its scale, money with 2 decimals, a float with 6 significant digits; one
// too long for the text is '*' for a whole number into CHAR or VARCHAR, else
// the server's 8115.
Envoltura NumeroATexto(const TipoEscrito& t, const TipoValor& origen) {
    const char* modo = origen.clase == TipoValor::Decimal  ? "d"
                       : origen.clase == TipoValor::Dinero  ? "m"
                       : origen.clase == TipoValor::Flotante ? "f"
                       : origen.clase == TipoValor::Entero || origen.clase == TipoValor::Grande ? "i"
                                                                                                : nullptr;
    if (!modo) return {};
    const bool nacional = t.nombre.startsWith(QLatin1Char('N'));
    return {QStringLiteral("vq_numero_texto("), QStringLiteral(", '%1', %2, %3, %4)")
                                                    .arg(QLatin1String(modo))
                                                    .arg(origen.escala)
                                                    .arg(t.max ? QStringLiteral("-1") : t.numeros.value(0, QStringLiteral("30")))
                                                    .arg(nacional ? 1 : 0)};
}

Envoltura ConversionATexto(Sentencia& st, const TipoEscrito& t, int estilo, const TipoValor& origen) {
    if (estilo < 0) {
        const Envoltura n = NumeroATexto(t, origen);
        if (!n.antes.isEmpty()) {
            const Envoltura c = ConversionATexto(st, t, -1, {});
            return {c.antes + n.antes, n.despues + c.despues};
        }
    }
    if (estilo >= 0 && !EstilosFecha().contains(estilo))
        NoTraducible(QStringLiteral("CONVERT con el estilo %1, que no está admitido").arg(estilo), st.t);
    const Envoltura e = estilo >= 0 ? Propia(st, t, QStringLiteral("vq_convertir"), QStringLiteral(", %1").arg(estilo))
                                    : Envoltura{};
    // Without a length the server takes 30 characters.
    const QString largo = t.numeros.value(0, QStringLiteral("30"));
    const bool fijo = t.nombre == QLatin1String("CHAR") || t.nombre == QLatin1String("NCHAR");
    if (!fijo && t.max) return estilo >= 0 ? e : Propia(st, t, QStringLiteral("vq_texto"));
    // A date written in a style and cut, in one call.
    if (!fijo && estilo >= 0) return Propia(st, t, QStringLiteral("vq_convertir"), QStringLiteral(", %1, %2").arg(estilo).arg(largo));
    const Envoltura c = Propia(st, t, fijo ? QStringLiteral("vq_fijo") : QStringLiteral("vq_texto"), QStringLiteral(", ") + largo);
    return {c.antes + e.antes, e.despues + c.despues};
}

Envoltura Conversion(Sentencia& st, TipoEscrito t, int estilo, const TipoValor& origen) {
    static const QSet<QString> enteros = {"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT"};
    // The styles a date text is read in (LeerFechaEstilo): their order of day, month and year.
    static const QSet<int> estilosFecha = {1,  2,  3,  4,   5,   10,  11,  12,  20,  21,  23,  101, 102,
                                           103, 104, 105, 110, 111, 112, 120, 121, 126};
    static const QSet<QString> textos = {"CHAR", "NCHAR", "VARCHAR", "NVARCHAR"};
    // TEXT and NTEXT hold a text of any length; SYSNAME is NVARCHAR(128).
    if (t.nombre == QLatin1String("TEXT") || t.nombre == QLatin1String("NTEXT")) t = {QStringLiteral("VARCHAR"), {}, true, t.fin};
    if (t.nombre == QLatin1String("SYSNAME")) t = {QStringLiteral("NVARCHAR"), {QStringLiteral("128")}, false, t.fin};
    const QString n1 = t.numeros.value(0), n2 = t.numeros.value(1);
    if (enteros.contains(t.nombre))
        return Propia(st, t, QStringLiteral("vq_entero"), QStringLiteral(", '%1'").arg(t.nombre == QLatin1String("INTEGER")
                                                                                            ? QStringLiteral("int")
                                                                                            : t.nombre.toLower()));
    if (t.nombre == QLatin1String("FLOAT") || t.nombre == QLatin1String("REAL"))
        return {QStringLiteral("CAST("), QStringLiteral(" AS REAL)")};
    if (t.nombre == QLatin1String("DATETIME") || t.nombre == QLatin1String("SMALLDATETIME") || t.nombre == QLatin1String("DATE")) {
        if (estilo >= 0 && !estilosFecha.contains(estilo))
            NoTraducible(QStringLiteral("CONVERT a fecha con el estilo %1, que no está admitido").arg(estilo), st.t);
        if (estilo >= 0)
            return Propia(st, t, QStringLiteral("vq_fecha"), QStringLiteral(", '%1', %2").arg(t.nombre.toLower()).arg(estilo));
        return Propia(st, t, QStringLiteral("vq_fecha"),
                      t.nombre == QLatin1String("DATETIME") ? QString() : QStringLiteral(", '%1'").arg(t.nombre.toLower()));
    }
    if (t.nombre == QLatin1String("DECIMAL") || t.nombre == QLatin1String("NUMERIC"))
        return Propia(st, t, QStringLiteral("vq_decimal"),
                      QStringLiteral(", %1, %2").arg(n1.isEmpty() ? QStringLiteral("18") : n1, n2.isEmpty() ? QStringLiteral("0") : n2));
    if (t.nombre == QLatin1String("MONEY")) return Propia(st, t, QStringLiteral("vq_dinero"));
    if (t.nombre == QLatin1String("SMALLMONEY")) return Propia(st, t, QStringLiteral("vq_dinero"), QStringLiteral(", 'smallmoney'"));
    if (t.nombre == QLatin1String("BIT")) return Propia(st, t, QStringLiteral("vq_bit"));
    if (!textos.contains(t.nombre)) NoTraducible(QStringLiteral("CONVERT a %1 no está admitido").arg(t.nombre), st.t);
    return ConversionATexto(st, t, estilo, origen);
}

// Writes the conversion around the value S a..b, the call's other tokens
// (S k..a-1 and S b+1..c) already dropped.
void Envolver(Sentencia& st, const Envoltura& e, int a, int b) {
    st.S(a).antes.prepend(e.antes);
    st.S(b).despues += e.despues;
}

// A number literal converted to DECIMAL or MONEY goes as its digits: the
// engine would read it as a double, which keeps 15 of them.
void LiteralExacto(Sentencia& st, const TipoEscrito& t, int a, int b) {
    if (!TipoDecimal(t.nombre) && !TipoDinero(t.nombre)) return;
    const bool signo = b == a + 1 && (st.Sim(a, "-") || st.Sim(a, "+"));
    Token& n = st.S(b);
    if ((a != b && !signo) || n.tipo != TipoToken::Numero || n.texto.contains(QLatin1Char('e'), Qt::CaseInsensitive) ||
        n.texto.contains(QLatin1Char('x'), Qt::CaseInsensitive))
        return;
    n.texto = QStringLiteral("'%1%2'").arg(signo && st.Sim(a, "-") ? QStringLiteral("-") : QString(), n.texto);
    n.tipo = TipoToken::Texto;
    if (signo) st.S(a).texto.clear();
}

// CONVERT(tipo, x[, estilo]).
void TraducirConvert(Sentencia& st, const Contexto& cx, int k, int c) {
    const auto args = Argumentos(st, k + 1);
    if (args.size() < 2 || args.size() > 3) NoTraducible(QStringLiteral("CONVERT con argumentos no reconocidos"), st.t);
    const TipoEscrito tipo = LeerTipo(st, args[0].first);
    if (tipo.fin != args[0].second) NoTraducible(QStringLiteral("CONVERT con un tipo no reconocido"), st.t);
    int estilo = -1;
    if (args.size() == 3) {
        bool ok = false;
        estilo = st.S(args[2].first).texto.toInt(&ok);
        if (!ok || args[2].first != args[2].second || st.S(args[2].first).tipo != TipoToken::Numero)
            NoTraducible(QStringLiteral("CONVERT con un estilo que no es un número"), st.t);
    }
    RevisarTextoLargo(st, cx, tipo.nombre, args[1].first, args[1].second);
    const TipoValor origen = TipoDe(st, cx, args[1].first, args[1].second);
    // A style says how to write a date or a number as text, not a text.
    if (origen.clase == TipoValor::Texto && TipoTexto(tipo.nombre)) estilo = -1;
    if (estilo < 0 && TipoTexto(tipo.nombre)) RevisarFechaATexto(st, cx, QStringLiteral("CONVERT"), args[1].first, args[1].second);
    const Envoltura e = Conversion(st, tipo, estilo, origen);
    LiteralExacto(st, tipo, args[1].first, args[1].second);
    st.Quitar(k, args[1].first - 1, false);
    st.QuitarCola(args[1].second + 1, c);
    Envolver(st, e, args[1].first, args[1].second);
}

// CAST(x AS tipo): the server's conversion, as CONVERT writes it; nothing may
// follow the type.
void TraducirCast(Sentencia& st, const Contexto& cx, int k, int c) {
    int as = -1;
    for (int m = k + 2; m < c; ++m) {
        if (st.Sim(m, "(") && st.pareja[m] > 0) m = st.pareja[m];
        else if (st.Es(m, "AS")) as = m;
    }
    if (as < 0) NoTraducible(QStringLiteral("CAST sin AS"), st.t);
    const TipoEscrito tipo = LeerTipo(st, as + 1);
    if (tipo.fin != c - 1) NoTraducible(QStringLiteral("CAST con «%1» después del tipo").arg(st.TextoEntre(tipo.fin + 1, c - 1)), st.t);
    RevisarTextoLargo(st, cx, tipo.nombre, k + 2, as - 1);
    if (TipoTexto(tipo.nombre)) RevisarFechaATexto(st, cx, QStringLiteral("CAST"), k + 2, as - 1);
    const Envoltura e = Conversion(st, tipo, -1, TipoDe(st, cx, k + 2, as - 1));
    LiteralExacto(st, tipo, k + 2, as - 1);
    st.Quitar(k, k + 1, false);
    st.QuitarCola(as, c);
    Envolver(st, e, k + 2, as - 1);
}

// DATEADD(parte, n, fecha), DATEDIFF(parte, a, b), DATEPART(parte, fecha).
void TraducirParteFecha(Sentencia& st, int k) {
    const QString nombre = st.S(k).texto.toUpper();
    const bool datepart = nombre == QLatin1String("DATEPART");
    const auto args = Argumentos(st, k + 1);
    if (args.size() != (datepart ? 2u : 3u)) NoTraducible(QStringLiteral("%1 con argumentos no reconocidos").arg(nombre), st.t);
    Token& parte = st.S(args[0].first);
    if (args[0].first != args[0].second || parte.tipo != TipoToken::Palabra || !EsParteFecha(parte.texto, datepart))
        NoTraducible(QStringLiteral("%1 con la parte de fecha '%2'").arg(nombre, st.TextoEntre(args[0].first, args[0].second)), st.t);
    parte.texto = QLatin1Char('\'') + parte.texto.toLower() + QLatin1Char('\'');
    st.S(k).texto = QStringLiteral("vq_") + nombre.toLower();
    st.propia = nombre;
}

bool EnteroLiteral(Sentencia& st, int a, int b, int minimo) {
    return a == b && st.S(a).tipo == TipoToken::Numero && !st.S(a).texto.contains(QLatin1Char('.')) &&
           st.S(a).texto.toLongLong() >= minimo;
}

// SUBSTRING(s, i, n): the engine's SUBSTR counts a start below 1 from the
// end; it is the server's only for a start of 1 or more and a length of 0 or more.
void TraducirSubstring(Sentencia& st, int k) {
    const auto args = Argumentos(st, k + 1);
    if (args.size() != 3) NoTraducible(QStringLiteral("SUBSTRING sin sus tres argumentos"), st.t);
    const bool delMotor = EnteroLiteral(st, args[1].first, args[1].second, 1) && EnteroLiteral(st, args[2].first, args[2].second, 0);
    st.S(k).texto = delMotor ? QStringLiteral("SUBSTR") : QStringLiteral("vq_subcadena");
    if (!delMotor) st.propia = QStringLiteral("SUBSTRING");
}

// ROUND(x, n) with n a literal of 0 or more: a stored object keeps the
// engine's, which rounds the same way.
bool RedondeoDelMotor(Sentencia& st, int k) {
    const auto args = Argumentos(st, k + 1);
    return st.Es(0, "CREATE") && args.size() == 2 && EnteroLiteral(st, args[1].first, args[1].second, 0);
}

// A column declared DECIMAL or MONEY: its whole values are kept as integers,
// but CEILING, FLOOR, SIGN and POWER give a decimal of it.
bool DecimalDeclarado(Sentencia& st, const Contexto& cx, int a, int b) {
    const QString tipo = TipoDeclarado(st, cx, a, b);
    return TipoDecimal(tipo) || TipoDinero(tipo);
}

// CEILING, FLOOR, SIGN of a decimal column: vq_techo(x, 1) and so on.
void TraducirRedondeo(Sentencia& st, const Contexto& cx, int k) {
    const auto args = Argumentos(st, k + 1);
    if (args.size() == 1 && DecimalDeclarado(st, cx, args[0].first, args[0].second))
        st.S(args[0].second).despues += QStringLiteral(", 1");
}

// POWER(x, y): a decimal base keeps its scale (a literal's decimals, money's
// four; -1, a decimal column's, is not rounded).
void TraducirPotencia(Sentencia& st, const Contexto& cx, int k) {
    const auto args = Argumentos(st, k + 1);
    if (args.size() != 2) return;
    const auto [a, b] = args[0];
    const Token& x = st.S(a);
    int escala = -2;
    if (a == b && x.tipo == TipoToken::Numero && x.texto.contains(QLatin1Char('.')))
        escala = static_cast<int>(x.texto.size() - x.texto.indexOf(QLatin1Char('.')) - 1);
    else if (TipoDinero(TipoDeclarado(st, cx, a, b)))
        escala = 4;
    else if (DecimalDeclarado(st, cx, a, b))
        escala = -1;
    if (escala >= -1) st.S(args[1].second).despues += QStringLiteral(", %1").arg(escala);
}

// DATALENGTH(x): vq_bytes(x, n), n the bytes of a Unicode column's
// character (2) or, negative, the fixed size of a column's type (a date is
// 8 bytes whatever its text); a decimal's size depends on its precision.
void TraducirBytes(Sentencia& st, const Contexto& cx, int k) {
    const auto args = Argumentos(st, k + 1);
    if (args.size() != 1) return;
    static const QHash<QString, int> anchos = {
        {"NCHAR", 2},    {"NVARCHAR", 2}, {"NTEXT", 2},      {"SYSNAME", 2},        {"INT", -4},  {"INTEGER", -4},
        {"BIGINT", -8},  {"SMALLINT", -2}, {"TINYINT", -1},  {"BIT", -1},           {"FLOAT", -8}, {"REAL", -4},
        {"MONEY", -8},   {"SMALLMONEY", -4}, {"DATETIME", -8}, {"SMALLDATETIME", -4}, {"DATE", -3}};
    const auto [a, b] = args[0];
    const QString tipo = TipoDeclarado(st, cx, a, b).toUpper();
    if (TipoDecimal(tipo)) NoTraducible(QStringLiteral("DATALENGTH de un número %1").arg(tipo), st.t);
    const int ancho = FechaCalculada(st, a, b) ? -8 : anchos.value(tipo, 1);
    st.S(b).despues += QStringLiteral(", %1").arg(ancho);
}

// CONCAT(a, b, ...): 2 to 254 values; a date has no text without a style.
void TraducirConcat(Sentencia& st, const Contexto& cx, int k) {
    const auto args = Argumentos(st, k + 1);
    if (args.size() < 2 || args.size() > 254)
        ErrorDelServidor(189, QStringLiteral("La función concat requiere entre 2 y 254 argumentos."));
    for (const auto& [a, b] : args) RevisarFechaATexto(st, cx, QStringLiteral("CONCAT"), a, b);
}

// Functions the engine lacks or has with another meaning, by their own names.
bool TraducirFuncionPropia(Sentencia& st, const Contexto& cx, int k) {
    static const QHash<QString, QString> nombres = {
        {"LEFT", "vq_izquierda"},     {"RIGHT", "vq_derecha"}, {"REPLICATE", "vq_replicar"}, {"STR", "vq_str"},
        {"REPLACE", "vq_reemplazar"}, {"NULLIF", "vq_nulosi"}, {"AVG", "vq_promedio"},       {"ROUND", "vq_redondear"},
        {"CHAR", "vq_caracter"},      {"CEILING", "vq_techo"}, {"FLOOR", "vq_piso"},         {"SIGN", "vq_signo"},
        {"SQRT", "vq_raiz"},          {"POWER", "vq_potencia"}, {"ISNUMERIC", "vq_esnumerico"}, {"ASCII", "vq_ascii"},
        {"QUOTENAME", "vq_delimitar"}, {"REVERSE", "vq_invertir"}, {"STUFF", "vq_insertar"},  {"PATINDEX", "vq_patron"},
        {"NEWID", "vq_nuevoid"},      {"EOMONTH", "vq_finmes"}, {"CONCAT", "vq_concatenar"}, {"DATALENGTH", "vq_bytes"},
        {"SPACE", "vq_replicar"}};
    static const QHash<QString, QString> partes = {{"YEAR", "year"}, {"MONTH", "month"}, {"DAY", "day"}};
    Token& w = st.S(k);
    const QString nombre = w.texto.toUpper();
    if (nombres.contains(nombre)) {
        if (nombre == QLatin1String("POWER")) TraducirPotencia(st, cx, k);
        else if (nombre == QLatin1String("CEILING") || nombre == QLatin1String("FLOOR") || nombre == QLatin1String("SIGN"))
            TraducirRedondeo(st, cx, k);
        else if (nombre == QLatin1String("DATALENGTH")) TraducirBytes(st, cx, k);
        else if (nombre == QLatin1String("CONCAT")) TraducirConcat(st, cx, k);
        else if (nombre == QLatin1String("SPACE")) st.S(k + 1).texto = QStringLiteral("(' ', ");
        w.texto = nombres.value(nombre);
    } else if (partes.contains(nombre)) {
        w.texto = QStringLiteral("vq_datepart");
        st.S(k + 1).texto = QStringLiteral("('%1', ").arg(partes.value(nombre));
    } else if (nombre == QLatin1String("DATEADD") || nombre == QLatin1String("DATEDIFF") || nombre == QLatin1String("DATEPART")) {
        TraducirParteFecha(st, k);
    } else {
        return false;
    }
    st.propia = nombre;
    return true;
}

// SUM and AVG of a DECIMAL, NUMERIC or MONEY column: exact, at the column's
// scale (an average of decimals at 6 at least, of money at 4). A stored
// object keeps the engine's.
bool SumaDecimal(Sentencia& st, const Contexto& cx, int k, int c) {
    if ((!st.Es(k, "SUM") && !st.Es(k, "AVG")) || st.Es(0, "CREATE")) return false;
    const int escala = EscalaDeclarada(st, cx, k + 2, c - 1);
    if (escala < 0) return false;
    const bool suma = st.Es(k, "SUM");
    const bool dinero = TipoDe(st, cx, k + 2, c - 1).clase == TipoValor::Dinero;
    st.propia = st.S(k).texto.toUpper();
    st.S(k).texto = suma ? QStringLiteral("vq_suma_decimal") : QStringLiteral("vq_promedio_decimal");
    st.S(c).texto.prepend(suma ? QStringLiteral(", %1").arg(escala)
                               : QStringLiteral(", %1, %2").arg(escala).arg(dinero ? 4 : std::max(escala, 6)));
    return true;
}

}  // namespace

void TraducirFunciones(Sentencia& st, const Contexto& cx) {
    // A column declared SYSNAME: the server's NVARCHAR(128) (the engine would give the name a number's affinity).
    if ((st.Es(0, "CREATE") || st.Es(0, "ALTER")) && st.Es(1, "TABLE"))
        for (int k = 2; k < st.N(); ++k)
            if (st.Es(k, "SYSNAME") && !st.Sim(k - 1, ".") && !st.Sim(k + 1, "(") && !st.Sim(k + 1, "."))
                st.S(k).texto = QStringLiteral("NVARCHAR(128)");
    for (int k = 0; k + 1 < st.N(); ++k) {
        Token& w = st.S(k);
        if (w.tipo != TipoToken::Palabra || !st.Sim(k + 1, "(") || st.Sim(k - 1, ".")) continue;
        const int c = st.pareja[k + 1];
        if (c < 0) continue;
        if (SumaDecimal(st, cx, k, c)) continue;
        // A DECIMAL or MONEY column whose table cannot be told holds whole
        // values as integers: its average keeps the fraction, as the
        // engine's own AVG gives it.
        const QString tipo = w.Es("AVG") ? TipoDeclarado(st, cx, k + 2, c - 1) : QString();
        if (TipoDecimal(tipo) || TipoDinero(tipo)) continue;
        if (w.Es("ISNULL")) {
            w.texto = QStringLiteral("IFNULL");
        } else if (w.Es("LEN")) {
            w.texto = QStringLiteral("LENGTH");
            st.S(k + 1).texto = QStringLiteral("(RTRIM(");
            st.S(c).texto = QStringLiteral("))");
        } else if (w.Es("SUBSTRING")) {
            TraducirSubstring(st, k);
        } else if (w.Es("ROUND") && RedondeoDelMotor(st, k)) {
            continue;  // the engine's round, under its own name
        } else if (w.Es("GETDATE") && c == k + 2) {
            w.texto = QStringLiteral("datetime('now','localtime')");
            for (int i = st.s[k] + 1; i <= st.s[c]; ++i) st.T(i).borrado = true;
        } else if (w.Es("CONVERT")) {
            TraducirConvert(st, cx, k, c);
        } else if (w.Es("CAST")) {
            TraducirCast(st, cx, k, c);
        } else if (w.Es("CHARINDEX")) {
            st.propia = QStringLiteral("CHARINDEX");  // the program registers it; the stock engine has none
        } else if (w.Es("COUNT_BIG")) {
            w.texto = QStringLiteral("COUNT");
        } else if (w.Es("CHAR") && (w.borrado || st.S(k - 1).tipo == TipoToken::Variable ||
                                    ((st.S(k - 1).tipo == TipoToken::Palabra || st.S(k - 1).tipo == TipoToken::Citado) &&
                                     !EsClave(st.S(k - 1))))) {
            continue;  // the type of a column or a variable, not the function
        } else {
            TraducirFuncionPropia(st, cx, k);
        }
    }
}

}  // namespace vq::sqlite::tsql
