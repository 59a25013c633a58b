#include "platform/ado/sqlite/ErroresSqlite.h"

#include <sqlite3.h>

namespace vq::sqlite {

namespace {

const QString kFuente = QStringLiteral("vq.SQLite");

// The Spanish text says what happened; the engine's own words are kept only
// where nothing else tells it (an error not mapped here).
FalloProveedor Fallo(long numero, long nativo, const char* estado, const QString& texto, const QString& = {}) {
    return FalloProveedor::Simple(numero, nativo, QString::fromLatin1(estado), texto, kFuente);
}

FalloProveedor SinTraducir(long numero, const char* estado, const QString& texto, const QString& mensaje) {
    return FalloProveedor::Simple(numero, 50000, QString::fromLatin1(estado),
                                  texto + QStringLiteral(" [motor: %1]").arg(mensaje), kFuente);
}

// What concerns the file rather than the statement names it.
QString Del(const QString& texto, const QString& archivo) {
    return archivo.isEmpty() ? texto : texto + QStringLiteral(" (archivo: %1)").arg(archivo);
}

// The name after "prefix: " in the engine's message.
QString Tras(const QString& mensaje, const QString& prefijo) { return mensaje.mid(mensaje.indexOf(prefijo) + prefijo.size()).trimmed(); }

// An error the program's own functions raise as the server would: "[n] text".
bool ErrorDelServidor(const QString& m, FalloProveedor& r) {
    const qsizetype cierre = m.indexOf(QLatin1String("] "));
    bool ok = false;
    const long n = m.startsWith(QLatin1Char('[')) && cierre > 1 ? m.mid(1, cierre - 1).toLong(&ok) : 0;
    if (!ok) return false;
    const bool conversion = n == 241 || n == 245 || n == 8114;
    r = FalloProveedor::Simple(conversion ? err::kCantConvert : err::kErrorsInCommand, n,
                               QString::fromLatin1(conversion ? "22018" : "22003"), m.mid(cierre + 2), kFuente);
    return true;
}

FalloProveedor ErrorDeInstruccion(const QString& m) {
    auto empieza = [&](const char* p) { return m.startsWith(QLatin1String(p)); };
    FalloProveedor propio = FalloProveedor::Simple(0, 0, {}, {}, kFuente);
    if (ErrorDelServidor(m, propio)) return propio;
    if (empieza("no such table:") || empieza("no such view:"))
        return Fallo(err::kNoTable, err::kInvalidObject, "42S02",
                     QStringLiteral("El nombre de objeto '%1' no es válido.").arg(Tras(m, QStringLiteral(":"))), m);
    if (empieza("no such column:"))
        return Fallo(err::kErrorsInCommand, err::kInvalidColumn, "42S22",
                     QStringLiteral("El nombre de columna '%1' no es válido.").arg(Tras(m, QStringLiteral(":"))), m);
    if (m.contains(QLatin1String("syntax error")) || empieza("incomplete input") || empieza("unrecognized token"))
        return Fallo(err::kErrorsInCommand, err::kSyntax, "42000", QStringLiteral("Sintaxis incorrecta en la instrucción."), m);
    if (empieza("no such function:"))
        return Fallo(err::kErrorsInCommand, 195, "42000",
                     QStringLiteral("'%1' no es un nombre de función reconocido.").arg(Tras(m, QStringLiteral(":"))), m);
    if (empieza("wrong number of arguments"))
        return Fallo(err::kErrorsInCommand, 174, "42000", QStringLiteral("Número incorrecto de argumentos de una función."), m);
    if (empieza("ambiguous column name:"))
        return Fallo(err::kErrorsInCommand, 209, "42000",
                     QStringLiteral("El nombre de columna '%1' es ambiguo.").arg(Tras(m, QStringLiteral(":"))), m);
    if (m.contains(QLatin1String("already exists")))
        return Fallo(err::kErrorsInCommand, 2714, "42S01", QStringLiteral("Ya hay un objeto con ese nombre en la base de datos."), m);
    if (empieza("duplicate column name"))
        return Fallo(err::kErrorsInCommand, 2705, "42S21", QStringLiteral("Los nombres de columna de la tabla deben ser únicos."), m);
    if (empieza("cannot commit") || empieza("cannot rollback")) {
        const bool commit = empieza("cannot commit");
        return Fallo(err::kErrorsInCommand, commit ? 3902 : 3903, "25000",
                     QStringLiteral("La solicitud %1 TRANSACTION no tiene la correspondiente BEGIN TRANSACTION.")
                         .arg(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")),
                     m);
    }
    return SinTraducir(err::kErrorsInCommand, "42000", QStringLiteral("Error en la instrucción SQL."), m);
}

}  // namespace

FalloProveedor FalloSqlite(int ext, const QString& m, const QString& archivo) {
    switch (ext) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        return Fallo(err::kIntegrityViolation, err::kDuplicateKey, "23000",
                     QStringLiteral("Infracción de la restricción de clave única: no se puede insertar una clave duplicada."), m);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return Fallo(err::kIntegrityViolation, err::kReference, "23000",
                     QStringLiteral("La instrucción entra en conflicto con una restricción de referencia (FOREIGN KEY)."), m);
    case SQLITE_CONSTRAINT_CHECK:
        return Fallo(err::kIntegrityViolation, err::kReference, "23000",
                     QStringLiteral("La instrucción entra en conflicto con una restricción CHECK."), m);
    case SQLITE_CONSTRAINT_NOTNULL:
        return Fallo(err::kIntegrityViolation, err::kNotNull, "23000",
                     QStringLiteral("No se puede insertar el valor NULL en una columna que no admite valores NULL."), m);
    case SQLITE_CONSTRAINT_TRIGGER:
        return Fallo(err::kErrorsInCommand, 50000, "42000", m, m);
    case SQLITE_MISMATCH:
        return Fallo(err::kCantConvert, 245, "22018", QStringLiteral("Error de conversión de tipos de datos."), m);
    default:
        break;
    }
    switch (ext & 0xff) {
    case SQLITE_CONSTRAINT:
        return Fallo(err::kIntegrityViolation, err::kReference, "23000",
                     QStringLiteral("La instrucción entra en conflicto con una restricción."), m);
    // A time-out is the command's failure, never a lost link: the caller must
    // not reconnect (that would drop its open transaction).
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Fallo(err::kErrorsInCommand, kBloqueoAgotado, "HYT00",
                     Del(QStringLiteral("La base de datos está ocupada por otro programa o usuario y se agotó el "
                                        "tiempo de espera. Intente nuevamente."),
                         archivo));
    case SQLITE_INTERRUPT:
        return Fallo(kTiempoAgotado, 0, "HYT00",
                     QStringLiteral("Se agotó el tiempo de espera de la instrucción."), m);
    case SQLITE_READONLY:
        return Fallo(err::kErrorsInCommand, 3906, "25000",
                     Del(QStringLiteral("No se puede modificar la base de datos: es de solo lectura."), archivo));
    case SQLITE_FULL:
        return Fallo(err::kErrorsInCommand, 1105, "HY000",
                     Del(QStringLiteral("No queda espacio en el disco para la base de datos."), archivo));
    case SQLITE_IOERR:
        return Fallo(err::kEFail, 823, "HY000",
                     Del(QStringLiteral("Error de lectura o escritura en el archivo de la base de datos."), archivo));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Fallo(err::kEFail, 824, "HY000",
                     Del(QStringLiteral("El archivo de la base de datos está dañado o no es una base de datos."), archivo));
    case SQLITE_ERROR:
        return ErrorDeInstruccion(m);
    default:
        return SinTraducir(err::kErrorsInCommand, "HY000", QStringLiteral("Error de la base de datos."), m);
    }
}

FalloProveedor ArchivoPerdido(const QString& archivo, bool otroEnSuLugar) {
    const QString que = otroEnSuLugar ? QStringLiteral("fue reemplazado por otro archivo")
                                      : QStringLiteral("fue borrado o movido");
    return FalloProveedor::Simple(err::kEFail, kArchivoPerdido, QStringLiteral("HY000"),
                                  QStringLiteral("El archivo de la base de datos %1 mientras el programa lo tenía "
                                                 "abierto: %2")
                                      .arg(que, archivo),
                                  kFuente);
}

FalloProveedor FalloSqlite(sqlite3* db) {
    const char* archivo = sqlite3_db_filename(db, "main");
    return FalloSqlite(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)),
                       archivo ? QString::fromUtf8(archivo) : QString());
}

}  // namespace vq::sqlite
