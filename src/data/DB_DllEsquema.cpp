// Schema inspection and column addition.
#include "data/DB_Dll.h"

#include "data/ModGlobalDatos.h"
#include "data/TextoSql.h"
#include "platform/suite/Pasos.h"

#include <vector>

using vq::Flujo;

namespace {

// Walks the schema rows: true at the first whose column, trimmed, equals
// the name, trimmed (letter case ignored).
bool Encontrar(vq::Recordset& rs, const char* columna, const QString& nombre) {
    const QString buscado = nombre.trimmed();
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.Fields()[columna].Value().ToString().trimmed().compare(buscado, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    bool resultado = false;
    vq::Recordset rs;
    vq::EjecutarPasos(
        [this](const vq::VbError& e) {
            TerminarSiDanada();
            return gDBPrincipal->TratamientoErrores(e, std::nullopt, QStringLiteral("VerificaCampos"));
        },
        {
            [&] { rs = gCnn.OpenSchema(vq::esquema::kTablas); },
            [&] { return rs.State() == 0 || rs.Bof() ? Flujo::Salir() : Flujo::Seguir(); },
            [&] { resultado = Encontrar(rs, "TABLE_NAME", Tabla); },
        });
    return resultado;
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
    if (gDBPrincipal->EsOracle()) return true;
    bool resultado = false;
    vq::Recordset rs;
    vq::EjecutarPasos(
        [this](const vq::VbError& e) {
            TerminarSiDanada();
            return gDBPrincipal->TratamientoErrores(e, std::nullopt, QStringLiteral("VerificaCampos"));
        },
        {
            [&] {
                // An instance opened from a connection string alone has no
                // database name: then the catalog does not restrict.
                const vq::Variant catalogo = gDBName.trimmed().isEmpty() ? vq::Variant() : vq::Variant(gDBName);
                rs = gCnn.OpenSchema(vq::esquema::kColumnas, {catalogo, vq::Variant(), Tabla, vq::Variant()});
            },
            [&] { return rs.State() == 0 || rs.Bof() ? Flujo::Salir() : Flujo::Seguir(); },
            [&] { resultado = Encontrar(rs, "COLUMN_NAME", Campo); },
        });
    return resultado;
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                      const vq::Variant& ValorDefault) {
    vq::EjecutarPasos(
        [this](const vq::VbError& e) {
            TerminarSiDanada();
            return gDBPrincipal->TratamientoErrores(e, std::nullopt, QStringLiteral("errAddField"));
        },
        {[&] {
            QString sql = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo +
                          QStringLiteral(" ") + Tipo + (PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null "));
            // A text default arrives already quoted (SQLValue).
            if (!ValorDefault.IsEmpty())
                sql += QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + QStringLiteral("_") + Campo.trimmed() +
                       QStringLiteral(" DEFAULT (") + ValorDefault.ToString() + QStringLiteral(")");
            EjecutaConsultaSQL(sql);
        }});
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                        bool PermiteNulos, const vq::Variant& ValorDefault) {
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return true;
}
