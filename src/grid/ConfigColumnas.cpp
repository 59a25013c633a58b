#include "grid/ConfigColumnas.h"

#include "data/TextoSql.h"
#include "platform/ado/Tabla.h"
#include "platform/suite/ClsUtil.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kObjeto = QStringLiteral("@DiRaRiru");
const QString kNombre = QStringLiteral("@DIRARIRU");

void Agregar(QString& lista, const QString& item) {
    if (!lista.isEmpty()) lista += QStringLiteral(", ");
    lista += item;
}

QString Donde(const ClaveColumnas& c) {
    using textosql::Comillas;
    return QStringLiteral(" WHERE FORMULARIO = ") + Comillas(c.formulario) + QStringLiteral(" AND USUARIO= ") +
           Comillas(c.usuario) + QStringLiteral(" and Nombre = ") + Comillas(c.nombre);
}

}  // namespace

SeleccionColumnas ArmarSeleccion(const std::vector<CampoDescubierto>& campos, const QString& clave, int formatDate) {
    const QString key = clave.isEmpty() ? QStringLiteral("ID") : clave;
    SeleccionColumnas s;
    for (const CampoDescubierto& c : campos) {
        // The key goes last, once, whatever place it has among the fields.
        if (c.nombre.compare(key, Qt::CaseInsensitive) == 0) continue;
        const QString nombre = QLatin1Char('[') + c.nombre + QLatin1Char(']');
        Agregar(s.camposElegidos, nombre);
        if (c.tipo == vq::tipo::kDate && s.camposSel.isEmpty())
            s.camposSel = QStringLiteral(" CONVERT(NVARCHAR,%1,%2) AS %1").arg(nombre).arg(formatDate);
        else if (c.tipo == vq::tipo::kDate)
            Agregar(s.camposSel, QStringLiteral("CONVERT(NVARCHAR,%1,%2) AS %1").arg(nombre).arg(formatDate));
        else
            Agregar(s.camposSel, nombre);
    }
    Agregar(s.camposSel, key);
    Agregar(s.camposElegidos, key);
    return s;
}

QString ListaParaElegir(const QString& camposTabla) {
    QString t = camposTabla;
    t.replace(QStringLiteral(", "), QStringLiteral("|")).replace(QLatin1Char(','), QLatin1Char('|'));
    QStringList nombres;
    for (const QString& e : t.split(QLatin1Char('|')))
        if (!e.trimmed().isEmpty()) nombres << e.trimmed().remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (nombres.isEmpty()) return {};
    // The key is held apart by the chooser: listed once, last, even when the
    // query also reads it as one of its fields.
    const QString clave = nombres.takeLast();
    QString lista;
    for (const QString& n : nombres)
        if (n.compare(clave, Qt::CaseInsensitive) != 0) lista += QLatin1Char('[') + n + QStringLiteral("]|");
    return lista + QLatin1Char('[') + clave + QStringLiteral("]|");
}

ClaveColumnas ArmarClaveAnterior(const QString& ejecutable, const QString& lineaComandos, const QString& usuario) {
    const vq::ClsUtil& u = vq::Util();
    return {u.Recortar(ejecutable + lineaComandos, 100), u.Recortar(usuario, 50),
            u.Recortar(kNombre, 50)};
}

QString LineaSinCredenciales(const QString& lineaComandos) {
    // The key, blanks, "=", the value up to its ";" (or the end) and the blanks after.
    static const QRegularExpression par(QStringLiteral("@(password|usuario)\\s*=[^;]*(;\\s*|$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    return QString(lineaComandos).remove(par).trimmed();
}

QString FormularioSinCredenciales(const QString& formulario) {
    return vq::Util().Recortar(LineaSinCredenciales(formulario), 100);
}

ClaveColumnas ArmarClaveColumnas(const QString& ejecutable, const QString& lineaComandos, const QString& usuario) {
    return ArmarClaveAnterior(ejecutable, LineaSinCredenciales(lineaComandos), usuario);
}

SeleccionColumnas ElegidosDeSeleccion(const QString& camposSel) {
    SeleccionColumnas s{camposSel, {}};
    QStringList nombres;
    for (const QString& e : ElementosLista(camposSel)) {
        const QString t = e.trimmed();
        if (t.isEmpty()) continue;
        // A converted date ends in its bracketed alias; the key has no brackets.
        nombres << (t.endsWith(QLatin1Char(']')) ? t.mid(t.lastIndexOf(QLatin1Char('['))) : t);
    }
    s.camposElegidos = nombres.join(QStringLiteral(", "));
    return s;
}

QString OrdinalesDeElegidos(const QString& camposElegidos) {
    const qsizetype n = ElementosLista(camposElegidos).size() - 1;  // the key is no entry of the list
    QString o;
    for (qsizetype i = 1; i <= n; ++i) o += QString::number(i) + QLatin1Char('|');
    return o;
}

QString ValorGuardado(const QString& camposSel) {
    QString v;
    int corchetes = 0;
    for (const QChar ch : camposSel) {
        if (ch == QLatin1Char('[')) ++corchetes;
        else if (ch == QLatin1Char(']') && corchetes > 0) --corchetes;
        if (ch == QLatin1Char(',')) v += QLatin1Char('|');
        else if (ch != QLatin1Char(' ') || corchetes > 0) v += ch;
    }
    return v;
}

QString CamposDeValor(const QString& valor) {
    QString t = valor;
    return t.replace(QLatin1Char('|'), QLatin1Char(','));
}

QString SentenciaFilasColumnas() {
    return QStringLiteral("SELECT FORMULARIO, USUARIO, VALOR FROM TA_CONFIG_FORM WHERE NOMBRE = ") +
           textosql::Comillas(kNombre);
}

QString SentenciaLeerColumnas(const ClaveColumnas& c) { return QStringLiteral("SELECT * FROM TA_CONFIG_FORM") + Donde(c); }

QString SentenciaBorrarColumnas(const ClaveColumnas& c) { return QStringLiteral("DELETE TA_CONFIG_FORM") + Donde(c); }

QString SentenciaGrabarColumnas(const ClaveColumnas& c, const QString& camposSel) {
    const vq::ClsUtil& u = vq::Util();
    const QStringList valores = {c.formulario, c.usuario,  u.Recortar(kObjeto, 50), c.nombre,
                                 u.Recortar(QStringLiteral("CamposSel"), 50), u.Recortar(kObjeto, 50),
                                 ValorGuardado(camposSel)};
    QStringList literales;
    for (const QString& v : valores) literales << textosql::Comillas(v);
    return QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) "
                          "VALUES (") +
           literales.join(QLatin1Char(',')) + QLatin1Char(')');
}
