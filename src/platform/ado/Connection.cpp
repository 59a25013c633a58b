#include "platform/ado/Connection.h"

#include "platform/ado/Proveedores.h"

namespace vq {

namespace {

const QString kFuente = QStringLiteral("vq.Connection");

bool SinRestriccion(const std::vector<Variant>& r, size_t i) {
    return i >= r.size() || r[i].IsEmpty() || r[i].IsNull() || r[i].ToString().trimmed().isEmpty();
}

bool Cumple(const std::vector<Variant>& r, size_t i, const QString& valor) {
    return SinRestriccion(r, i) || r[i].ToString().trimmed().compare(valor, Qt::CaseInsensitive) == 0;
}

void Columnas(Tabla& t, std::initializer_list<std::pair<const char*, int>> cols) {
    for (const auto& [nombre, tipoAdo] : cols)
        t.columnas.push_back({QString::fromLatin1(nombre), tipoAdo, tipoAdo == tipo::kText ? 128 : TamanoFijo(tipoAdo)});
}

}  // namespace

Connection::Connection() = default;
Connection::~Connection() = default;

[[noreturn]] void Connection::Lanzar(const FalloProveedor& f) {
    for (const Error& e : f.Errores()) errores_.Add(e);
    const QString desc = f.Errores().empty() ? QStringLiteral("Error del proveedor.") : f.Errores().front().Description();
    const QString fuente = f.Errores().empty() ? kFuente : f.Errores().front().Source();
    throw VbError(f.Number(), desc, fuente);
}

template <class F>
auto Connection::Llamar(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const FalloProveedor& e) {
        if (e.EsEnlacePerdido()) perdida_ = true;
        Lanzar(e);
    }
}

Backend& Connection::Usable() {
    if (!backend_)
        throw VbError(err::kConnectionUnusable,
                      QStringLiteral("No se puede usar la conexión para realizar esta operación. Está cerrada o no "
                                     "es válida en este contexto."),
                      kFuente);
    if (perdida_) Lanzar(FalloProveedor::EnlacePerdido());
    return *backend_;
}

void Connection::Open(const QString& connString, const QString& user, const QString& password, long) {
    errores_.Clear();
    if (backend_)
        throw VbError(err::kOpenObject, QStringLiteral("No se permite realizar esta operación si el objeto está abierto."),
                      kFuente);
    if (!connString.isEmpty()) cadena_ = connString;
    try {
        DestinoConexion d = ElegirDestino(cadena_, user, password);
        backend_ = AbrirBackend(d);
        catalogo_ = d.baseDatos;
        baseDefecto_ = d.baseDatos;
        perdida_ = false;
        if (tiempoFijado_) backend_->PonerTiempoEspera(tiempoEspera_);
    } catch (const FalloProveedor& f) {
        backend_.reset();
        Lanzar(f);
    }
}

// The backend closed last, when it serves `d` again; a new one otherwise.
std::unique_ptr<Backend> Connection::AbrirBackend(const DestinoConexion& d) {
    std::unique_ptr<Backend> b = std::move(suspendido_);
    if (b && b->Reanudar(d)) return b;
    b.reset();  // the old one goes before the new one comes
    return CrearBackend(d);
}

void Connection::Close() {
    errores_.Clear();
    if (!backend_)
        throw VbError(err::kClosedObject, QStringLiteral("No se permite realizar esta operación si el objeto está cerrado."),
                      kFuente);
    // Closing and opening the same file again is what every grid load does.
    if (!perdida_ && backend_->Suspender()) suspendido_ = std::move(backend_);
    backend_.reset();
    perdida_ = false;
}

void Connection::SetConnectionString(const QString& s) {
    if (backend_)
        throw VbError(err::kOpenObject, QStringLiteral("No se permite realizar esta operación si el objeto está abierto."),
                      kFuente);
    cadena_ = s;
}

void Connection::SetCommandTimeout(long segundos) {
    tiempoEspera_ = segundos < 0 ? 0 : segundos;
    tiempoFijado_ = true;
    if (backend_ && !perdida_) backend_->PonerTiempoEspera(tiempoEspera_);
}

void Connection::SetDefaultDatabase(const QString& nombre) { baseDefecto_ = nombre; }

