#include "platform/ado/sqlite/FuncionesSqlite.h"

#include "platform/ado/sqlite/FuncionesSqliteComun.h"

#include "platform/ado/Fechas.h"

#include <QString>
#include <sqlite3.h>

#include <string>

namespace vq::sqlite {

namespace {


void Charindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AlgunoNulo(argc, argv)) return sqlite3_result_null(ctx);
    const QString buscado = Texto(argv[0]);
    const QString texto = Texto(argv[1]);
    long long inicio = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
    if (inicio < 1) inicio = 1;
    if (buscado.isEmpty() || inicio > texto.size()) return sqlite3_result_int(ctx, 0);
    const qsizetype p = texto.indexOf(buscado, static_cast<qsizetype>(inicio - 1), Qt::CaseInsensitive);
    sqlite3_result_int64(ctx, p < 0 ? 0 : p + 1);
}

void Convertir(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    QDate fecha;
    QTime hora;
    // A date is ISO text, or 'YYYYMMDD' that a date column's affinity stored as a number.
    const int t = sqlite3_value_type(v);
    if ((t == SQLITE_TEXT || t == SQLITE_INTEGER) && LeerFecha(p, n, fecha, hora)) {
        const QString s = FormatoEstilo(fecha, hora, sqlite3_value_int(argv[1]));
        if (!s.isEmpty()) return DevolverTexto(ctx, s);
    }
    sqlite3_result_text(ctx, p, n, SQLITE_TRANSIENT);
}

void ErrorConversion(sqlite3_context* ctx, const QString& texto, const char* tipo) {
    ErrorServidor(ctx, 245, QStringLiteral("Error de conversión al convertir el valor varchar '%1' al tipo de datos %2.")
                                .arg(texto, QLatin1String(tipo)));
}

void Desborde(sqlite3_context* ctx) { ErrorServidor(ctx, 8115, QStringLiteral("Error de desbordamiento aritmético.")); }

void SumarEnteros(sqlite3_context* ctx, qint64 a, qint64 b) {
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r)) return Desborde(ctx);
    sqlite3_result_int64(ctx, r);
}

bool EsNumero(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// A number and a text: the text becomes the number's type as the server
// converts it (blanks around it allowed, an empty text is 0), then they add.
void SumarTexto(sqlite3_context* ctx, sqlite3_value* numero, sqlite3_value* texto) {
    const QString s = Texto(texto);
    QDate f;
    QTime h;
    const QByteArray b = s.toUtf8();
    if (b.size() >= 10 && b[4] == '-' && LeerFecha(b.constData(), static_cast<int>(b.size()), f, h))
        return sqlite3_result_error(ctx, "la suma de una fecha y un número con + no está admitida (use DATEADD)", -1);
    const QString limpio = s.trimmed();
    bool ok = true;
    if (sqlite3_value_type(numero) == SQLITE_INTEGER) {
        const qint64 i = limpio.isEmpty() ? 0 : limpio.toLongLong(&ok);
        if (!ok) return ErrorConversion(ctx, s, "int");
        return SumarEnteros(ctx, sqlite3_value_int64(numero), i);
    }
    const double d = limpio.isEmpty() ? 0 : limpio.toDouble(&ok);
    if (!ok) return ErrorConversion(ctx, s, "float");
    sqlite3_result_double(ctx, sqlite3_value_double(numero) + d);
}

// a + b as the server gives it for the values' types: numbers add, texts
// join, a number and a text that reads as a number add, NULL gives NULL.
void Mas(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (sqlite3_value_type(a) == SQLITE_NULL || sqlite3_value_type(b) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (EsNumero(a) && EsNumero(b)) {
        if (sqlite3_value_type(a) == SQLITE_FLOAT || sqlite3_value_type(b) == SQLITE_FLOAT)
            return sqlite3_result_double(ctx, sqlite3_value_double(a) + sqlite3_value_double(b));
        return SumarEnteros(ctx, sqlite3_value_int64(a), sqlite3_value_int64(b));
    }
    if (EsNumero(a)) return SumarTexto(ctx, a, b);
    if (EsNumero(b)) return SumarTexto(ctx, b, a);
    std::string r(reinterpret_cast<const char*>(sqlite3_value_text(a)), static_cast<size_t>(sqlite3_value_bytes(a)));
    r.append(reinterpret_cast<const char*>(sqlite3_value_text(b)), static_cast<size_t>(sqlite3_value_bytes(b)));
    sqlite3_result_text(ctx, r.data(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

}  // namespace

void ErrorServidor(sqlite3_context* ctx, int numero, const QString& texto) {
    const QByteArray m = QStringLiteral("[%1] %2").arg(numero).arg(texto).toUtf8();
    sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
}

void RegistrarFunciones(sqlite3* db) {
    Registrar(db, "CHARINDEX", 2, Charindex);
    Registrar(db, "CHARINDEX", 3, Charindex);
    Registrar(db, "vq_mas", 2, Mas);
    Registrar(db, "vq_convertir", 2, Convertir);
    RegistrarFuncionesFecha(db);
    RegistrarFuncionesTextos(db);
}

}  // namespace vq::sqlite
