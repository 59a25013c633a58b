// Test helper: a temporary data folder holding an embedded company database
// built from db/schema.sql (and db/demo.sql) plus the statistics database
// KT_RESUMENDIARI.sqlite from db/estadisticas.sql. Uses the sqlite3 C API
// directly, so tests can prepare and inspect data independently of the code
// under test. The folder and its files are removed with the object.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

class BaseDemo {
public:
    enum class Contenido {
        SoloEsquema,  // empty tables and views
        Demo          // schema + demo company
    };

    // Creates <folder>/<nombre>.sqlite and <folder>/KT_RESUMENDIARI.sqlite.
    // Throws std::runtime_error when a script fails.
    explicit BaseDemo(Contenido contenido = Contenido::Demo, const QString& nombre = "DEMO");
    BaseDemo(const BaseDemo&) = delete;
    BaseDemo& operator=(const BaseDemo&) = delete;

    QString Carpeta() const;              // the data folder
    QString Archivo() const;              // <Carpeta>/<nombre>.sqlite
    QString ArchivoEstadisticas() const;  // <Carpeta>/KT_RESUMENDIARI.sqlite
    void UsarComoCarpetaDatos() const;    // sets $VI000VE_DATA to Carpeta()

    // Runs one or more statements on the company database (throws on error).
    void Ejecutar(const QString& sql) const;
    // All rows of a query; a NULL value gives a null QString, empty text an
    // empty (non-null) one.
    std::vector<QStringList> Filas(const QString& sql) const;
    // First column of the first row; a null QString when there is no row.
    QString Valor(const QString& sql) const;

    // All rows of a query on any database file (e.g. ArchivoEstadisticas()).
    static std::vector<QStringList> Consultar(const QString& archivo, const QString& sql);
    // Builds a database file from scripts of db/ (e.g. {"schema.sql", "demo.sql"}).
    static void CrearBase(const QString& archivo, const QStringList& scripts);
    // Text of a script of db/.
    static QString Script(const QString& nombre);

private:
    QTemporaryDir carpeta_;
    QString archivo_;
};
