/*
 * Runs SQL against a server database through the ODBC API and turns each result into the program's
 * Tabla and Variant values. A BackendOdbc owns an environment handle and one connection handle,
 * each wrapped in Manejador, and allocates a new statement handle for each call. Conectar must
 * succeed before anything else runs, which CrearBackendOdbc ensures. Ejecutar reads every result
 * of a batch: Materializar describes the columns once, then reads each row through LeerValor.
 * Transactions are a nesting counter over the connection's autocommit switch.
 */
#include "platform/ado/odbc/BackendOdbc.h"

#include "platform/ado/Proveedores.h"
#include "platform/ado/odbc/CadenaOdbc.h"
#include "platform/ado/odbc/DiagnosticosOdbc.h"
#include "platform/ado/odbc/TiposOdbc.h"

#include <sql.h>
#include <sqlext.h>

#include <climits>
#include <cmath>

namespace vq {

namespace {

using odbc::FalloOdbc;
using odbc::LeerDiagnosticos;

// One ODBC handle, freed with its owner.
class Manejador {
public:
    // Diagnostics come from the parent handle: the connection for a statement, the environment
    // otherwise. An environment has no parent, so its failure carries only the context text.
    Manejador(SQLSMALLINT tipo, SQLHANDLE padre, const QString& contexto) : tipo_(tipo) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(tipo, padre, &h_))) {
            h_ = SQL_NULL_HANDLE;
            throw padre == SQL_NULL_HANDLE ? FalloOdbc({}, contexto)
                                           : FalloOdbc(LeerDiagnosticos(tipo == SQL_HANDLE_STMT ? SQL_HANDLE_DBC
                                                                                                : SQL_HANDLE_ENV,
                                                                        padre),
                                                       contexto);
        }
    }
    ~Manejador() {
        if (h_ != SQL_NULL_HANDLE) SQLFreeHandle(tipo_, h_);
    }
    Manejador(const Manejador&) = delete;
    Manejador& operator=(const Manejador&) = delete;
    Manejador(Manejador&& o) noexcept : tipo_(o.tipo_), h_(o.h_) { o.h_ = SQL_NULL_HANDLE; }
    SQLHANDLE get() const { return h_; }
    SQLSMALLINT tipo() const { return tipo_; }

private:
    SQLSMALLINT tipo_;
    SQLHANDLE h_ = SQL_NULL_HANDLE;
};

// Both views read the QString's UTF-16 storage as SQLWCHAR, which holds while SQLWCHAR is a 16-bit
// unit. Wm takes a mutable string for the ODBC calls whose parameters are not const.
const SQLWCHAR* W(const QString& s) { return reinterpret_cast<const SQLWCHAR*>(s.utf16()); }
SQLWCHAR* Wm(QString& s) { return reinterpret_cast<SQLWCHAR*>(s.data()); }

// SQL_SUCCESS_WITH_INFO and SQL_NO_DATA both pass, so callers that must detect end-of-data test rc
// themselves. Anything else throws with the diagnostics of the handle that failed.
void Comprobar(SQLRETURN rc, const Manejador& h, const char* contexto) {
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        throw FalloOdbc(LeerDiagnosticos(h.tipo(), h.get()), QString::fromLatin1(contexto));
}

// How a column's values are fetched.
enum class Lectura { Entero, Booleano, Doble, Texto, Moneda, Numero, Binario };

// Any type without its own case, dates included, is read as text.
Lectura LecturaDe(int tipoAdo) {
    switch (tipoAdo) {
    case tipo::kInteger: return Lectura::Entero;
    case tipo::kBoolean: return Lectura::Booleano;
    case tipo::kDouble: return Lectura::Doble;
    case tipo::kCurrency: return Lectura::Moneda;
    case tipo::kNumeric: return Lectura::Numero;
    case tipo::kBinary: return Lectura::Binario;
    default: return Lectura::Texto;
    }
}