Recordset Connection::Execute(const QString& text, long* recordsAffected, long) {
    errores_.Clear();
    Backend& b = Usable();
    ResultadoEjecucion r = Llamar([&] { return b.Ejecutar(text); });
    if (recordsAffected) *recordsAffected = r.registrosAfectados;
    return r.filas ? Recordset::Sobre(std::move(r.filas)) : Recordset();
}

Recordset Connection::Consultar(const QString& text) {
    errores_.Clear();
    Backend& b = Usable();
    ResultadoEjecucion r = Llamar([&] { return b.Consultar(text); });
    return r.filas ? Recordset::Sobre(std::move(r.filas)) : Recordset();
}

long Connection::BeginTrans() {
    errores_.Clear();
    Backend& b = Usable();
    return Llamar([&] { return b.IniciarTransaccion(); });
}

void Connection::CommitTrans() {
    errores_.Clear();
    Backend& b = Usable();
    Llamar([&] { b.ConfirmarTransaccion(); });
}

void Connection::RollbackTrans() {
    errores_.Clear();
    Backend& b = Usable();
    Llamar([&] { b.DeshacerTransaccion(); });
}

void Connection::ComprobarArchivo() {
    if (!backend_ || perdida_) return;
    try {
        backend_->ComprobarArchivo();
    } catch (const FalloProveedor& f) {
        errores_.Clear();
        Lanzar(f);
    }
}

int64_t Connection::UltimoIdInsertado() {
    Backend& b = Usable();
    return Llamar([&] { return b.UltimoIdInsertado(); });
}

Recordset Connection::OpenSchema(long kind, const std::vector<Variant>& r) {
    errores_.Clear();
    Backend& b = Usable();
    if (kind != esquema::kTablas && kind != esquema::kColumnas)
        throw VbError(err::kNotSupported, QStringLiteral("El proveedor no admite la operación solicitada (esquema %1).").arg(kind),
                      kFuente);
    auto t = std::make_shared<Tabla>();
    const std::vector<TablaEsquema> tablas = Llamar([&] { return b.Tablas(); });
    const bool catalogoOk = (Cumple(r, 0, catalogo_) || Cumple(r, 0, baseDefecto_)) && Cumple(r, 1, QStringLiteral("dbo"));
    if (kind == esquema::kTablas) {
        Columnas(*t, {{"TABLE_CATALOG", tipo::kText}, {"TABLE_SCHEMA", tipo::kText}, {"TABLE_NAME", tipo::kText},
                      {"TABLE_TYPE", tipo::kText}});
        for (const TablaEsquema& te : tablas) {
            const QString tipoTabla = te.esVista ? QStringLiteral("VIEW") : QStringLiteral("TABLE");
            if (catalogoOk && Cumple(r, 2, te.nombre) && Cumple(r, 3, tipoTabla))
                t->AgregarFila({catalogo_, QStringLiteral("dbo"), te.nombre, tipoTabla});
        }
        return Recordset::Sobre(t);
    }
    Columnas(*t, {{"TABLE_CATALOG", tipo::kText}, {"TABLE_SCHEMA", tipo::kText}, {"TABLE_NAME", tipo::kText},
                  {"COLUMN_NAME", tipo::kText}, {"ORDINAL_POSITION", tipo::kInteger},
                  {"COLUMN_HASDEFAULT", tipo::kBoolean}, {"COLUMN_DEFAULT", tipo::kText},
                  {"IS_NULLABLE", tipo::kBoolean}, {"DATA_TYPE", tipo::kInteger},
                  {"CHARACTER_MAXIMUM_LENGTH", tipo::kInteger}});
    for (const TablaEsquema& te : tablas) {
        if (!catalogoOk || !Cumple(r, 2, te.nombre)) continue;
        const std::vector<ColumnaEsquema> cols = Llamar([&] { return b.Columnas(te.nombre); });
        long orden = 0;
        for (const ColumnaEsquema& c : cols) {
            ++orden;
            if (!Cumple(r, 3, c.nombre)) continue;
            t->AgregarFila({catalogo_, QStringLiteral("dbo"), te.nombre, c.nombre, orden, c.tieneDefecto,
                            c.tieneDefecto ? Variant(c.defecto) : Variant::Null(), c.admiteNulos, c.tipo,
                            c.tipo == tipo::kText ? Variant(c.tamano) : Variant::Null()});
        }
    }
    return Recordset::Sobre(t);
}

}  // namespace vq
