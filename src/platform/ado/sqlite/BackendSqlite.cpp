#include "platform/ado/sqlite/BackendSqlite.h"

#include "platform/ado/Consulta.h"
#include "platform/ado/Proveedores.h"
#include "platform/ado/sqlite/ActualizacionEsquema.h"
#include "platform/ado/sqlite/AperturaArchivo.h"
#include "platform/ado/sqlite/ArchivosWal.h"
#include "platform/ado/sqlite/CacheSentencias.h"
#include "platform/ado/sqlite/ErroresSqlite.h"
#include "platform/ado/sqlite/EsquemaDeclarado.h"
#include "platform/ado/sqlite/IdentidadAgregada.h"
#include "platform/ado/sqlite/LecturaFilas.h"
#include "platform/ado/sqlite/ReglaTexto.h"
#include "platform/ado/sqlite/EsperaBloqueo.h"
#include "platform/ado/sqlite/RevisionPaginas.h"
#include "platform/ado/sqlite/TiempoComando.h"
#include "platform/ado/sqlite/ConexionSqlite.h"
#include "platform/ado/sqlite/Traductor.h"
#include "platform/ado/sqlite/ValoresLote.h"
#include "platform/tipos/TextoVisible.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>

namespace vq {

namespace {

using sqlite::FalloSqlite;
using vq::NoEsConsulta;

struct Finalizar {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
// A statement the engine compiled, finalized with its owner.
using Compilada = std::unique_ptr<sqlite3_stmt, Finalizar>;

bool EsModificacion(sqlite3_stmt* st) {
    if (sqlite3_stmt_readonly(st) || sqlite3_column_count(st) > 0) return false;
    const char* p = sqlite3_sql(st);
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    for (const char* palabra : {"INSERT", "UPDATE", "DELETE", "REPLACE"}) {
        const size_t n = std::strlen(palabra);
        if (sqlite3_strnicmp(p, palabra, static_cast<int>(n)) == 0 && !std::isalnum(static_cast<unsigned char>(p[n])))
            return true;
    }
    return false;
}

// The file a path names: another file put in its place is another one even
// under the same name (an open handle keeps its own file's number taken).
std::pair<dev_t, ino_t> Identidad(const QString& ruta) {
    struct stat e {};
    if (::stat(QFile::encodeName(ruta).constData(), &e) != 0) return {0, 0};
    return {e.st_dev, e.st_ino};
}

int VersionEsquema(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int v = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return v;
}

class BackendSqlite : public Backend {
public:
    BackendSqlite(sqlite3* db, const QString& archivo)
        : db_(db), archivo_(archivo), identidad_(Identidad(archivo)), cache_(db), tiempo_(db), espera_(db) {}
    ~BackendSqlite() override {
        revision_.reset();  // a check still reading ends first: this connection then closes the file last
        cache_.Vaciar();
        version_.reset();
        sqlite3_close_v2(db_);
    }

