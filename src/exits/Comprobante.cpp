#include "exits/Comprobante.h"

#include "data/DB_Dll.h"
#include "platform/ado/Recordset.h"

#include <QRegularExpression>
#include <cmath>

namespace {

QString Lit(const DB_Dll& db, const QString& v) { return db.SQLValue(v, QStringLiteral("'")).ToString(); }

const QString kDepositosUsuario = QStringLiteral(
    "v_ta_deposito inner join ta_usuarios on v_ta_deposito.unidadnegocio =ta_usuarios.unegocio where "
    "ta_usuarios.nombre=");

}  // namespace

const QString& comprobante::TC() {
    static const QString t = QStringLiteral("TRP");
    return t;
}

const QString& comprobante::SucursalFija() {
    static const QString s = QStringLiteral("0001");
    return s;
}

const QString& comprobante::LetraFija() {
    static const QString l = QStringLiteral("X");
    return l;
}

// The highest number by its value: another program may have stored one
// without zeros ('9' sorts after '00000010' as text). The order names the
// stored column, not the alias, and is the expression the index on (TC,
// NUMERO as a number) holds, so the number is read from the end of that
// index instead of sorting every transfer ever saved.
QString SentenciaUltimoNumero(bool bloquear) {
    return QStringLiteral("SELECT TOP 1 CONVERT(INT,NUMERO) AS NUMERO FROM V_MV_STOCK_QUIRSEN ") +
           (bloquear ? QStringLiteral("WITH (UPDLOCK, HOLDLOCK) ") : QString()) +
           QStringLiteral("WHERE TC='TRP' ORDER BY CONVERT(INT,V_MV_STOCK_QUIRSEN.NUMERO) DESC");
}

QString ProponerNumero(DB_Dll& db) {
    int64_t ultimo = 0;
    try {
        vq::Recordset rs;
        db.AbrirRecordset(SentenciaUltimoNumero(), rs, nullptr, 0, 1, -1, true);
        if (rs.State() != 0 && !rs.Eof()) ultimo = rs.Fields()["Numero"].Value().ToLong();
        db.CierraRecordset(rs);
    } catch (const vq::VbError&) {
        ultimo = 0;  // only a proposal: the save allocates the number
    }
    return NumeroSiguiente(ultimo);
}

QString NumeroSiguiente(int64_t ultimo) { return FormatoCeros(static_cast<double>(ultimo + 1), 8); }

QString FormatoCeros(double valor, int digitos) {
    const double r = std::round(valor);  // half away from zero
    const QString cifras = QString::number(std::fabs(r), 'f', 0).rightJustified(digitos, QLatin1Char('0'));
    return r < 0 ? QLatin1Char('-') + cifras : cifras;
}

QString SentenciaComprobante(const DB_Dll& db, const QString& sucursal, const QString& numero, const QString& letra) {
    return QStringLiteral("Select * from v_mv_stock_quirsen where sucursal=") + Lit(db, sucursal.trimmed()) +
           QStringLiteral(" and numero=") + Lit(db, numero.trimmed()) + QStringLiteral(" and letra=") +
           Lit(db, letra.trimmed()) + QStringLiteral(" and tc='TRP' and anulado=0");
}

QString SentenciaDepositoUsuario(const DB_Dll& db, const QString& usuario) {
    // Ordered, so the default deposit is the same on every run.
    return QStringLiteral("Select top 1 v_ta_deposito.iddeposito, v_ta_deposito.descripcion from ") +
           kDepositosUsuario + Lit(db, usuario) + QStringLiteral(" order by v_ta_deposito.iddeposito");
}

QString SentenciaListaDepositos(const DB_Dll& db, const QString& usuario) {
    return QStringLiteral("Select v_ta_deposito.descripcion,  v_ta_deposito.iddeposito from ") + kDepositosUsuario +
           Lit(db, usuario) + QStringLiteral(" order by descripcion");
}

std::optional<QString> ValorClave(const QString& linea, const QString& clave) {
    // The key, then blanks and its "=", or directly its ";".
    const QRegularExpression re(QRegularExpression::escape(clave) + QStringLiteral("(?![A-Za-z0-9_])"),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(linea);
    if (!m.hasMatch()) return std::nullopt;
    const qsizetype desde = m.capturedEnd();
    const qsizetype fin = linea.indexOf(QLatin1Char(';'), desde);
    if (fin < 0) throw vq::VbError(5, QStringLiteral("Llamada a procedimiento o argumento no validos"), clave);
    QString valor = linea.mid(desde, fin - desde).trimmed();
    if (valor.startsWith(QLatin1Char('='))) valor = valor.mid(1).trimmed();
    if (valor.isEmpty()) return std::nullopt;
    return valor;
}

IdComprobante PartirIdComprobante(const QString& valor) {
    return {valor.mid(0, 4), valor.mid(4, 8), valor.mid(12, 1)};
}
