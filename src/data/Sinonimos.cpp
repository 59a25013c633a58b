#include "data/Sinonimos.h"

#include "data/TextoSql.h"

#include <QStringList>
#include <utility>
#include <vector>

using textosql::ContieneFuera;
using textosql::ReemplazarFuera;

namespace {

using Contextos = std::vector<std::pair<QString, QString>>;  // character before, character after

const Contextos& Cinco() {
    static const Contextos c = {{" ", " "}, {"(", " "}, {" ", "."}, {"(", "."}, {",", "."}};
    return c;
}

const Contextos& Seis() {
    static const Contextos c = [] {
        Contextos r = Cinco();
        r.emplace_back("{", ".");
        return r;
    }();
    return c;
}

// Programs of the suite that show every deposit, or every family, to all users.
const QStringList kSinRestriccionDeposito = {QStringLiteral("Varoviv_CONTROL_STOCK"),
                                             QStringLiteral("Varoviv_INVENTARIO_FISICO")};
const QStringList kSinRestriccionFamilia = {QStringLiteral("Varoviv_LISTA_PRECIOS"),
                                            QStringLiteral("Varoviv_ABM_ARTICULOS")};

QString Cambiar(QString s, const QString& tabla, const QString& nueva, const Contextos& contextos) {
    for (const auto& [antes, despues] : contextos) s = ReemplazarFuera(s, antes + tabla + despues, antes + nueva + despues);
    return s;
}

QString SinMarca(const QString& s) { return ReemplazarFuera(s, QStringLiteral("@Admin_"), {}); }

}  // namespace

QString ReescribirSinonimos(const QString& sql, bool esAdmin, bool confidencialidad, const QString& ejecutable) {
    if (esAdmin) return SinMarca(sql);
    if (ContieneFuera(sql, QStringLiteral("MV_ASIENTOS")) && !confidencialidad) return SinMarca(sql);

    QString s = Cambiar(sql, QStringLiteral("MA_CUENTAS"), QStringLiteral("SS_MA_CUENTAS"), Seis());
    if (ContieneFuera(s, QStringLiteral("@admin_"))) {  // the marker keeps the real accounts table
        s = ReemplazarFuera(s, QStringLiteral("@Admin_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"));
        s = ReemplazarFuera(s, QStringLiteral("SS_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"));
    }
    if (!kSinRestriccionDeposito.contains(ejecutable, Qt::CaseInsensitive))
        s = Cambiar(s, QStringLiteral("V_TA_DEPOSITO"), QStringLiteral("SS_V_TA_DEPOSITO"), Cinco());
    s = Cambiar(s, QStringLiteral("MV_ASIENTOS"), QStringLiteral("SS_MV_ASIENTOS"), Cinco());
    if (!kSinRestriccionFamilia.contains(ejecutable, Qt::CaseInsensitive))
        s = Cambiar(s, QStringLiteral("V_TA_FAMILIAS"), QStringLiteral("SS_V_TA_FAMILIAS"), Cinco());
    s = Cambiar(s, QStringLiteral("V_TA_CAJAS"), QStringLiteral("SS_V_TA_CAJAS"), Cinco());
    s = Cambiar(s, QStringLiteral("AC_CUENTASDIARIO"), QStringLiteral("SS_AC_CUENTASDIARIO"), Cinco());
    s = Cambiar(s, QStringLiteral("AC_CUENTASDIARIO_CCOSTO"), QStringLiteral("SS_AC_CUENTAS_DIARIO_CCOSTO"), Cinco());
    return SinMarca(s);
}
