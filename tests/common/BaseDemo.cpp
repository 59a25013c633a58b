/*
 * Builds and reads test databases through the sqlite3 C API. Every open goes through Abrir, which
 * returns a unique_ptr whose deleter closes the handle, so the std::runtime_error thrown by Fallar
 * with the engine's message leaves no handle open. A BaseDemo copies its company database from
 * Plantilla, which builds each Contenido once per process from the db/ scripts, and then builds
 * its statistics database fresh. Consultar steps through a query and turns each column into text
 * through Texto, keeping SQL NULL apart from empty text.
 */
#include "common/BaseDemo.h"

#include <QDir>
#include <QFile>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

struct CerrarBase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Base = std::unique_ptr<sqlite3, CerrarBase>;

// A null detail is replaced by empty text.
[[noreturn]] void Fallar(const QString& que, const char* detalle) {
    throw std::runtime_error((que + ": " + QString::fromUtf8(detalle ? detalle : "")).toStdString());
}

Base Abrir(const QString& archivo, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, flags, nullptr);
    // Wrapped before rc is checked because sqlite3_open_v2 can hand back a handle even when it
    // fails, and that handle must still be closed. Its message is used when there is one,
    // otherwise the text for the code.
    Base base(db);
    if (rc != SQLITE_OK)
        Fallar("No se pudo abrir " + archivo, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // Waits up to 5000 ms for a lock held by the code under test rather than failing at once with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
    return base;
}

// The default flags never create a file; only CrearBase passes SQLITE_OPEN_CREATE.
void EjecutarEn(const QString& archivo, const QString& sql, int flags = SQLITE_OPEN_READWRITE) {
    Base db = Abrir(archivo, flags);
    char* error = nullptr;
    if (sqlite3_exec(db.get(), sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString texto = QString::fromUtf8(error ? error : "");
        // The engine's message is copied before sqlite3_free releases it.
        sqlite3_free(error);
        Fallar("Error en " + archivo, texto.toUtf8().constData());
    }
}

QString Texto(sqlite3_stmt* st, int col) {
    // The type is checked first because sqlite3_column_text gives a null pointer for NULL.
    if (sqlite3_column_type(st, col) == SQLITE_NULL)
        return QString();
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    const QString s = QString::fromUtf8(p, sqlite3_column_bytes(st, col));
    // An empty value could come out as a null QString. It is forced to an empty one so that only
    // SQL NULL reads as null, as Filas promises.
    return s.isNull() ? QString(QLatin1String("")) : s;
}

// Building the demo takes a while; build each kind once per test program and
// copy the file for every instance.
QString Plantilla(BaseDemo::Contenido contenido) {
    // Both statics live until the program ends. If CrearBase throws, nothing is stored, so the
    // next call tries again.
    static QTemporaryDir dir;
    static std::map<BaseDemo::Contenido, QString> hechas;
    auto it = hechas.find(contenido);
    if (it != hechas.end())
        return it->second;
    const bool demo = contenido == BaseDemo::Contenido::Demo;
    const QString archivo = dir.filePath(demo ? "demo.sqlite" : "esquema.sqlite");
    BaseDemo::CrearBase(archivo, demo ? QStringList{"schema.sql", "demo.sql"} : QStringList{"schema.sql"});
    return hechas[contenido] = archivo;
}

void Copiar(const QString& origen, const QString& destino) {
    // QFile::copy does not overwrite an existing file.
    QFile::remove(destino);
    if (!QFile::copy(origen, destino))
        throw std::runtime_error(("No se pudo copiar " + origen + " a " + destino).toStdString());
    // The copy gets owner read and write whatever the template's permissions were, so both tests
    // and the code under test can change it.
    QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

BaseDemo::BaseDemo(Contenido contenido, const QString& nombre) {
    if (!carpeta_.isValid())
        throw std::runtime_error("No se pudo crear la carpeta temporal");
    archivo_ = carpeta_.filePath(nombre + ".sqlite");
    Copiar(Plantilla(contenido), archivo_);
    // Unlike the company database, the statistics database is rebuilt for every instance.
    CrearBase(ArchivoEstadisticas(), {"estadisticas.sql"});
}

QString BaseDemo::Carpeta() const { return carpeta_.path(); }
QString BaseDemo::Archivo() const { return archivo_; }
QString BaseDemo::ArchivoEstadisticas() const { return carpeta_.filePath("KT_RESUMENDIARI.sqlite"); }

void BaseDemo::UsarComoCarpetaDatos() const {
    qputenv("VI000VE_DATA", QFile::encodeName(Carpeta()));
}

void BaseDemo::Ejecutar(const QString& sql) const { EjecutarEn(archivo_, sql); }

std::vector<QStringList> BaseDemo::Filas(const QString& sql) const { return Consultar(archivo_, sql); }

std::vector<QStringList> BaseDemo::Consultar(const QString& archivo, const QString& sql) {
    // Read-write: a database the code under test left in WAL mode needs it to be read.
    Base db = Abrir(archivo, SQLITE_OPEN_READWRITE);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        Fallar("Error en la consulta " + sql, sqlite3_errmsg(db.get()));
    std::vector<QStringList> filas;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList fila;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            fila << Texto(st, c);
        filas.push_back(fila);
    }
    // Finalized before rc is checked, so the statement is released whether the loop ended on
    // SQLITE_DONE or on an error.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        Fallar("Error en la consulta " + sql, sqlite3_errmsg(db.get()));
    return filas;
}

QString BaseDemo::Valor(const QString& sql) const {
    const auto filas = Filas(sql);
    // Null when the query returns no row or a row without columns.
    return filas.empty() || filas.front().isEmpty() ? QString() : filas.front().front();
}

QString BaseDemo::Script(const QString& nombre) {
    // The script folder is fixed at build time by VQ_DB_DIR.
    QFile f(QDir(QStringLiteral(VQ_DB_DIR)).filePath(nombre));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("No se encuentra el script " + f.fileName()).toStdString());
    return QString::fromUtf8(f.readAll());
}

void BaseDemo::CrearBase(const QString& archivo, const QStringList& scripts) {
    QString sql;
    for (const QString& s : scripts)
        sql += Script(s) + "\n";
    // An older file is removed so the scripts run on an empty database.
    QFile::remove(archivo);
    EjecutarEn(archivo, sql, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}