    // Kept open while nothing is pending; taken again only for the same
    // file with the schema it was left with (anything else opens afresh,
    // and an upgrade of the schema runs as on any open).
    bool Suspender() override {
        if (!sqlite3_get_autocommit(db_) && sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        nivel_ = 0;
        deshacerAlFallar_ = false;  // a new session's setting
        valores_ = sqlite::ValoresLote();
        versionSuspendida_ = VersionEsquema(db_);
        return versionSuspendida_ >= 0;
    }

    bool Reanudar(const DestinoConexion& d) override {
        return d.motor == Motor::Sqlite && d.archivo == archivo_ && identidad_.second != 0 &&
               Identidad(d.archivo) == identidad_ && VersionEsquema(db_) == versionSuspendida_;
    }

    ResultadoEjecucion Ejecutar(const QString& texto) override {
        const sqlite::TiempoComando::Vigilancia vigilancia(tiempo_);
        const sqlite::EsperaBloqueo::Llamada llamada(espera_);
        if (sqlite3_get_autocommit(db_)) EnSuLugar();
        ResultadoEjecucion r;
        EsquemaAlDia();
        const std::vector<sqlite::SentenciaTraducida> sentencias = traducciones_.Traducir(texto);
        std::vector<Preparada> preparadas = PrepararLote(sentencias);
        Sincronizar();
        const bool abiertaAntes = nivel_ > 0;
        valores_.Empezar();
        try {
            for (size_t i = 0; i < sentencias.size(); ++i) {
                const sqlite::SentenciaTraducida& s = sentencias[i];
                ResultadoEjecucion control;  // an assignment's or a condition's rows, never the batch's
                switch (s.clase) {
                case sqlite::ClaseSentencia::Iniciar: IniciarTransaccion(); break;
                case sqlite::ClaseSentencia::Confirmar: ConfirmarTransaccion(); break;
                case sqlite::ClaseSentencia::Deshacer: DeshacerTransaccion(); break;
                case sqlite::ClaseSentencia::DeshacerAlFallar: deshacerAlFallar_ = true; break;
                case sqlite::ClaseSentencia::NoDeshacerAlFallar: deshacerAlFallar_ = false; break;
                case sqlite::ClaseSentencia::Sql: EjecutarSql(s, std::move(preparadas[i]), r); break;
                case sqlite::ClaseSentencia::Asignar: EjecutarSql(s, std::move(preparadas[i]), control); break;
                case sqlite::ClaseSentencia::Condicion:
                    EjecutarSql(s, std::move(preparadas[i]), control);
                    if (!cumple_) i = static_cast<size_t>(s.salto) - 1;
                    break;
                case sqlite::ClaseSentencia::Saltar: i = static_cast<size_t>(s.salto) - 1; break;
                case sqlite::ClaseSentencia::AgregarIdentidad: sqlite::AgregarIdentidad(db_, s.texto, s.asignadas[0]); break;
                }
                // The server's BEGIN TRAN, COMMIT, ROLLBACK and SET options leave no rows counted.
                if (!ConTexto(s.clase) && s.clase != sqlite::ClaseSentencia::Saltar) valores_.Filas(0);
            }
        } catch (...) {
            // The error ends the batch. With XACT_ABORT the server rolls the
            // transaction back at it; without, a transaction the batch itself
            // opened goes too: here an open write transaction keeps every
            // other program from writing the file until it ends.
            Sincronizar();
            if (nivel_ > 0 && (deshacerAlFallar_ || !abiertaAntes)) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                nivel_ = 0;
            }
            throw;
        }
        if (std::any_of(sentencias.begin(), sentencias.end(), CambiaEsquema)) LeerEsquema();
        return r;
    }

    ResultadoEjecucion Consultar(const QString& texto) override {
        const sqlite::TiempoComando::Vigilancia vigilancia(tiempo_);
        const sqlite::EsperaBloqueo::Llamada llamada(espera_);
        EsquemaAlDia();
        const std::vector<sqlite::SentenciaTraducida> traducidas = traducciones_.Traducir(texto);
        if (traducidas.size() != 1 || traducidas[0].clase != sqlite::ClaseSentencia::Sql) throw NoEsConsulta(texto);
        valores_.Empezar();
        UnaInstantanea una(db_, traducidas[0]);
        sqlite::SentenciaTraducida rapida;
        const sqlite::SentenciaTraducida& s = Elegir(traducidas[0], rapida);
        ResultadoEjecucion r;
        {
            Compilada propia;
            sqlite3_stmt* st = PrepararLectura(s.texto, propia);
            if (!st) throw NoEsConsulta(texto);
            if (!sqlite3_stmt_readonly(st) || sqlite3_column_count(st) == 0) throw NoEsConsulta(texto);
            const sqlite::Reinicio reinicio(st);
            Vincular(st, s.parametros);
            r.filas = Materializar(st);
            valores_.Filas(r.filas->filas);
        }
        una.Terminar();
        SinNombre(r, s);
        return r;
    }

    long IniciarTransaccion() override {
        const sqlite::EsperaBloqueo::Llamada llamada(espera_);
        Sincronizar();
        if (nivel_ == 0) {
            EnSuLugar();
            Revisada();
            // The server's BEGIN never waits: its transaction is open even
            // when its first statement times out on a lock, and the caller's
            // ROLLBACK then closes it. Here the begin itself waited: that
            // ROLLBACK finds nothing to undo, and is no error.
            sinInicio_ = true;
            Directo("BEGIN IMMEDIATE");
            sinInicio_ = false;
            guardas_.clear();
        }
        return ++nivel_;
    }

