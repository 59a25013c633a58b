#include "data/Sinonimos.h"

#include "data/TokensSql.h"
#include "platform/ado/Error.h"

#include <QStringList>
#include <algorithm>

using tokenssql::Edicion;
using tokenssql::Lexema;
using tokenssql::TipoToken;

namespace {

constexpr QLatin1StringView kMarcaAscii("@Admin_");
const QString kMarca(kMarcaAscii);
const QString kCuentas = QStringLiteral("MA_CUENTAS");
const QString kDiario = QStringLiteral("MV_ASIENTOS");

// Programs of the suite that show every deposit, or every family, to all users.
const QStringList kSinRestriccionDeposito = {QStringLiteral("Varoviv_CONTROL_STOCK"),
                                             QStringLiteral("Varoviv_INVENTARIO_FISICO")};
const QStringList kSinRestriccionFamilia = {QStringLiteral("Varoviv_LISTA_PRECIOS"),
                                            QStringLiteral("Varoviv_ABM_ARTICULOS")};

struct Restringida {
    const char* tabla;
    const char* vista;
    const QStringList* exentos;  // programs that read the table itself
};

const Restringida kRestringidas[] = {
    {"MA_CUENTAS", "SS_MA_CUENTAS", nullptr},
    {"V_TA_DEPOSITO", "SS_V_TA_DEPOSITO", &kSinRestriccionDeposito},
    {"MV_ASIENTOS", "SS_MV_ASIENTOS", nullptr},
    {"V_TA_FAMILIAS", "SS_V_TA_FAMILIAS", &kSinRestriccionFamilia},
    {"V_TA_CAJAS", "SS_V_TA_CAJAS", nullptr},
    {"AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO", nullptr},
    {"AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO", nullptr},
};

// A name of the statement: the span written between its quotes (the whole
// lexeme for a word or a variable), and what it names once the marker is out.
struct Nombre {
    qsizetype desde;
    qsizetype hasta;
    QString escrito;  // the span as written, without the marker
    QString nombre;   // a quoted one read as the server reads it
    bool marcado;
};

bool EsNombre(const Lexema& l) {
    return l.tipo == TipoToken::Palabra || l.tipo == TipoToken::Variable || l.tipo == TipoToken::Citado;
}

Nombre LeerNombre(const QString& sql, const Lexema& l) {
    const bool citado = l.tipo == TipoToken::Citado;
    Nombre n{l.inicio + (citado ? 1 : 0), l.fin - (citado ? 1 : 0), {}, {}, false};
    n.escrito = sql.mid(n.desde, n.hasta - n.desde);
    n.marcado = n.escrito.contains(kMarca, Qt::CaseInsensitive);
    n.escrito.remove(kMarca, Qt::CaseInsensitive);
    n.nombre = n.escrito;
    if (citado) {
        const QString cierre = sql[l.inicio] == u'[' ? QStringLiteral("]") : QStringLiteral("\"");
        n.nombre.replace(cierre + cierre, cierre);
        while (n.nombre.endsWith(u' ')) n.nombre.chop(1);  // the server ignores trailing blanks of a name
    }
    return n;
}

// Raises the reader's FalloProveedor on text it cannot read.
std::vector<Nombre> Nombres(const QString& sql) {
    std::vector<Nombre> r;
    for (const Lexema& l : tokenssql::Lexemas(sql))
        if (EsNombre(l)) r.push_back(LeerNombre(sql, l));
    return r;
}

bool Es(const QString& nombre, const QString& tabla) { return nombre.compare(tabla, Qt::CaseInsensitive) == 0; }

// The restricted view that replaces a name; null when it stays. The marker
// anywhere in the statement keeps the real accounts table.
const char* VistaDe(const QString& nombre, bool marca, const QString& ejecutable) {
    for (const Restringida& r : kRestringidas) {
        if (!Es(nombre, QLatin1String(r.tabla))) continue;
        if ((marca && Es(nombre, kCuentas)) || (r.exentos && r.exentos->contains(ejecutable, Qt::CaseInsensitive)))
            return nullptr;
        return r.vista;
    }
    return nullptr;
}

vq::VbError ComoError(const vq::FalloProveedor& f) {
    if (f.Errores().empty()) return vq::VbError(f.Number(), QString::fromUtf8(f.what()));
    return vq::VbError(f.Number(), f.Errores().front().Description(), f.Errores().front().Source());
}

}  // namespace

QString ReescribirSinonimos(const QString& sql, bool esAdmin, bool confidencialidad, const QString& ejecutable) {
    std::vector<Nombre> nombres;
    try {
        nombres = Nombres(sql);
    } catch (const vq::FalloProveedor& f) {
        if (esAdmin) return sql;
        throw ComoError(f);
    }
    const auto alguno = [&](auto cumple) { return std::any_of(nombres.begin(), nombres.end(), cumple); };
    const bool marca = alguno([](const Nombre& n) { return n.marcado; });
    const bool diario = alguno([](const Nombre& n) { return Es(n.nombre, kDiario); });
    // The journal is restricted only under confidentiality; a statement that
    // reads it without confidentiality keeps every table.
    const bool restringir = !esAdmin && (confidencialidad || !diario);
    std::vector<Edicion> ediciones;
    for (const Nombre& n : nombres) {
        const char* vista = restringir && !n.marcado ? VistaDe(n.nombre, marca, ejecutable) : nullptr;
        if (vista) ediciones.push_back({n.desde, n.hasta, QString::fromLatin1(vista)});
        else if (n.marcado) ediciones.push_back({n.desde, n.hasta, n.escrito});
    }
    return tokenssql::Editar(sql, ediciones);
}

QStringList TablasRestringidas() {
    QStringList r;
    for (const Restringida& t : kRestringidas) r << QString::fromLatin1(t.tabla);
    return r;
}

// A text without the marker anywhere has none in its names: it is not read.
QString QuitarMarcaAdmin(const QString& sql) {
    if (!tokenssql::PuedeContener(sql, kMarcaAscii)) return sql;
    return ReescribirSinonimos(sql, true, false, {});
}

bool TieneMarcaAdmin(const QString& sql) {
    if (!tokenssql::PuedeContener(sql, kMarcaAscii)) return false;
    try {
        const std::vector<Nombre> nombres = Nombres(sql);
        return std::any_of(nombres.begin(), nombres.end(), [](const Nombre& n) { return n.marcado; });
    } catch (const vq::FalloProveedor&) {
        return false;
    }
}