// Character or binary data of a column, in as many pieces as it takes.
// False for Null.
bool LeerPorPartes(const Manejador& st, SQLUSMALLINT c, SQLSMALLINT tipoC, QByteArray& datos) {
    // A wide-character read ends each piece with a terminator inside the buffer, so a full piece
    // holds one SQLWCHAR less than the buffer. Binary pieces use all of it.
    const SQLLEN fin = tipoC == SQL_C_WCHAR ? static_cast<SQLLEN>(sizeof(SQLWCHAR)) : 0;  // the terminator
    char trozo[8192];
    datos.clear();
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(st.get(), c, tipoC, trozo, sizeof trozo, &ind);
        if (rc == SQL_NO_DATA) break;
        Comprobar(rc, st, "lectura de un valor");
        if (ind == SQL_NULL_DATA) return false;
        const SQLLEN cabe = static_cast<SQLLEN>(sizeof trozo) - fin;
        // The indicator gives the bytes left before this piece, or SQL_NO_TOTAL when unknown, and
        // anything beyond the buffer counts as a full piece. Example: 20000 bytes of wide text
        // arrive as 8190, 8190 and 3620.
        const SQLLEN n = (ind == SQL_NO_TOTAL || ind > cabe) ? cabe : ind;
        datos.append(trozo, static_cast<qsizetype>(n));
        // SQL_SUCCESS_WITH_INFO marks a truncated piece with more to come; plain success ends the
        // value.
        if (rc == SQL_SUCCESS) break;
    }
    return true;
}

Variant LeerTexto(const Manejador& st, SQLUSMALLINT c) {
    QByteArray d;
    if (!LeerPorPartes(st, c, SQL_C_WCHAR, d)) return Variant::Null();
    return Variant(QString::fromUtf16(reinterpret_cast<const char16_t*>(d.constData()), d.size() / 2));
}

// A fixed-size C type fits in v in one call. Returns false for Null, and v then keeps its prior
// contents.
template <class T>
bool LeerFijo(const Manejador& st, SQLUSMALLINT c, SQLSMALLINT tipoC, T& v) {
    SQLLEN ind = 0;
    Comprobar(SQLGetData(st.get(), c, tipoC, &v, sizeof v, &ind), st, "lectura de un valor");
    return ind != SQL_NULL_DATA;
}

// Money text ("-1234.5678") in ten-thousandths without passing through a
// double, which would lose the last digits of large amounts.
bool MonedaExacta(const QString& texto, int64_t& out) {
    const QString t = texto.trimmed();
    qsizetype i = 0;
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo || t.startsWith(QLatin1Char('+'))) ++i;
    int64_t entero = 0, fraccion = 0;
    int decimales = 0, digitos = 0;
    bool punto = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if ((ch == QLatin1Char('.') || ch == QLatin1Char(',')) && !punto) {
            punto = true;
            continue;
        }
        // Any character other than a digit or the first separator (a dot or a comma) rejects the
        // text, and so does a second separator.
        if (!ch.isDigit()) return false;
        const int d = ch.digitValue();
        ++digitos;
        if (!punto) {
            // 922337203685477 is the integer part of INT64_MAX in ten-thousandths; checking before
            // the multiplication keeps entero from overflowing.
            if (entero > 922337203685477 / 10) return false;
            entero = entero * 10 + d;
        } else if (decimales < 4) {
            fraccion = fraccion * 10 + d;
            ++decimales;
        } else if (decimales++ == 4 && d >= 5) {
            fraccion += 1;  // half away from zero
        }
    }
    if (digitos == 0 || entero > 922337203685477) return false;
    // Fewer than four decimals are scaled up: "12.5" has fraccion 5 with one decimal, which
    // becomes 5000, so u is 125000.
    for (int k = std::min(decimales, 4); k < 4; ++k) fraccion *= 10;
    const uint64_t u = static_cast<uint64_t>(entero) * 10000 + static_cast<uint64_t>(fraccion);
    const uint64_t tope = static_cast<uint64_t>(INT64_MAX) + (negativo ? 1 : 0);
    if (u > tope) return false;
    // Subtracting one before negating keeps INT64_MIN, whose magnitude exceeds INT64_MAX by one,
    // from overflowing.
    out = negativo ? -static_cast<int64_t>(u - 1) - 1 : static_cast<int64_t>(u);
    return true;
}

