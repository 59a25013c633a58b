// Checks of the database at open and after: an embedded file that is damaged,
// not a database or another program's is refused before anything writes to
// it; a database without the program's tables and views is refused once
// open; a damage the engine reports later ends the work on the file.
#include "data/DB_Dll.h"

#include "data/ModGlobalDatos.h"
#include "platform/ado/Proveedores.h"
#include "platform/ado/sqlite/ArchivosWal.h"
#include "platform/suite/RegistroErrores.h"
#include "platform/tipos/TextoVisible.h"
#include "platform/ui/Operador.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr long kDanada = 824;  // native number of a damaged database (the engine's "corrupt" and "not a database")
constexpr long kSoloLectura = 3906;  // a read-only database
constexpr long kPerdido = 5120;      // the open file was deleted, moved or replaced at its path

const QString kCrLf = QStringLiteral("\r\n");

quint32 Entero(const QByteArray& b, int desde) {
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<uchar>(b[desde + i]);
    return v;
}

// The engine's 100-byte header: its mark, a page size it can write, the
// fixed payload fractions, and a file no shorter than the pages the header
// counts. A file that cannot be read is left to the open to report.
bool CabeceraValida(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QByteArray c = f.read(100);
    if (c.size() < 100 || !c.startsWith(QByteArray("SQLite format 3\0", 16))) return false;
    const quint32 tamano = static_cast<uchar>(c[16]) << 8 | static_cast<uchar>(c[17]);
    const qint64 pagina = tamano == 1 ? 65536 : tamano;
    if (pagina < 512 || (pagina & (pagina - 1)) != 0) return false;
    if (static_cast<uchar>(c[21]) != 64 || static_cast<uchar>(c[22]) != 32 || static_cast<uchar>(c[23]) != 32)
        return false;
    // The page count is kept only while the change counter and its
    // "valid for" copy agree.
    const qint64 paginas = Entero(c, 28);
    return paginas == 0 || Entero(c, 24) != Entero(c, 92) || f.size() >= paginas * pagina;
}

struct Revision {
    bool danada = false;
    bool leida = false;   // the schema was read: objetos holds its tables and views
    QStringList objetos;  // with those the upgrade at open will create in it
    QStringList columnasFaltantes;  // TABLA.COLUMNA of the program's schema the file's tables lack
};

bool EsDano(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

struct CerrarBase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// Runs the statement, handing each row's first column over; the engine's
// result at the end (SQLITE_DONE when every row was read).
template <class F>
int Filas(sqlite3* db, const char* sql, F&& cada) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            cada(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    }
    sqlite3_finalize(st);
    return rc;
}

// The views and tables the upgrade at open creates in a file of an earlier
// schema: such a file lacks them until then.
QStringList ObjetosDeLaActualizacion(sqlite3* db) {
    int version = 0;
    Filas(db, "PRAGMA user_version", [&](const QString& v) { version = v.toInt(); });
    if (version >= vq::VersionEsquemaEmbebido()) return {};
    static const QRegularExpression crea(QStringLiteral("CREATE (?:TABLE|VIEW) (\\w+)"));
    QStringList nombres;
    for (const auto& m : crea.globalMatch(vq::SeccionStockEmbebida())) nombres.append(m.captured(1));
    return nombres;
}

// The columns of the program's schema that the file's tables of the same
// names lack (a look-alike file: the names right, the columns
// wrong), leaving out the objects the upgrade at open makes anew. The
// schema is built in memory to be read.
// TABLA.COLUMNA of the tables, and of the views too when asked (reading a
// view's columns compiles it: a few milliseconds for the file's many).
QSet<QString> Columnas(sqlite3* base, bool vistas) {
    QSet<QString> r;
    Filas(base,
          vistas ? "SELECT upper(m.name) || '.' || upper(p.name) FROM sqlite_master m, pragma_table_info(m.name) p "
                   "WHERE m.type IN ('table', 'view') AND m.name NOT LIKE 'sqlite%'"
                 : "SELECT upper(m.name) || '.' || upper(p.name) FROM sqlite_master m, pragma_table_info(m.name) p "
                   "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%'",
          [&](const QString& c) { r.insert(c); });
    return r;
}

