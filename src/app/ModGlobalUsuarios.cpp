// The user check against TA_USUARIOS.
#include "app/ModGlobal.h"

#include "data/TextoSql.h"
#include "platform/suite/ClsUtil.h"

namespace {

bool IgualSinMayusculas(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

bool ValidarUsuario(const QString& Usuario, const QString& Clave) {
    DB_Dll& db = *gDBPrincipal;
    // The database's own login signs in with the database password only.
    if (IgualSinMayusculas(Usuario, db.gDBName)) {
        gUsuarioLogeado = Usuario;
        return IgualSinMayusculas(Clave, db.gUserPassWord);
    }
    const QString nombre = db.SQLValue(textosql::Trim(Usuario)).ToString();
    const QString sistemas = IgualSinMayusculas(NombreEjecutable(), QStringLiteral("TRESKO"))
                                 ? QStringLiteral("'TRESKO'")
                                 : QStringLiteral("'vi000ve' OR NOMBRE = ") + nombre + QStringLiteral(" AND SISTEMA = 'DUNO'");
    QString sql = QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE = ") + nombre + QStringLiteral(" AND SISTEMA = ") +
                  sistemas + QStringLiteral(" ");
    vq::Recordset rs;
    db.AbrirRecordset(sql, rs);
    bool valido = false;
    if (rs.State() != 0 && !rs.Eof()) {
        gUsuarioLogeado = Usuario;
        const vq::ClsUtil& u = vq::Util();
        valido = IgualSinMayusculas(u.Desencriptar(u.NullAString(rs.Fields()["Password"].Value())), Clave);
    }
    db.CierraRecordset(rs);
    return valido;
}