Variant LeerValor(const Manejador& st, SQLUSMALLINT c, Lectura l) {
    switch (l) {
    case Lectura::Entero:
    case Lectura::Booleano: {
        SQLBIGINT i = 0;
        if (!LeerFijo(st, c, SQL_C_SBIGINT, i)) return Variant::Null();
        return l == Lectura::Booleano ? Variant(i != 0) : Variant(static_cast<long long>(i));
    }
    case Lectura::Doble: {
        double d = 0;
        return LeerFijo(st, c, SQL_C_DOUBLE, d) ? Variant(d) : Variant::Null();
    }
    case Lectura::Binario: {
        QByteArray d;
        return LeerPorPartes(st, c, SQL_C_BINARY, d) ? Variant(QString::fromLatin1(d)) : Variant::Null();
    }
    case Lectura::Moneda:
    case Lectura::Numero: {  // decimals as text: exact to the ten-thousandth
        Variant v = LeerTexto(st, c);
        if (v.IsNull()) return v;
        int64_t diezmilesimas = 0;
        // Currency first tries the exact text parse; only text that parse rejects goes through a
        // double.
        if (l == Lectura::Moneda && MonedaExacta(v.ToString(), diezmilesimas)) return Variant::FromCurrency(diezmilesimas);
        double d = 0;
        if (!TextoANumero(v.ToString().trimmed(), d)) return v;  // kept as the driver gave it
        if (l == Lectura::Numero) return Variant(d);
        // At 9.2e14 and beyond, the amount in ten-thousandths would not fit an int64, so such
        // values stay as text.
        return std::fabs(d) < 9.2e14 ? Variant::FromCurrency(std::llround(d * 10000.0)) : v;
    }
    case Lectura::Texto: break;
    }
    return LeerTexto(st, c);
}

QString Nombre(const SQLWCHAR* w, SQLSMALLINT largo) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(w), std::max<SQLSMALLINT>(largo, 0));
}

// All columns are described before the first fetch, so each column's read method is chosen once
// and reused for every row. Values are appended in column order, row after row, and filas counts
// the rows.
std::shared_ptr<Tabla> Materializar(const Manejador& st, SQLSMALLINT nc) {
    auto t = std::make_shared<Tabla>();
    std::vector<Lectura> lecturas;
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(nc); ++c) {
        SQLWCHAR nombre[256] = {};
        SQLSMALLINT largo = 0, tipoSql = 0, decimales = 0, nulos = 0;
        SQLULEN tamano = 0;
        Comprobar(SQLDescribeColW(st.get(), c, nombre, 256, &largo, &tipoSql, &tamano, &decimales, &nulos), st,
                  "descripción de columnas");
        SQLWCHAR tipoNombre[128] = {};
        SQLSMALLINT largoTipo = 0;
        // The length comes back in bytes and is halved below into characters. If nothing is
        // written, the zeroed buffer and length give an empty type name.
        SQLColAttributeW(st.get(), c, SQL_DESC_TYPE_NAME, tipoNombre, sizeof tipoNombre, &largoTipo, nullptr);
        Columna col;
        // The name is cut to 255 characters because the 256-unit buffer also holds the terminator.
        col.nombre = Nombre(nombre, std::min<SQLSMALLINT>(largo, 255));
        col.tipo = odbc::TipoAdo(tipoSql, Nombre(tipoNombre, std::min<SQLSMALLINT>(largoTipo / 2, 127)));
        // Text columns report the driver's size, capped at INT_MAX; other types take the fixed
        // size of their ADO type.
        col.tamano = col.tipo == tipo::kText ? static_cast<long>(std::min<SQLULEN>(tamano, INT_MAX)) : TamanoFijo(col.tipo);
        col.fechaEnTexto = col.tipo == tipo::kDate;
        lecturas.push_back(LecturaDe(col.tipo));
        t->columnas.push_back(std::move(col));
    }
    for (;;) {
        const SQLRETURN rc = SQLFetch(st.get());
        if (rc == SQL_NO_DATA) break;
        Comprobar(rc, st, "lectura de filas");
        // Columns are read left to right, the order SQLGetData requires of drivers that do not
        // allow reading in any order.
        for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(nc); ++c)
            t->Agregar(LeerValor(st, c, lecturas[c - 1]));
        ++t->filas;
    }
    return t;
}

FalloProveedor SinTransaccion(const char* que, long nativo) {
    return FalloProveedor::Simple(
        err::kErrorsInCommand, nativo, QStringLiteral("25000"),
        QStringLiteral("La solicitud %1 TRANSACTION no tiene la correspondiente BEGIN TRANSACTION.").arg(QLatin1String(que)),
        odbc::kFuente);
}