    void ConfirmarTransaccion() override {
        const sqlite::EsperaBloqueo::Llamada llamada(espera_);
        Sincronizar();
        if (nivel_ == 0) throw FalloSqlite(SQLITE_ERROR, QStringLiteral("cannot commit - no transaction is active"));
        if (nivel_ == 1) {
            try {
                EnSuLugar();  // a file put in its place while the transaction ran: nothing is kept
            } catch (const FalloProveedor&) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                nivel_ = 0;
                throw;
            }
            Directo("COMMIT");
        }
        --nivel_;
    }

    void DeshacerTransaccion() override {
        Sincronizar();
        if (nivel_ == 0 && std::exchange(sinInicio_, false)) return;
        if (nivel_ == 0) throw FalloSqlite(SQLITE_ERROR, QStringLiteral("cannot rollback - no transaction is active"));
        Directo("ROLLBACK");
        nivel_ = 0;
    }

    std::vector<TablaEsquema> Tablas() override {
        std::vector<TablaEsquema> r;
        Compilada st = Preparar("SELECT name, type FROM sqlite_master WHERE type IN ('table','view') "
                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type, name");
        while (Paso(st.get()))
            r.push_back({Columna0(st.get(), 0), sqlite3_column_text(st.get(), 1)[0] == 'v'});
        return r;
    }

    std::vector<ColumnaEsquema> Columnas(const QString& tabla) override {
        std::vector<ColumnaEsquema> r;
        Compilada st = Preparar("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)");
        const QByteArray nombre = tabla.toUtf8();
        sqlite3_bind_text(st.get(), 1, nombre.constData(), static_cast<int>(nombre.size()), SQLITE_TRANSIENT);
        while (Paso(st.get())) {
            ColumnaEsquema c;
            c.nombre = Columna0(st.get(), 0);
            if (!TipoDeclarado(Columna0(st.get(), 1), c.tipo, c.tamano)) c.tipo = tipo::kText;
            c.admiteNulos = sqlite3_column_int(st.get(), 2) == 0 && sqlite3_column_int(st.get(), 4) == 0;
            c.tieneDefecto = sqlite3_column_type(st.get(), 3) != SQLITE_NULL;
            c.defecto = Columna0(st.get(), 3);
            r.push_back(std::move(c));
        }
        return r;
    }

    void PonerTiempoEspera(long segundos) override {
        espera_.Limitar(std::chrono::seconds(segundos > 0 ? std::min(segundos, 3600L) : 5));
        tiempo_.Limitar(segundos);
    }

    int64_t UltimoIdInsertado() override { return sqlite3_last_insert_rowid(db_); }

    void ComprobarArchivo() override { EnSuLugar(); }

    // A check still running on a file past a few megabytes (about 350 MB
    // are checked a second): a write would wait for it.
    bool EscrituraEsperaria() override {
        constexpr qint64 kGrande = 16LL * 1024 * 1024;
        return revision_ && revision_->EnCurso() && QFileInfo(archivo_).size() > kGrande;
    }

    // A file made by an earlier schema is brought up to date, once the check
    // of its pages found no damage. The engine's result.
    int Actualizar() { return sqlite::ActualizarEsquema(db_, [this] { Revisada(); }); }

    // The check of every page of the file, started as it opens: in the
    // background, shared with the other connections open to it.
    void Revisar() { revision_ = sqlite::RevisionPaginas::De(archivo_); }

    // Before anything is written: the check's verdict, waited for if it has
    // not come; a damaged file is refused as the engine's own damage.
    void Revisada() {
        if (revision_ && !revision_->Sana())
            throw FalloSqlite(SQLITE_CORRUPT, QStringLiteral("database disk image is malformed (quick_check)"),
                              archivo_);
    }

    sqlite::EsperaBloqueo& Espera() { return espera_; }

    // Another program's write lock, looked for once per file and run within
    // the open's one wait (AperturaArchivo.h). The engine's result.
    int ProbarEscritura(std::chrono::steady_clock::time_point desde) {
        return sqlite::ProbarEscritura(db_, archivo_, espera_, desde);
    }

    void LeerCodificacion() {
        Compilada st = Preparar("PRAGMA encoding");
        utf8_ = Paso(st.get()) && Columna0(st.get(), 0) == QLatin1String("UTF-8");
    }

    void LeerEsquema() {
        sqlite::EsquemaDeclarado e = sqlite::EsquemaDe(db_);
        traducciones_.Esquema(std::move(e.columnasFecha), std::move(e.tablas));
        versionLeida_ = VersionActual();
        guardas_.clear();  // a table a check reads may be another now
    }

private:
    // The file's schema counter, through one statement kept ready: read before
    // every translation, it costs a step.
    int VersionActual() {
        if (!version_) version_ = Preparar("PRAGMA schema_version");
        const sqlite::Reinicio reinicio(version_.get());
        return sqlite3_step(version_.get()) == SQLITE_ROW ? sqlite3_column_int(version_.get(), 0) : -1;
    }

    // Another program that made or changed a table since the schema was read
    // (the stock sqlite3 shell, an import): its declared types and date
    // columns are read again before a statement is translated with them.
    void EsquemaAlDia() {
        if (VersionActual() != versionLeida_) LeerEsquema();
    }

    // The file open is still the one at its path: a deleted one lives on
    // while it is open, and one moved away keeps its writes to itself, so
    // whatever is written now would be lost without a word.
    void EnSuLugar() {
        int movido = 0;
        if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &movido) != SQLITE_OK) movido = 0;
        const std::pair<dev_t, ino_t> ahora = Identidad(archivo_);
        if (!movido && ahora == identidad_) return;
        throw sqlite::ArchivoPerdido(archivo_, ahora.second != 0);
    }

