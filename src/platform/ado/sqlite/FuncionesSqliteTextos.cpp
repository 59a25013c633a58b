// Text and decimal functions of the translated statements, as the server has
// them: LEFT, RIGHT, REPLICATE, STR, SUBSTRING, REPLACE, NULLIF, CHAR(n),
// VARCHAR(n) and DECIMAL(p,s) conversions.
#include "platform/ado/sqlite/FuncionesSqliteComun.h"
#include "platform/ado/sqlite/ReglaTexto.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace vq::sqlite {

namespace {

qsizetype LargoEntero(const QString& n) {
    const qsizetype punto = n.indexOf(QLatin1Char('.'));
    return punto < 0 ? n.size() : punto;
}

void ErrorNumerico(sqlite3_context* ctx) {
    ErrorServidor(ctx, 8114, QStringLiteral("Error al convertir el tipo de datos varchar a numeric."));
}

// CONVERT(DECIMAL(p,s), x): exact, its whole part at most p - s digits. A
// fourth argument marks the engine's result of decimal arithmetic.
void ADecimal(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString n;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (!Decimal(argv[0], n)) return ErrorNumerico(ctx);
    const int precision = std::clamp(sqlite3_value_int(argv[1]), 1, 38);
    const int escala = std::clamp(sqlite3_value_int(argv[2]), 0, precision);
    if (argc > 3 && RechazarInexacto(ctx, argv[0], escala)) return;
    Escalado r = 0;
    if (!LeerEscalado(argv[0], escala, r) || r >= Potencia(precision) || r <= -Potencia(precision))
        return ErrorServidor(ctx, 8115, QStringLiteral("Error de desbordamiento aritmético al convertir a numeric."));
    DevolverEscalado(ctx, r, escala);
}

// STR(x[, largo[, decimales]]): right-justified; fewer decimals when they do
// not fit, asterisks when the whole part does not.
void Str(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString n;
    if (AlgunoNulo(argc, argv)) return sqlite3_result_null(ctx);
    if (!Decimal(argv[0], n)) return ErrorNumerico(ctx);
    const int largo = argc > 1 ? sqlite3_value_int(argv[1]) : 10;
    const int decimales = argc > 2 ? std::clamp(sqlite3_value_int(argv[2]), 0, 16) : 0;
    if (largo <= 0) return sqlite3_result_null(ctx);
    QString r = Redondear(n, decimales);
    if (r.size() > largo && LargoEntero(r) <= largo) r = Redondear(n, std::max(0, largo - static_cast<int>(LargoEntero(r)) - 1));
    if (r.size() > largo) r = QString(largo, QLatin1Char('*'));
    DevolverTexto(ctx, r.rightJustified(largo));
}

template <bool kIzquierda>
void Parte(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (AlgunoNulo(2, argv)) return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return ErrorServidor(ctx, 536, QStringLiteral("Se pasó un parámetro de longitud no válido a la función %1.")
                                           .arg(QLatin1String(kIzquierda ? "LEFT" : "RIGHT")));
    const QString s = Texto(argv[0]);
    DevolverTexto(ctx, kIzquierda ? s.left(n) : s.right(n));
}

void Replicar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (AlgunoNulo(2, argv) || sqlite3_value_int64(argv[1]) < 0) return sqlite3_result_null(ctx);
    DevolverTexto(ctx, Texto(argv[0]).repeated(sqlite3_value_int64(argv[1])));
}

// CHAR(n): padded with blanks to n characters, or cut.
void Fijo(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    DevolverTexto(ctx, ComoTexto(argv[0]).leftJustified(sqlite3_value_int(argv[1]), QLatin1Char(' '), true));
}

// vq_columna(x, n, fijo): a text written into a VARCHAR(n) column (fijo 0) or
// a CHAR(n) one (fijo 1), as the server stores it: longer, its 8152 and
// nothing written, unless only blanks go (cut); a CHAR padded with blanks to n.
// Other values go as they are.
void AColumna(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    const qint64 n = sqlite3_value_int64(argv[1]);
    const bool fijo = sqlite3_value_int(argv[2]) != 0;
    if (sqlite3_value_type(v) != SQLITE_TEXT || (!fijo && sqlite3_value_bytes(v) <= n))
        return sqlite3_result_value(ctx, v);  // no more bytes than n: no more characters
    const QString s = Texto(v);
    if (s.size() > n) {
        for (qsizetype i = n; i < s.size(); ++i)
            if (s[i] != QLatin1Char(' ')) return ErrorServidor(ctx, 8152, QStringLiteral("Los datos de cadena o binarios se truncarían."));
        return DevolverTexto(ctx, s.left(n));
    }
    if (!fijo || s.size() == n) return sqlite3_result_value(ctx, v);
    DevolverTexto(ctx, s.leftJustified(n, QLatin1Char(' ')));
}

// VARCHAR(n): cut to n characters; VARCHAR(MAX) without n.
void ATexto(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const int tipo = sqlite3_value_type(argv[0]);
    if (tipo == SQLITE_NULL) return sqlite3_result_null(ctx);
    // A text of no more bytes than the characters kept is kept whole (a page's
    // converted date in every row): no trip through UTF-16.
    if (tipo == SQLITE_TEXT && (argc < 2 || sqlite3_value_bytes(argv[0]) <= sqlite3_value_int64(argv[1])))
        return sqlite3_result_value(ctx, argv[0]);
    const QString s = ComoTexto(argv[0]);
    DevolverTexto(ctx, argc > 1 ? s.left(sqlite3_value_int64(argv[1])) : s);
}