QStringList ColumnasFaltantes(sqlite3* db, const QStringList& nuevos) {
    static const QSet<QString> modelo = [] {
        sqlite3* crudo = nullptr;
        sqlite3_open_v2(":memory:", &crudo, SQLITE_OPEN_READWRITE, nullptr);
        const std::unique_ptr<sqlite3, CerrarBase> memoria(crudo);
        const QByteArray esquema = vq::EsquemaEmbebido().toUtf8();
        return sqlite3_exec(memoria.get(), esquema.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
                   ? Columnas(memoria.get(), true)
                   : QSet<QString>();
    }();
    // The file's tables (a look-alike holds tables where the program has
    // views); its views are the program's own text, not read here.
    const QSet<QString> hay = Columnas(db, false);
    QSet<QString> tablas;
    for (const QString& c : hay) tablas.insert(c.section(QLatin1Char('.'), 0, 0));
    QSet<QString> nuevas;
    for (const QString& n : nuevos) nuevas.insert(n.toUpper());
    QStringList faltan;
    for (const QString& c : modelo) {
        const QString tabla = c.section(QLatin1Char('.'), 0, 0);
        if (tablas.contains(tabla) && !nuevas.contains(tabla) && !hay.contains(c)) faltan.append(c);
    }
    faltan.sort();
    return faltan;
}

// On a read-only handle of its own, so nothing is written to the file: the
// header and the whole schema (the check of every page runs in the
// background once the file is open, and the first write waits for it).
// Failures that are not a damage (a busy file, no access) are left to the
// real open.
Revision Revisar(const QString& ruta) {
    Revision r;
    if (!CabeceraValida(ruta)) {
        r.danada = true;
        return r;
    }
    sqlite3* crudo = nullptr;
    const int abierta = sqlite3_open_v2(ruta.toUtf8().constData(), &crudo, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, CerrarBase> db(crudo);
    if (abierta != SQLITE_OK) {
        r.danada = EsDano(abierta);
        return r;
    }
    // Another program's lock is waited out by the open itself (five seconds):
    // the check only reads a file it finds free, and waits no second time.
    sqlite3_busy_timeout(db.get(), 200);
    const int esquema = Filas(db.get(), "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')",
                              [&](const QString& nombre) { r.objetos.append(nombre); });
    r.danada = EsDano(esquema);
    r.leida = esquema == SQLITE_DONE;
    if (r.leida && r.objetos.contains(QStringLiteral("V_MV_STOCK_QUIRSEN"), Qt::CaseInsensitive)) {
        const QStringList nuevos = ObjetosDeLaActualizacion(db.get());
        r.objetos += nuevos;
        r.columnasFaltantes = ColumnasFaltantes(db.get(), nuevos);
    }
    return r;
}

// The names of requeridos that are not among presentes (letter case ignored).
QStringList Faltantes(const QStringList& requeridos, const QStringList& presentes) {
    QSet<QString> hay;
    for (const QString& p : presentes) hay.insert(p.trimmed().toUpper());
    QStringList faltan;
    for (const QString& r : requeridos)
        if (!hay.contains(r.trimmed().toUpper())) faltan.append(r);
    return faltan;
}

// The embedded file a connection string opens; empty for a server.
QString ArchivoIncorporado(const QString& cadena) {
    try {
        const vq::DestinoConexion d = vq::ElegirDestino(cadena);
        return d.motor == vq::Motor::Sqlite ? d.archivo : QString();
    } catch (...) {  // a text the open itself will refuse
        return {};
    }
}

// The connection is closed first (an embedded file is then never written
// again by this program, and a transaction in course no longer locks the
// other workstations out while the operator reads), the database is shown
// once, the reason logged, and the program ends.
[[noreturn]] void Rechazar(DB_Dll& db, const QString& texto, const QString& titulo) {
    try {
        if (db.gCnn.State() != 0) db.gCnn.Close();
    } catch (...) {
    }
    db.gOpenFlag = false;
    vq::UI().MsgBox(texto, vq::mb::OKOnly + vq::mb::Critical, titulo);
    try {
        vq::AgregarRegistroError(db.RutaRegistro(), vq::LineaRegistroError(QDateTime::currentDateTime(), titulo,
                                                                           QString(texto).replace(kCrLf, " "), 0));
    } catch (...) {
    }
    vq::TerminarPrograma(kFinPorError);
}

[[noreturn]] void RechazarDanada(DB_Dll& db, const QString& archivo) {
    const QString donde = archivo.isEmpty() ? QStringLiteral("La base de datos ") + db.gDBName +
                                                  QStringLiteral(" del servidor ") + db.gServidor +
                                                  QStringLiteral(" informa que está dañada.")
                                            : QStringLiteral("El archivo de la base de datos está dañado o no es "
                                                             "una base de datos:") +
                                                  kCrLf + vq::Abreviado(archivo);
    Rechazar(db,
             donde + kCrLf + kCrLf +
                 QStringLiteral("El programa no escribirá nada más en ella y se cerrará. Restaure la última copia "
                                "de seguridad de la base de datos antes de volver a usarla."),
             QStringLiteral("Base de datos dañada"));
}

// The names, as many as a box holds.
QString Lista(const QStringList& nombres) {
    constexpr qsizetype kMostrados = 30;
    if (nombres.size() <= kMostrados) return nombres.join(QStringLiteral(", "));
    return nombres.mid(0, kMostrados).join(QStringLiteral(", ")) +
           QStringLiteral(" y %1 más").arg(nombres.size() - kMostrados);
}

[[noreturn]] void RechazarIncompleta(DB_Dll& db, const QString& archivo, const QStringList& faltan,
                                     const QString& que = QStringLiteral("las tablas y vistas")) {
    const QString donde = archivo.isEmpty() ? QStringLiteral("del servidor ") + db.gServidor : vq::Abreviado(archivo);
    Rechazar(db,
             QStringLiteral("La base de datos ") + vq::Abreviado(db.gDBName) + QStringLiteral(" (") + donde +
                 QStringLiteral(") no tiene ") + que + QStringLiteral(" que el programa necesita. Faltan:") + kCrLf + kCrLf +
                 Lista(faltan) + kCrLf + kCrLf +
                 QStringLiteral("Verifique que eligió la base de datos de la empresa. El programa se cerrará."),
             QStringLiteral("Base de datos incompleta"));
}

}  // namespace

void DB_Dll::RevisarArchivo() {
    const QString archivo = ArchivoIncorporado(gConnString);
    if (archivo.isEmpty() || !QFileInfo(archivo).isFile()) return;
    // Each file gets its whole check once per run: the grids open it again.
    static QSet<QString> revisados;
    const QString clave = QFileInfo(archivo).canonicalFilePath();
    if (revisados.contains(clave) && ObjetosRequeridos.isEmpty()) return;
    const vq::sqlite::ArchivosWal companeros(archivo);
    const Revision r = Revisar(archivo);
    companeros.Retirar();  // the check's handle leaves the folder as it found it
    if (r.danada) RechazarDanada(*this, archivo);
    if (r.leida) revisados.insert(clave);  // a file held by another program is checked at its next open
    // Another program's file, an empty one or one without some of the
    // program's objects: opening it would already write to it.
    if (!r.leida || ObjetosRequeridos.isEmpty()) return;
    const QStringList faltan = Faltantes(ObjetosRequeridos, r.objetos);
    if (!faltan.isEmpty()) RechazarIncompleta(*this, archivo, faltan);
    if (!r.columnasFaltantes.isEmpty())
        RechazarIncompleta(*this, archivo, r.columnasFaltantes, QStringLiteral("las columnas"));
}

void DB_Dll::RevisarObjetos() {
    if (ObjetosRequeridos.isEmpty()) return;
    QStringList presentes;
    vq::Recordset rs = gCnn.OpenSchema(vq::esquema::kTablas);
    for (; !rs.Eof(); rs.MoveNext()) presentes.append(rs.Fields()["TABLE_NAME"].Value().ToString());
    const QStringList faltan = Faltantes(ObjetosRequeridos, presentes);
    if (!faltan.isEmpty()) RechazarIncompleta(*this, ArchivoIncorporado(gCnn.ConnectionString()), faltan);
}

void DB_Dll::TerminarSiSoloLectura() {
    if (gCnn.Errors().Count() == 0 || gCnn.Errors()[0].NativeError() != kSoloLectura) return;
    const QString archivo = ArchivoIncorporado(gConnString);
    if (archivo.isEmpty()) return;
    // A disk mounted read-only is no matter of permissions.
    const bool disco = gCnn.Errors()[0].Description().contains(QLatin1String("el disco es de solo lectura"));
    Rechazar(*this,
             QStringLiteral("El archivo de la base de datos ") + vq::Abreviado(gDBName) +
                 (disco ? QStringLiteral(" está en un disco de solo lectura:") : QStringLiteral(" es de solo lectura:")) +
                 kCrLf + vq::Abreviado(archivo) + kCrLf + kCrLf +
                 (disco ? QStringLiteral("El programa no podría grabar nada en él y se cerrará. Copie la base de datos "
                                         "a un disco que admita escritura, o pida que lo monten así, y vuelva a abrir "
                                         "el programa.")
                        : QStringLiteral("El programa no podría grabar nada en él y se cerrará. Pida que le den permiso "
                                         "de escritura sobre el archivo y vuelva a abrir el programa.")),
             QStringLiteral("Base de datos de solo lectura"));
}

void DB_Dll::TerminarSiDanada() {
    if (gCnn.Errors().Count() == 0) return;
    const vq::Error e = gCnn.Errors()[0];
    if (e.NativeError() == kDanada) RechazarDanada(*this, ArchivoIncorporado(gCnn.ConnectionString()));
    if (e.NativeError() != kPerdido) return;
    Rechazar(*this,
             e.Description() + kCrLf + kCrLf +
                 QStringLiteral("No se grabó nada de la última operación. El programa no escribirá nada más y se "
                                "cerrará: vuelva a abrirlo sobre el archivo de la base de datos ") +
                 gDBName + QStringLiteral("."),
             QStringLiteral("Archivo de la base de datos perdido"));
}

void DB_Dll::RevisarArchivoAbierto() {
    if (!gOpenFlag || gCnn.State() == 0) return;
    try {
        gCnn.ComprobarArchivo();
    } catch (const vq::VbError&) {
        TerminarSiDanada();
    }
}