    void Sincronizar() {
        if (sqlite3_get_autocommit(db_)) nivel_ = 0;
        else if (nivel_ == 0) nivel_ = 1;
    }

    void Directo(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw FalloSqlite(db_);
    }

    Compilada Preparar(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) throw FalloSqlite(db_);
        return Compilada(st);
    }

    bool Paso(sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw FalloSqlite(db_);
    }

    static bool CambiaEsquema(const sqlite::SentenciaTraducida& s) {
        return s.clase == sqlite::ClaseSentencia::AgregarIdentidad ||
               s.texto.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) ||
               s.texto.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive);
    }

    static QString Columna0(sqlite3_stmt* st, int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    }

    static bool SoloSeparadores(const char* p) {
        for (; p && *p; ++p)
            if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') return false;
        return true;
    }

    // A statement's literals, and its variables' values now.
    void Vincular(sqlite3_stmt* st, const std::vector<sqlite::Parametro>& parametros) const {
        int i = 0;
        for (const sqlite::Parametro& p : parametros) {
            const sqlite::Parametro& v = valores_.Valor(p);
            ++i;
            if (v.tipo == sqlite::Parametro::Nulo) sqlite3_bind_null(st, i);
            else if (v.tipo == sqlite::Parametro::Entero) sqlite3_bind_int64(st, i, v.entero);
            else if (v.tipo == sqlite::Parametro::Real) sqlite3_bind_double(st, i, v.real);
            else {
                const QByteArray b = v.texto.toUtf8();
                sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            }
        }
    }

    // A translated statement made ready to run: kept in the cache, or its
    // own prepared statements; neither when it is prepared on its turn.
    struct Preparada {
        bool enCache = false;
        std::vector<Compilada> propias;
    };

    Preparada PrepararSql(const sqlite::SentenciaTraducida& s) {
        Preparada p;
        const QByteArray utf8 = s.texto.toUtf8();
        if (cache_.Obtener(utf8)) {
            p.enCache = true;
            return p;
        }
        const char* q = utf8.constData();
        const char* fin = q + utf8.size();
        while (q < fin) {
            sqlite3_stmt* crudo = nullptr;
            const char* resto = nullptr;
            if (sqlite3_prepare_v2(db_, q, static_cast<int>(fin - q), &crudo, &resto) != SQLITE_OK)
                throw FalloSqlite(db_);
            if (!crudo && resto == q) break;  // nothing read: never loop on the same text
            q = resto;
            if (crudo) p.propias.emplace_back(crudo);  // none: only blanks or comments left
        }
        return p;
    }

    // The server compiles a whole batch before it runs any of it: every
    // statement is prepared first, so that one that does not compile (an
    // unknown function or column, a syntax error) leaves the others unrun.
    // A table that does not exist yet is looked for when its statement runs,
    // as the server resolves table names late: a CREATE TABLE and an INSERT
    // into it share a batch, and a table that never comes fails on its turn.
    std::vector<Preparada> PrepararLote(const std::vector<sqlite::SentenciaTraducida>& sentencias) {
        std::vector<Preparada> r(sentencias.size());
        if (std::count_if(sentencias.begin(), sentencias.end(), [](const sqlite::SentenciaTraducida& s) {
                return ConTexto(s.clase);
            }) < 2)
            return r;
        for (size_t i = 0; i < sentencias.size(); ++i) {
            if (!ConTexto(sentencias[i].clase)) continue;
            try {
                r[i] = PrepararSql(sentencias[i]);
            } catch (const FalloProveedor& f) {
                if (f.Errores().empty() || f.Errores()[0].NativeError() != err::kInvalidObject) throw;
            }
        }
        return r;
    }

    void EjecutarSql(const sqlite::SentenciaTraducida& s, Preparada p, ResultadoEjecucion& r) {
        UnaInstantanea una(db_, s);
        sqlite::SentenciaTraducida rapida;
        const sqlite::SentenciaTraducida& e = Elegir(s, rapida);  // on its turn: what the batch wrote before counts
        CorrerPreparada(e, &e == &s ? std::move(p) : Preparada{}, r);
        una.Terminar();
        SinNombre(r, s);
        using I = sqlite::SentenciaTraducida::Insercion;
        if (s.insercion != I::Ninguna)
            valores_.Identidad(s.insercion == I::ConIdentidad && sqlite3_changes64(db_) > 0
                                   ? std::optional<qint64>(sqlite3_last_insert_rowid(db_))
                                   : std::nullopt);
    }

    // The statements the engine runs: the batch's own and its assignments' and conditions'.
    static bool ConTexto(sqlite::ClaseSentencia c) {
        return c == sqlite::ClaseSentencia::Sql || c == sqlite::ClaseSentencia::Asignar ||
               c == sqlite::ClaseSentencia::Condicion;
    }

    // An assignment sets its variables from each row (the last one stays);
    // a condition holds when its row is 1 and counts no rows.
    void Controlar(sqlite3_stmt* st, const sqlite::SentenciaTraducida& s) {
        qint64 filas = 0;
        cumple_ = false;
        while (Paso(st)) {
            ++filas;
            if (s.clase == sqlite::ClaseSentencia::Condicion) cumple_ = sqlite3_column_int(st, 0) == 1;
            else valores_.Asignar(st, s.asignadas);
        }
        valores_.Filas(s.clase == sqlite::ClaseSentencia::Condicion ? 0 : filas);
    }

    // The guard and the text it chooses read one snapshot: with no
    // transaction open, both run in one (a write's takes the write lock
    // first, so its guard reads the rows it changes), else another program's
    // commit could fall between the check and the text it allowed.
    class UnaInstantanea {
    public:
        UnaInstantanea(sqlite3* db, const sqlite::SentenciaTraducida& s) : db_(db) {
            if (s.rapido.isEmpty() || !sqlite3_get_autocommit(db)) return;
            const bool lee = s.texto.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
                             s.texto.startsWith(QLatin1String("EXPLAIN"), Qt::CaseInsensitive);
            if (sqlite3_exec(db, lee ? "BEGIN" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
                throw FalloSqlite(db);
            abierta_ = true;
        }
        ~UnaInstantanea() {
            if (abierta_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        UnaInstantanea(const UnaInstantanea&) = delete;
        UnaInstantanea& operator=(const UnaInstantanea&) = delete;
        // Once the statement is done (stepped through or reset).
        void Terminar() {
            if (!std::exchange(abierta_, false)) return;
            if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
            const FalloProveedor f = FalloSqlite(db_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw f;
        }

    private:
        sqlite3* db_;
        bool abierta_ = false;
    };

    // The statement's faster text while its check finds no row.
    const sqlite::SentenciaTraducida& Elegir(const sqlite::SentenciaTraducida& s, sqlite::SentenciaTraducida& rapida) {
        if (s.rapido.isEmpty() || GuardaConFilas(s.guarda)) return s;
        rapida = s;
        rapida.texto = s.rapido;
        rapida.rapido.clear();
        return rapida;
    }

    // One statement that reads: kept in the cache, or prepared into `propia`;
    // nullptr when the text is more than one statement or none.
    sqlite3_stmt* PrepararLectura(const QString& texto, Compilada& propia) {
        const QByteArray utf8 = texto.toUtf8();
        if (sqlite3_stmt* st = cache_.Obtener(utf8)) return st;
        sqlite3_stmt* st = nullptr;
        const char* resto = nullptr;
        if (sqlite3_prepare_v2(db_, utf8.constData(), -1, &st, &resto) != SQLITE_OK) throw FalloSqlite(db_);
        propia.reset(st);
        return st && SoloSeparadores(resto) ? st : nullptr;
    }

    // A check's answer. Inside the program's own transaction (it holds the
    // write lock: no other connection writes) it stays while this one writes
    // nothing: the statements of one family (a document's groups, then its
    // lines) run their common check once. The one-statement snapshot of a
    // read (UnaInstantanea) holds no lock: its check is read anew.
    bool GuardaConFilas(const QString& guarda) {
        if (nivel_ == 0) return HayFilas(guarda);
        if (const sqlite3_int64 cambios = sqlite3_total_changes64(db_); cambios != cambiosGuardas_)
            guardas_.clear(), cambiosGuardas_ = cambios;
        if (const auto it = guardas_.constFind(guarda); it != guardas_.cend()) return *it;
        const bool hay = HayFilas(guarda);
        guardas_.insert(guarda, hay);
        return hay;
    }

    bool HayFilas(const QString& consulta) {
        Compilada propia;
        sqlite3_stmt* st = PrepararLectura(consulta, propia);
        if (!st) throw NoEsConsulta(consulta);
        const sqlite::Reinicio reinicio(st);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw FalloSqlite(db_);
        return rc == SQLITE_ROW;
    }

    // The server names a computed column only by its alias; the engine would
    // head it with the translated text.
    static void SinNombre(ResultadoEjecucion& r, const sqlite::SentenciaTraducida& s) {
        if (!r.filas) return;
        for (int c : s.sinNombre)
            if (c < static_cast<int>(r.filas->columnas.size())) r.filas->columnas[c].nombre.clear();
    }

    void CorrerPreparada(const sqlite::SentenciaTraducida& s, Preparada p, ResultadoEjecucion& r) {
        if (!p.enCache && p.propias.empty()) p = PrepararSql(s);
        if (p.enCache) {
            sqlite3_stmt* st = cache_.Obtener(s.texto.toUtf8());  // prepared again if it left the cache since
            const sqlite::Reinicio reinicio(st);
            Vincular(st, s.parametros);
            Correr(st, r, s);
            return;
        }
        bool primera = true;
        for (Compilada& st : p.propias) {
            if (std::exchange(primera, false)) Vincular(st.get(), s.parametros);
            Correr(st.get(), r, s);
        }
    }

    void Correr(sqlite3_stmt* st, ResultadoEjecucion& r, const sqlite::SentenciaTraducida& s) {
        if (!sqlite3_stmt_readonly(st)) Revisada();
        if (s.clase != sqlite::ClaseSentencia::Sql) return Controlar(st, s);
        const sqlite3_int64 antes = sqlite3_total_changes64(db_);
        if (sqlite3_column_count(st) > 0) {
            r.filas = Materializar(st);
            valores_.Filas(r.filas->filas);
            return;
        }
        while (Paso(st)) {
        }
        sqlite3_int64 n = 0;
        if (EsModificacion(st)) {
            n = sqlite3_changes64(db_);
            if (n == 0) n = sqlite3_total_changes64(db_) - antes;  // a view's INSTEAD OF trigger
            r.registrosAfectados = std::max(r.registrosAfectados, 0L) + static_cast<long>(n);
        }
        valores_.Filas(n);
    }

    // The columns are read after the first step: a kept statement that the
    // engine prepared again for a new schema has its new columns only then.
    std::shared_ptr<Tabla> Materializar(sqlite3_stmt* st) {
        auto t = std::make_shared<Tabla>();
        bool fila = Paso(st);
        std::vector<sqlite::Lectura> lecturas = sqlite::LeerColumnas(st, *t, utf8_);
        for (; fila; fila = Paso(st)) {
            sqlite::LeerFila(st, lecturas, *t);
            ++t->filas;
        }
        sqlite::CompletarColumnas(*t, lecturas);
        return t;
    }

    sqlite3* db_;
    QString archivo_;
    std::pair<dev_t, ino_t> identidad_;
    int versionSuspendida_ = -1;
    int versionLeida_ = -1;
    Compilada version_;
    bool utf8_ = true;
    sqlite::CacheTraducciones traducciones_;
    sqlite::CacheSentencias cache_;
    sqlite::TiempoComando tiempo_;
    sqlite::EsperaBloqueo espera_;
    std::shared_ptr<sqlite::RevisionPaginas> revision_;
    long nivel_ = 0;
    QHash<QString, bool> guardas_;  // the checks' answers in this transaction (GuardaConFilas)
    sqlite3_int64 cambiosGuardas_ = -1;
    bool deshacerAlFallar_ = false;  // SET XACT_ABORT, off as on the server
    bool sinInicio_ = false;  // the last begin failed: its rollback undoes nothing
    sqlite::ValoresLote valores_;  // the batch's variables, @@ROWCOUNT, @@IDENTITY
    bool cumple_ = false;          // the last condition held
};

}  // namespace

std::unique_ptr<Backend> CrearBackendSqlite(const DestinoConexion& d) {
    sqlite::RevisarRuta(d);
    const sqlite::ArchivosWal companeros(d.archivo);
    sqlite3* db = nullptr;
    const QByteArray ruta = QFile::encodeName(d.archivo);
    // One connection serves one thread (the window's), so its calls need no lock.
    if (const int rc = sqlite3_open_v2(ruta.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        rc != SQLITE_OK) {
        const FalloProveedor f = sqlite::NoSeLee(d, db, rc);
        sqlite3_close_v2(db);
        companeros.Retirar();
        throw f;
    }
    auto b = std::make_unique<BackendSqlite>(db, d.archivo);  // waits five seconds for a lock
    sqlite3_extended_result_codes(db, 1);
    try {
        const sqlite::EsperaBloqueo::Llamada llamada(b->Espera());  // the open's wait, told to end too
        const auto desde = std::chrono::steady_clock::now();
        if (const int rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr); rc != SQLITE_OK)
            throw sqlite::NoSeLee(d, db, sqlite3_extended_errcode(db));
        b->Revisar();
        sqlite::RevisarEscritura(d, db, [&b] { b->Revisada(); });
        if (const int rc = b->ProbarEscritura(desde); rc != SQLITE_OK) throw sqlite::NoSeLee(d, db, rc);
    } catch (const FalloProveedor&) {
        b.reset();  // closed first: then nothing holds the file
        companeros.Retirar();
        throw;
    }
    b->LeerCodificacion();
    // A file made by an earlier schema, before anything reads it; an upgrade
    // that cannot be done refuses the file (the program's statements expect
    // the schema it brings).
    if (const int rc = b->Actualizar(); rc != SQLITE_OK)
        throw sqlite::NoSeLee(d, db, rc, QStringLiteral("no se pudo poner al día con la versión del programa: "));
    sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    // A modest page cache and no memory map: balances and pending lines are
    // kept in tables, so no read walks the history, and counting a million
    // pending lines must not hold them all in memory (process peak at 1M
    // lines 45 MiB against 37 at 10k; with a 256 MB map and a 32 MB cache,
    // 100 MiB).
    sqlite3_exec(db, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
    sqlite::PrepararConexion(db);
    b->LeerEsquema();
    return b;
}

}  // namespace vq
