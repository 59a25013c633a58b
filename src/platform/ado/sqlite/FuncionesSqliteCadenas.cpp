// The server's text functions the engine lacks or has with another meaning
// (CHAR, ASCII, DATALENGTH, CONCAT, QUOTENAME, REVERSE, STUFF, PATINDEX,
// NEWID). A varchar holds Windows-1252 bytes on the server: CHAR, ASCII and
// DATALENGTH count in that code page.
#include "platform/ado/sqlite/FuncionesSqliteComun.h"
#include "platform/ado/sqlite/TextoUnicode.h"
#include "platform/tipos/Cp1252Caracteres.h"

#include <QUuid>

namespace vq::sqlite {

namespace {

// CHAR(n): the code page's character; NULL outside 0-255.
void Caracter(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const qint64 n = sqlite3_value_int64(argv[0]);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || n < 0 || n > 255) return sqlite3_result_null(ctx);
    DevolverTexto(ctx, QString(QChar(CaracterCp1252(static_cast<unsigned char>(n)))));
}

// ASCII(s): the code of the first character; NULL for an empty text.
void Ascii(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QString s = ComoTexto(argv[0]);
    if (s.isEmpty()) return sqlite3_result_null(ctx);
    const int b = ByteCp1252(s[0].unicode());
    sqlite3_result_int(ctx, b < 0 ? '?' : b);
}

// vq_bytes(x, ancho): DATALENGTH, a text's characters times ancho (2 for a
// Unicode text); an int 4 bytes (8 past its range), a float 8; a negative
// ancho is the size of the column's type.
void Bytes(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const qint64 ancho = sqlite3_value_int64(argv[1]);
    if (ancho < 0 && sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_int64(ctx, -ancho);
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(argv[0]);
        return sqlite3_result_int(ctx, v >= INT32_MIN && v <= INT32_MAX ? 4 : 8);
    }
    case SQLITE_FLOAT: return sqlite3_result_int(ctx, 8);
    case SQLITE_BLOB: return sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));
    default: return sqlite3_result_int64(ctx, Texto(argv[0]).size() * ancho);
    }
}

// CONCAT(a, b, ...): NULL taken as empty, numbers written as the server writes them.
void Concatenar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString r;
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) != SQLITE_NULL) r += ComoTexto(argv[i]);
    DevolverTexto(ctx, r);
}

// QUOTENAME(s[, q]): s between the delimiters, its closing one doubled; NULL
// past 128 characters or for a delimiter the server does not take.
void Delimitar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AlgunoNulo(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = Texto(argv[0]);
    const QString q = argc > 1 ? Texto(argv[1]) : QStringLiteral("[");
    // Either delimiter of a pair names it.
    static const char* const pares[] = {"[]", "\"\"", "''", "()", "<>", "{}", "``"};
    const char* par = nullptr;
    for (const char* p : pares)
        if (q.size() == 1 && (q[0] == QLatin1Char(p[0]) || q[0] == QLatin1Char(p[1]))) par = p;
    if (!par || s.size() > 128) return sqlite3_result_null(ctx);
    const QChar abre = QLatin1Char(par[0]), cierra = QLatin1Char(par[1]);
    QString cuerpo = s;
    cuerpo.replace(cierra, QString(2, cierra));
    DevolverTexto(ctx, abre + cuerpo + cierra);
}

void Invertir(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    QString s = ComoTexto(argv[0]);
    std::reverse(s.begin(), s.end());
    DevolverTexto(ctx, s);
}

// STUFF(s, inicio, largo, otro): NULL for a start outside the text or a
// negative length; a NULL `otro` only deletes.
void Insertar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (AlgunoNulo(3, argv)) return sqlite3_result_null(ctx);
    const QString s = ComoTexto(argv[0]);
    const qint64 inicio = sqlite3_value_int64(argv[1]), largo = sqlite3_value_int64(argv[2]);
    if (inicio < 1 || inicio > s.size() || largo < 0) return sqlite3_result_null(ctx);
    const QString otro = sqlite3_value_type(argv[3]) == SQLITE_NULL ? QString() : ComoTexto(argv[3]);
    DevolverTexto(ctx, s.left(inicio - 1) + otro + s.mid(inicio - 1 + largo));
}

// PATINDEX(patron, s): where the pattern (LIKE's, under the rule) first
// matches; without a leading % only at the start.
void PosicionPatron(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (AlgunoNulo(2, argv)) return sqlite3_result_null(ctx);
    QString patron = Texto(argv[0]);
    const QString s = ComoTexto(argv[1]);
    const bool buscar = patron.startsWith(QLatin1Char('%'));
    if (buscar) patron.remove(0, 1);
    for (qsizetype i = 0; i <= (buscar ? s.size() - 1 : 0); ++i)
        if (Parecido(s.mid(i), patron)) return sqlite3_result_int64(ctx, i + 1);
    sqlite3_result_int(ctx, 0);
}

void NuevoId(sqlite3_context* ctx, int, sqlite3_value**) {
    DevolverTexto(ctx, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

}  // namespace

void RegistrarFuncionesCadenas(sqlite3* db) {
    Registrar(db, "vq_caracter", 1, Caracter);
    Registrar(db, "vq_ascii", 1, Ascii);
    Registrar(db, "vq_bytes", 2, Bytes);
    Registrar(db, "vq_concatenar", -1, Concatenar);
    Registrar(db, "vq_delimitar", 1, Delimitar);
    Registrar(db, "vq_delimitar", 2, Delimitar);
    Registrar(db, "vq_invertir", 1, Invertir);
    Registrar(db, "vq_insertar", 4, Insertar);
    Registrar(db, "vq_patron", 2, PosicionPatron);
    // A new value on every call: not deterministic.
    sqlite3_create_function_v2(db, "vq_nuevoid", 0, SQLITE_UTF8, nullptr, NuevoId, nullptr, nullptr, nullptr);
}

}  // namespace vq::sqlite
