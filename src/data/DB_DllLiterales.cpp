// SQL literals, ADO type tests and object-name helpers.
#include "data/DB_Dll.h"

#include "data/TextoSql.h"
#include "platform/suite/ClsUtil.h"

#include <initializer_list>

namespace {

bool CodigoEn(const vq::Variant& tipo, std::initializer_list<int> codigos) {
    if (tipo.IsEmpty() || tipo.IsNull() || !tipo.IsNumeric()) return false;
    const double d = tipo.ToDouble();
    for (int c : codigos)
        if (d == c) return true;
    return false;
}

const std::initializer_list<int> kFechas = {7, 133, 134, 135, 137, 64};
const std::initializer_list<int> kTextos = {8, 129, 130, 200, 201, 202, 203};

}  // namespace

vq::Variant DB_Dll::SQLValue(const vq::Variant& Valor, const QString& Tipo) const {
    if (Tipo == QLatin1String("@")) {
        const vq::Variant v = Valor.IsNull() ? vq::Variant(0) : Valor;
        // Always "." as decimal point, whatever the regional settings say.
        return vq::Util().ReemplazarVar(vq::MonedaATexto(vq::Util().ANumero(v.ToString())), QStringLiteral(","),
                                        QStringLiteral("."));
    }
    if (Valor.IsNull()) return QStringLiteral("NULL");
    if (Tipo == QLatin1String("'")) return textosql::Comillas(Valor.ToString());
    return Valor.ToString();
}

vq::Variant DB_Dll::SQLValue2(const vq::Variant& Valor, const QString& Tipo) const { return SQLValue(Valor, Tipo); }

bool DB_Dll::adodate(const vq::Variant& Qtype) const { return CodigoEn(Qtype, kFechas); }

QString DB_Dll::ADOComilla(const vq::Variant& Qtype) const {
    return CodigoEn(Qtype, kFechas) || CodigoEn(Qtype, kTextos) ? QStringLiteral("'") : QString();
}

bool DB_Dll::ADOText(const vq::Variant& Qtype) const { return CodigoEn(Qtype, kTextos); }

bool DB_Dll::ADONumeric(const vq::Variant& Qtype) const {
    return CodigoEn(Qtype, {2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131});
}

bool DB_Dll::ADOCurrency(const vq::Variant& Qtype) const { return CodigoEn(Qtype, {6}); }

bool DB_Dll::ADOBoolean(const vq::Variant& Qtype) const { return CodigoEn(Qtype, {11}); }

void DB_Dll::QConsulta(const vq::Variant&, const vq::Variant&, const vq::Variant&, const vq::Variant&, const QString&,
                       const vq::Variant&) {}

void DB_Dll::QGridConsulta(const QString&, const vq::Variant&, const QString&, const vq::Variant&,
                           const vq::Variant&) {}

QString DB_Dll::stSTF(QString& rsName, int rnPart) const {
    const qsizetype p = rsName.indexOf(QLatin1Char('.'));
    if (p < 0) return rsName;
    if (rsName.indexOf(QLatin1Char('.'), p + 1) >= 0) return StripOwner(rsName);
    return rnPart != 0 ? rsName.mid(p + 1) : rsName.left(p);
}

QString DB_Dll::AddBrackets(const QString& rObjName) const {
    if (rObjName.contains(QLatin1Char(' ')) && !rObjName.startsWith(QLatin1Char('[')))
        return QLatin1Char('[') + rObjName + QLatin1Char(']');
    return rObjName;
}

QString DB_Dll::StripConnect(const QString& rsTblName) const {
    const qsizetype p = rsTblName.indexOf(QLatin1String("->"));
    if (p < 0) return rsTblName;
    return rsTblName.left(p > 0 ? p - 1 : 0);  // the blank before the arrow goes too
}

QString DB_Dll::StripBrackets(const QString& rsObjName) const {
    if (!rsObjName.startsWith(QLatin1Char('['))) return rsObjName;
    return rsObjName.mid(1, rsObjName.size() >= 2 ? rsObjName.size() - 2 : 0);
}

QString DB_Dll::StripOwner(QString& rsTblName) const {
    const qsizetype p = rsTblName.indexOf(QLatin1Char('.'));
    if (p >= 0) rsTblName = rsTblName.mid(p + 1);
    return rsTblName;
}

QString DB_Dll::StripFileName(const QString& rsFileName) const {
    const qsizetype p = rsFileName.lastIndexOf(QLatin1Char('\\'));
    return p < 0 ? QString() : rsFileName.left(p);
}