// "V_TA_X" as a catalog pattern that matches only itself.
QString Literal(const QString& nombre, const QString& escape) {
    // Without an escape from the driver the name passes unchanged, so underscores and percent
    // signs still act as wildcards. With a backslash as escape, V_TA_X becomes V\_TA\_X, and the
    // escape itself is doubled.
    if (escape.isEmpty()) return nombre;
    QString r;
    for (QChar ch : nombre) {
        if (ch == QLatin1Char('_') || ch == QLatin1Char('%') || QString(ch) == escape) r += escape;
        r += ch;
    }
    return r;
}

class BackendOdbc : public Backend {
public:
    explicit BackendOdbc(OpcionesOdbc o)
        : opciones_(std::move(o)), env_(SQL_HANDLE_ENV, SQL_NULL_HANDLE, QStringLiteral("entorno ODBC")) {
        // ODBC requires the version on the environment before a connection handle is allocated
        // from it.
        SQLSetEnvAttr(env_.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        dbc_ = std::make_unique<Manejador>(SQL_HANDLE_DBC, env_.get(), QStringLiteral("conexión ODBC"));
    }
    ~BackendOdbc() override {
        if (conectada_) {
            // A transaction still open is rolled back before disconnecting, since autocommit stays
            // off while nivel_ is above zero.
            if (nivel_ > 0) SQLEndTran(SQL_HANDLE_DBC, dbc_->get(), SQL_ROLLBACK);
            SQLDisconnect(dbc_->get());
        }
    }

    void Conectar();

    ResultadoEjecucion Ejecutar(const QString& texto) override {
        ResultadoEjecucion r;
        if (texto.trimmed().isEmpty()) return r;  // as the embedded engine: nothing to run
        Manejador st = NuevaSentencia();
        SQLRETURN rc = SQLExecDirectW(st.get(), const_cast<SQLWCHAR*>(W(texto)), SQL_NTS);
        Comprobar(rc, st, "ejecución de la instrucción");
        // SQL_NO_DATA from the execution means the statement touched no rows and produced no
        // result set, counted as zero records.
        const bool sinFilasAlPrincipio = rc == SQL_NO_DATA;
        if (sinFilasAlPrincipio) r.registrosAfectados = 0;
        else Resultado(st, r);
        // Every further result is read. A later row set replaces r.filas, while the row counts of
        // statements without columns add up.
        for (;;) {
            rc = SQLMoreResults(st.get());
            if (rc == SQL_NO_DATA) break;
            // After an execution that returned SQL_NO_DATA, an error with no diagnostics or with
            // state HY010 ends the loop; any other error is thrown.
            if (rc == SQL_ERROR && sinFilasAlPrincipio) {
                const auto d = LeerDiagnosticos(SQL_HANDLE_STMT, st.get());
                if (d.empty() || d.front().estado == QLatin1String("HY010")) break;  // nothing followed
                throw FalloOdbc(d, QStringLiteral("ejecución de la instrucción"));
            }
            Comprobar(rc, st, "ejecución de la instrucción");
            Resultado(st, r);
        }
        return r;
    }

    long IniciarTransaccion() override {
        // Only the outermost begin turns autocommit off; inner ones just raise the level, which is
        // returned.
        if (nivel_ == 0) Autocommit(false);
        return ++nivel_;
    }

    void ConfirmarTransaccion() override {
        if (nivel_ == 0) throw SinTransaccion("COMMIT", 3902);
        // Only the commit at level one ends the server transaction; inner commits only lower the
        // level.
        if (nivel_ == 1) Terminar(SQL_COMMIT);
        --nivel_;
    }

    void DeshacerTransaccion() override {
        if (nivel_ == 0) throw SinTransaccion("ROLLBACK", 3903);
        // A rollback at any level undoes the whole transaction, so the level drops to zero first
        // and stays there even if Terminar throws.
        nivel_ = 0;
        Terminar(SQL_ROLLBACK);
    }

    std::vector<TablaEsquema> Tablas() override;
    std::vector<ColumnaEsquema> Columnas(const QString& tabla) override;

    void PonerTiempoEspera(long segundos) override { tiempoEspera_ = std::max(segundos, 0L); }

    int64_t UltimoIdInsertado() override {
        // The result is 0 when no statement is configured, and when the statement yields no row or
        // a Null first value.
        if (opciones_.sentenciaUltimoId.isEmpty()) return 0;
        ResultadoEjecucion r = Ejecutar(opciones_.sentenciaUltimoId);
        if (!r.filas || r.filas->filas == 0 || r.filas->Valor(0, 0).IsNull()) return 0;
        return r.filas->Valor(0, 0).ToLong();
    }

private:
    // A negative tiempoEspera_ leaves the driver's query timeout as it is. The attribute call's
    // result is not checked, so a driver's warning never stops the statement.
    Manejador NuevaSentencia() {
        Manejador st(SQL_HANDLE_STMT, dbc_->get(), QStringLiteral("instrucción ODBC"));
        if (tiempoEspera_ >= 0)  // drivers that cannot wait a bounded time say so as a warning
            SQLSetStmtAttr(st.get(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(tiempoEspera_), 0);
        return st;
    }

    // A result with columns becomes the row set. One without columns adds its row count, when the
    // driver reports a count of zero or more.
    void Resultado(const Manejador& st, ResultadoEjecucion& r) {
        SQLSMALLINT nc = 0;
        Comprobar(SQLNumResultCols(st.get(), &nc), st, "lectura del resultado");
        if (nc > 0) {
            r.filas = Materializar(st, nc);
            return;
        }
        SQLLEN n = -1;
        // std::max turns a negative running count into zero before the first addition.
        if (SQL_SUCCEEDED(SQLRowCount(st.get(), &n)) && n >= 0)
            r.registrosAfectados = std::max(r.registrosAfectados, 0L) + static_cast<long>(n);
    }

    void Autocommit(bool si) {
        const SQLULEN v = si ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
        Comprobar(SQLSetConnectAttr(dbc_->get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(v), SQL_IS_UINTEGER),
                  *dbc_, "inicio de la transacción");
    }

    // On failure the diagnostics are read before autocommit is switched back on, because the next
    // call on the handle replaces them. The restore is not checked, so the error thrown is the
    // commit or rollback error.
    void Terminar(SQLSMALLINT como) {
        const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_->get(), como);
        if (!SQL_SUCCEEDED(rc)) {
            FalloProveedor f = FalloOdbc(LeerDiagnosticos(SQL_HANDLE_DBC, dbc_->get()), QStringLiteral("fin de la transacción"));
            SQLSetConnectAttr(dbc_->get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
            throw f;
        }
        Autocommit(true);
    }

    // SQLGetInfoW gives the length in bytes; halved and capped at 7, it fits the 8-unit buffer. A
    // failed call yields an empty escape.
    QString EscapeDeCatalogo() {
        SQLWCHAR buf[8] = {};
        SQLSMALLINT largo = 0;
        if (!SQL_SUCCEEDED(SQLGetInfoW(dbc_->get(), SQL_SEARCH_PATTERN_ESCAPE, buf, sizeof buf, &largo))) return {};
        return Nombre(buf, std::min<SQLSMALLINT>(largo / 2, 7));
    }

    OpcionesOdbc opciones_;
    Manejador env_;
    std::unique_ptr<Manejador> dbc_;
    bool conectada_ = false;
    long nivel_ = 0;
    long tiempoEspera_ = -1;  // until set, the driver's own default
};

bool EsEsquemaDelSistema(const QString& esquema) {
    return esquema.compare(QLatin1String("sys"), Qt::CaseInsensitive) == 0 ||
           esquema.compare(QLatin1String("INFORMATION_SCHEMA"), Qt::CaseInsensitive) == 0;
}

// Lists tables and views of opciones_.esquema, or of every schema when it is empty, skipping
// system schemas and empty names. A name already listed, in any letter case, is skipped, so the
// first schema the driver returns wins.
std::vector<TablaEsquema> BackendOdbc::Tablas() {
    Manejador st = NuevaSentencia();
    QString esquema = opciones_.esquema;
    const QString tipos = QStringLiteral("TABLE,VIEW");
    Comprobar(SQLTablesW(st.get(), nullptr, 0, esquema.isEmpty() ? nullptr : Wm(esquema),
                         esquema.isEmpty() ? 0 : SQL_NTS, nullptr, 0, const_cast<SQLWCHAR*>(W(tipos)), SQL_NTS),
              st, "lista de tablas");
    std::vector<TablaEsquema> r;
    for (;;) {
        const SQLRETURN rc = SQLFetch(st.get());
        if (rc == SQL_NO_DATA) break;
        Comprobar(rc, st, "lista de tablas");
        // Columns 2, 3 and 4 of the SQLTables result are the schema, the name and the type, read
        // in ascending order.
        const QString dueno = LeerTexto(st, 2).ToString(), nombre = LeerTexto(st, 3).ToString();
        const QString clase = LeerTexto(st, 4).ToString();
        if (EsEsquemaDelSistema(dueno) || nombre.isEmpty()) continue;
        const bool repetida = std::any_of(r.begin(), r.end(), [&](const TablaEsquema& t) {
            return t.nombre.compare(nombre, Qt::CaseInsensitive) == 0;
        });
        if (!repetida) r.push_back({nombre, clase.compare(QLatin1String("VIEW"), Qt::CaseInsensitive) == 0});
    }
    return r;
}

// The table argument of SQLColumns is a search pattern, so the name is escaped and each row's
// table name is compared again case-insensitively. Only the first non-system schema seen
// contributes columns.
std::vector<ColumnaEsquema> BackendOdbc::Columnas(const QString& tabla) {
    Manejador st = NuevaSentencia();
    QString esquema = opciones_.esquema;
    QString patron = Literal(tabla, EscapeDeCatalogo());
    Comprobar(SQLColumnsW(st.get(), nullptr, 0, esquema.isEmpty() ? nullptr : Wm(esquema), esquema.isEmpty() ? 0 : SQL_NTS,
                          Wm(patron), SQL_NTS, nullptr, 0),
              st, "lista de columnas");
    std::vector<ColumnaEsquema> r;
    QString primerDueno;
    bool hayDueno = false;
    for (;;) {
        const SQLRETURN rc = SQLFetch(st.get());
        if (rc == SQL_NO_DATA) break;
        Comprobar(rc, st, "lista de columnas");
        const QString dueno = LeerTexto(st, 2).ToString();
        if (LeerTexto(st, 3).ToString().compare(tabla, Qt::CaseInsensitive) != 0 || EsEsquemaDelSistema(dueno)) continue;
        if (!hayDueno) primerDueno = dueno, hayDueno = true;
        if (dueno != primerDueno) continue;  // a table of the same name in another schema
        ColumnaEsquema c;
        c.nombre = LeerTexto(st, 4).ToString();
        // In the SQLColumns result, 5 is the SQL data type, 6 its name, 7 the column size, 11 the
        // nullability and 13 the default. They are read in ascending column order.
        const Variant tipoSql = LeerValor(st, 5, Lectura::Entero);
        const QString nombreTipo = LeerTexto(st, 6).ToString();
        const Variant tamano = LeerValor(st, 7, Lectura::Entero);
        const Variant nulos = LeerValor(st, 11, Lectura::Entero);
        const Variant defecto = LeerTexto(st, 13);
        c.tipo = odbc::TipoAdo(static_cast<int>(tipoSql.ToLong()), nombreTipo);
        c.tamano = c.tipo == tipo::kText ? static_cast<long>(std::min<int64_t>(tamano.ToLong(), INT_MAX)) : TamanoFijo(c.tipo);
        // Only an explicit SQL_NO_NULLS makes a column non-nullable; Null or an unknown
        // nullability counts as nullable.
        c.admiteNulos = nulos.IsNull() || nulos.ToLong() != SQL_NO_NULLS;
        c.tieneDefecto = !defecto.IsNull();
        c.defecto = defecto.ToString();
        r.push_back(std::move(c));
    }
    return r;
}

// IM002 and IM003 are the standard states for a data source or driver that cannot be found or
// loaded.
bool FaltaElControlador(const std::vector<odbc::Diagnostico>& d) {
    return std::any_of(d.begin(), d.end(), [](const odbc::Diagnostico& x) {
        return x.estado == QLatin1String("IM002") || x.estado == QLatin1String("IM003") ||
               x.mensaje.contains(QLatin1String("Can't open lib"));  // unixODBC: a driver name it cannot load
    });
}

bool TiempoAgotado(const std::vector<odbc::Diagnostico>& d) {
    return std::any_of(d.begin(), d.end(),
                       [](const odbc::Diagnostico& x) { return x.estado.startsWith(QLatin1String("HYT")); });
}

// An Open fails with E_FAIL whatever the server said, its own numbers kept in
// the list; a driver or data source that is not installed, and a server that
// never answers, say so plainly first.
FalloProveedor FalloAlConectar(const std::vector<odbc::Diagnostico>& d, const OpcionesOdbc& o) {
    // A missing driver gives a single error whose text ends with the first diagnostic's message.
    if (FaltaElControlador(d))
        return FalloProveedor::Simple(
            err::kEFail, 0, QStringLiteral("IM002"),
            QStringLiteral("El controlador ODBC para %1 no está disponible en esta instalación: falta el controlador "
                           "o el origen de datos indicado. [controlador: %2]")
                .arg(o.descripcion, d.empty() ? QString() : d.front().mensaje),
            odbc::kFuente);
    const FalloProveedor f = FalloOdbc(d, QStringLiteral("conexión con %1").arg(o.descripcion));
    std::vector<Error> lista;
    if (TiempoAgotado(d))
        lista.emplace_back(err::kEFail,
                           QStringLiteral("%1 no respondió en %2 segundos. Compruebe el nombre del servidor y el "
                                          "puerto, y que el servidor esté en marcha y sea el de la base de datos.")
                               .arg(o.descripcion)
                               .arg(o.segundosConexion),
                           QStringLiteral("HYT00"), 0, odbc::kFuente);
    // Each driver error keeps its text, state, native number and source, but takes E_FAIL as its
    // number; a timeout explanation, when present, precedes them.
    for (const Error& e : f.Errores())
        lista.emplace_back(err::kEFail, e.Description(), e.SQLState(), e.NativeError(), e.Source());
    return FalloProveedor(err::kEFail, std::move(lista));
}

}  // namespace

// Both timeouts are at least one second, since zero would mean no limit. conectada_ is set only
// after the driver connects, so the destructor disconnects only a live connection.
void BackendOdbc::Conectar() {
    // Both bounds: drivers differ in which one covers the login's wait for the server.
    const auto segundos = reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(std::max(opciones_.segundosConexion, 1L)));
    SQLSetConnectAttr(dbc_->get(), SQL_ATTR_LOGIN_TIMEOUT, segundos, SQL_IS_UINTEGER);
    SQLSetConnectAttr(dbc_->get(), SQL_ATTR_CONNECTION_TIMEOUT, segundos, SQL_IS_UINTEGER);
    QString cadena = opciones_.cadena;
    // The string is copied because Wm needs mutable storage. SQL_DRIVER_NOPROMPT with no window
    // means the driver fails instead of asking for missing values.
    const SQLRETURN rc = SQLDriverConnectW(dbc_->get(), nullptr, Wm(cadena), SQL_NTS, nullptr, 0, nullptr,
                                           SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) throw FalloAlConectar(LeerDiagnosticos(SQL_HANDLE_DBC, dbc_->get()), opciones_);
    conectada_ = true;
}

