#include "platform/ado/sqlite/FuncionesSqlite.h"

#include "platform/ado/sqlite/FuncionesSqliteComun.h"

#include "platform/ado/Fechas.h"

#include <QString>
#include <sqlite3.h>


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

// The text of n UTF-8 bytes, cut to `largo` characters (all when below 0).
void DevolverCortado(sqlite3_context* ctx, const char* p, int n, qint64 largo) {
    if (largo < 0 || n <= largo) return sqlite3_result_text(ctx, p, n, SQLITE_TRANSIENT);
    DevolverTexto(ctx, QString::fromUtf8(p, n).left(largo));
}

// vq_convertir(x, estilo[, largo]): with a length, CONVERT(VARCHAR(largo), x,
// estilo) in one call, the page's date written once.
void Convertir(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    const qint64 largo = argc > 2 ? sqlite3_value_int64(argv[2]) : -1;
    QDate fecha;
    QTime hora;
    // A date is ISO text, or 'YYYYMMDD' that a date column's affinity stored as a number.
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_TEXT || t == SQLITE_INTEGER) {
        char dia[16];  // a page's date column: its bytes, no text in between
        if (const int bytes = FechaEstilo(p, n, sqlite3_value_int(argv[1]), dia); bytes >= 0)
            return DevolverCortado(ctx, dia, bytes, largo);
        const QString s = LeerFecha(p, n, fecha, hora) ? FormatoEstilo(fecha, hora, sqlite3_value_int(argv[1])) : QString();
        if (!s.isEmpty()) return DevolverTexto(ctx, largo < 0 ? s : s.left(largo));
    }
    DevolverCortado(ctx, p, n, largo);
}

// vq_error(n, texto): the server's error n, where a statement the translator
// writes meets a state the server refuses (TRUNCATE of a referenced table).
void Error(sqlite3_context* ctx, int, sqlite3_value** argv) {
    ErrorServidor(ctx, sqlite3_value_int(argv[0]), Texto(argv[1]));
}

}  // namespace

void ErrorServidor(sqlite3_context* ctx, int numero, const QString& texto) {
    const QByteArray m = QStringLiteral("[%1] %2").arg(numero).arg(texto).toUtf8();
    sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
}

void ErrorConversion(sqlite3_context* ctx, const QString& texto, const QString& tipo) {
    ErrorServidor(ctx, 245, QStringLiteral("Error de conversión al convertir el valor varchar '%1' al tipo de datos %2.")
                                .arg(texto, tipo));
}

void Desborde(sqlite3_context* ctx, const QString& tipo) {
    ErrorServidor(ctx, 8115, tipo.isEmpty() ? QStringLiteral("Error de desbordamiento aritmético.")
                                            : QStringLiteral("Error de desbordamiento aritmético al convertir expression "
                                                             "al tipo de datos %1.").arg(tipo));
}

void RegistrarFunciones(sqlite3* db) {
    Registrar(db, "CHARINDEX", 2, Charindex);
    Registrar(db, "CHARINDEX", 3, Charindex);
    Registrar(db, "vq_convertir", 2, Convertir);
    Registrar(db, "vq_convertir", 3, Convertir);
    Registrar(db, "vq_error", 2, Error);
    RegistrarFuncionesAritmetica(db);
    RegistrarFuncionesNumeros(db);
    RegistrarFuncionesDecimal(db);
    RegistrarFuncionesFecha(db);
    RegistrarFuncionesTextos(db);
    RegistrarFuncionesCadenas(db);
    RegistrarFuncionesMatematicas(db);
}

}  // namespace vq::sqlite