// SUBSTRING(s, inicio, largo): a start before 1 shortens what is taken.
void Subcadena(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (AlgunoNulo(3, argv)) return sqlite3_result_null(ctx);
    const qint64 inicio = sqlite3_value_int64(argv[1]), largo = sqlite3_value_int64(argv[2]);
    if (largo < 0)
        return ErrorServidor(ctx, 537, QStringLiteral("Se pasó un parámetro de longitud no válido a la función substring."));
    const qint64 desde = std::max<qint64>(inicio, 1), hasta = inicio > 0 && largo > INT64_MAX - inicio ? INT64_MAX : inicio + largo;
    DevolverTexto(ctx, hasta <= desde ? QString() : ComoTexto(argv[0]).mid(desde - 1, hasta - desde));
}

// REPLACE under the collation: case ignored for every letter, accents kept.
void Reemplazar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (AlgunoNulo(3, argv)) return sqlite3_result_null(ctx);
    QString s = ComoTexto(argv[0]);
    const QString buscado = ComoTexto(argv[1]);
    if (!buscado.isEmpty()) s.replace(buscado, ComoTexto(argv[2]), Qt::CaseInsensitive);
    DevolverTexto(ctx, s);
}

// NULLIF: two texts compare under the collation; a text beside a number is
// read as a number, as the server converts it.
void NuloSi(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (sqlite3_value_type(a) == SQLITE_NULL || sqlite3_value_type(b) == SQLITE_NULL) return sqlite3_result_value(ctx, a);
    const bool ta = sqlite3_value_type(a) == SQLITE_TEXT, tb = sqlite3_value_type(b) == SQLITE_TEXT;
    bool igual = false;
    if (ta && tb) {
        const QByteArray x = Texto(a).toUtf8(), y = Texto(b).toUtf8();
        igual = CompararTextos(std::string_view(x.constData(), x.size()), std::string_view(y.constData(), y.size())) == 0;
    } else if (ta || tb) {
        bool ok = false;
        const double n = Texto(ta ? a : b).trimmed().toDouble(&ok);
        if (!ok)
            return ErrorConversion(ctx, Texto(ta ? a : b), QStringLiteral("int"));
        igual = n == sqlite3_value_double(ta ? b : a);
    } else {
        igual = sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER
                    ? sqlite3_value_int64(a) == sqlite3_value_int64(b)
                    : sqlite3_value_double(a) == sqlite3_value_double(b);
    }
    if (igual) return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, a);
}

}  // namespace

bool Decimal(sqlite3_value* v, QString& r) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: r = QString::number(sqlite3_value_int64(v)); return true;
    case SQLITE_FLOAT: r = QString::number(sqlite3_value_double(v), 'f', QLocale::FloatingPointShortest); return true;
    default: break;
    }
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    r = Texto(v).trimmed();
    return numero.match(r).hasMatch();
}

QString Redondear(const QString& numero, int escala, bool truncar) {
    const bool negativo = numero.startsWith(QLatin1Char('-'));
    QString n = numero.startsWith(QLatin1Char('-')) || numero.startsWith(QLatin1Char('+')) ? numero.mid(1) : numero;
    const qsizetype punto = n.indexOf(QLatin1Char('.'));
    QString entero = punto < 0 ? n : n.left(punto);
    QString fraccion = punto < 0 ? QString() : n.mid(punto + 1);
    fraccion = fraccion.leftJustified(escala + 1, QLatin1Char('0'));
    QString digitos = QLatin1Char('0') + entero + fraccion.left(escala);
    if (!truncar && fraccion[escala] >= QLatin1Char('5')) {
        qsizetype i = digitos.size() - 1;
        for (; digitos[i] == QLatin1Char('9'); --i) digitos[i] = QLatin1Char('0');
        digitos[i] = QChar(digitos[i].unicode() + 1);
    }
    entero = digitos.left(digitos.size() - escala);
    while (entero.size() > 1 && entero.startsWith(QLatin1Char('0'))) entero.remove(0, 1);
    QString r = entero + (escala > 0 ? QLatin1Char('.') + digitos.right(escala) : QString());
    const bool cero = !r.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negativo && !cero ? QLatin1Char('-') + r : r;
}

QString ComoTexto(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_FLOAT ? TextoNumero(sqlite3_value_double(v)) : Texto(v);
}

QString TextoNumero(double d) {
    if (std::trunc(d) == d && std::fabs(d) < 1e15) return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', 15);
}

void RegistrarFuncionesTextos(sqlite3* db) {
    Registrar(db, "vq_decimal", 3, ADecimal);
    Registrar(db, "vq_decimal", 4, ADecimal);
    for (int n = 1; n <= 3; ++n) Registrar(db, "vq_str", n, Str);
    Registrar(db, "vq_izquierda", 2, Parte<true>);
    Registrar(db, "vq_derecha", 2, Parte<false>);
    Registrar(db, "vq_replicar", 2, Replicar);
    Registrar(db, "vq_fijo", 2, Fijo);
    Registrar(db, "vq_columna", 3, AColumna);
    Registrar(db, "vq_texto", 1, ATexto);
    Registrar(db, "vq_texto", 2, ATexto);
    Registrar(db, "vq_subcadena", 3, Subcadena);
    Registrar(db, "vq_reemplazar", 3, Reemplazar);
    Registrar(db, "vq_nulosi", 2, NuloSi);
    RegistrarColacionTexto(db);
}

}  // namespace vq::sqlite