std::unique_ptr<Backend> CrearBackendOdbc(const OpcionesOdbc& opciones) {
    // If Conectar throws, b is destroyed on the way out and frees its handles without
    // disconnecting.
    auto b = std::make_unique<BackendOdbc>(opciones);
    b->Conectar();
    return b;
}

std::unique_ptr<Backend> CrearBackendOdbc(const DestinoConexion& d) {
    RevisarLimitesOdbc(d);
    OpcionesOdbc o;
    o.segundosConexion = SegundosConexionOdbc();
    if (d.motor == Motor::Oracle) {
        o.cadena = CadenaOracle(d);
        o.descripcion = QStringLiteral("Oracle (origen de datos '%1')").arg(d.servidor);
        // Oracle stores unquoted names in upper case, so the upper-cased user name is the schema
        // the catalog lists use. No last-id statement is set, so UltimoIdInsertado returns 0.
        o.esquema = d.usuario.trimmed().toUpper();
    } else {
        o.cadena = CadenaSqlServer(d);
        o.descripcion = QStringLiteral("SQL Server (servidor '%1')").arg(d.servidor);
        // SCOPE_IDENTITY() of a batch of its own is always NULL: the session's last identity is wanted here.
        o.sentenciaUltimoId = QStringLiteral("SELECT @@IDENTITY");
    }
    return CrearBackendOdbc(o);
}

}  // namespace vq
