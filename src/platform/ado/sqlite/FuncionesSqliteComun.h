#pragma once
// What the program's own SQL functions share: reading and returning values.
#include <QString>
#include <sqlite3.h>

namespace vq::sqlite {

inline QString Texto(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

inline void DevolverTexto(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

inline bool AlgunoNulo(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

using FuncionSql = void (*)(sqlite3_context*, int, sqlite3_value**);

// A deterministic function of the connection, for UTF-8 text.
inline void Registrar(sqlite3* db, const char* nombre, int argumentos, FuncionSql f) {
    sqlite3_create_function_v2(db, nombre, argumentos, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f, nullptr, nullptr,
                               nullptr);
}

// Raises the server's error: its number is kept in the engine's message as
// "[n] text", where ErroresSqlite reads it.
void ErrorServidor(sqlite3_context* ctx, int numero, const QString& texto);
// Error 245: a text that does not convert to the type (int, float, bit ...).
void ErrorConversion(sqlite3_context* ctx, const QString& texto, const QString& tipo);
// Error 8115: a value out of the type's range (empty tipo: an operation's result).
void Desborde(sqlite3_context* ctx, const QString& tipo = {});

// The value's decimal digits ("-12.345"): a text as written, a number in its
// shortest exact form; false for a text that is no number.
bool Decimal(sqlite3_value* v, QString& r);
// The number rounded half away from zero (or cut, truncar) to `escala` decimals.
QString Redondear(const QString& numero, int escala, bool truncar = false);
// A float as the server writes it as text: no ".0" on a whole number, up to
// 15 significant digits ('36', '2.5').
QString TextoNumero(double d);
// A value as the server writes it in a text: a float without the engine's ".0".
QString ComoTexto(sqlite3_value* v);

// A DECIMAL or MONEY value as a whole number of units of its scale.
using Escalado = __int128;
Escalado Potencia(int n);  // 10^n
// The value at `escala` decimals, rounded half away from zero; false for a
// text that is no number or a value past 38 digits.
bool LeerEscalado(sqlite3_value* v, int escala, Escalado& r);
// Its digits ("-12.3400").
QString TextoEscalado(Escalado r, int escala);
// As the result: the nearest double up to 15 digits (a whole number at scale
// 0), its digits past them.
void DevolverEscalado(sqlite3_context* ctx, Escalado r, int escala);
// A result of the engine's arithmetic on decimals that a double cannot hold
// at `escala` decimals: refused by name (true), never rounded to another value.
bool RechazarInexacto(sqlite3_context* ctx, sqlite3_value* v, int escala);

void RegistrarFuncionesAritmetica(sqlite3* db);
void RegistrarFuncionesDecimal(sqlite3* db);
void RegistrarFuncionesNumeros(sqlite3* db);
void RegistrarFuncionesFecha(sqlite3* db);
void RegistrarFuncionesTextos(sqlite3* db);
void RegistrarFuncionesCadenas(sqlite3* db);
void RegistrarFuncionesMatematicas(sqlite3* db);

}  // namespace vq::sqlite
