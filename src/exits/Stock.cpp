/*
 * Finds how to convert a quantity of an article between two units from rows of S_TA_EQUIV.
 * UnidadArticulo reads the article's own unit and raises an error when the article is missing.
 * IdArticuloTieneEquivalencias runs its look-up as ordered steps under vq::EjecutarPasos, with the
 * steps sharing locals by reference. It settles the source unit, then tries the direct row, then
 * the reversed row, and then, only toward the configured kilogram unit, a path through the
 * article's base unit. One recordset serves every query, and the first coefficient found ends the
 * chain.
 */
#include "exits/Stock.h"

#include "app/ModGlobal.h"
#include "data/DB_Dll.h"
#include "exits/CondicionesStock.h"
#include "platform/ado/Recordset.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"

using vq::Util;

namespace {

// A code as read from the rows: the rule compares it.
QString Literal(const DB_Dll& db, const QString& codigo) { return db.SQLValue(codigo, QStringLiteral("'")).ToString(); }

// Codes are quoted through SQLValue, and argument order matters: (articulo, A, B) finds the row
// whose IDUNIDAD is A and whose IDUNIDAD_EQUIV is B.
QString SentenciaEquivalencia(const DB_Dll& db, const QString& articulo, const QString& unidad,
                              const QString& equivalente) {
    return QStringLiteral("SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = ") +
           Literal(db, articulo) + QStringLiteral(" AND IDUNIDAD = ") + Literal(db, unidad) +
           QStringLiteral(" AND IDUNIDAD_EQUIV = ") + Literal(db, equivalente);
}

// The coefficient of the row, if the statement finds one.
bool Coeficiente(DB_Dll& db, vq::Recordset& rs, const QString& sql, double& c) {
    // A closed recordset or an empty result returns false and leaves c unchanged; only the first
    // row's Coeficiente is read.
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (rs.State() == 0 || rs.Eof()) return false;
    c = rs.Fields()["Coeficiente"].Value().ToDouble();
    return true;
}

}  // namespace

QString UnidadArticulo(DB_Dll& db, const QString& articulo) {
    vq::Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                          Literal(db, articulo),
                      rs, nullptr, 0, 1, -1, true);
    if (rs.State() == 0 || rs.Eof())
        throw vq::VbError(vq::err::kBofEof, QStringLiteral("El articulo %1 no existe.").arg(articulo.trimmed()),
                          QStringLiteral("UnidadArticulo"));
    return Util().NullAString(rs.Fields()["IdUnidad"].Value());
}

bool IdArticuloTieneEquivalencias(DB_Dll& db, const QString& articulo, const QString& destino, QString& operador,
                                  QString& origen, double& coeficiente, bool& sinUnidad) {
    // The outputs start cleared, but operador is set only by hallar, so on a false return it keeps
    // the caller's value.
    coeficiente = 0;
    sinUnidad = false;
    bool hallado = false;
    QString unidad, base;
    double c1 = 0, c2 = 0;
    vq::Recordset rs;
    // Every successful step ends here: the result is stored and Salir stops the remaining steps.
    const auto hallar = [&](double c, const char* op) {
        coeficiente = c;
        operador = QString::fromLatin1(op);
        hallado = true;
        return vq::Flujo::Salir();
    };
    const auto decidir = [&](const vq::VbError& e) {
        return db.TratamientoErrores(e, std::nullopt, QStringLiteral("IdArticuloTieneEquivalencias"));
    };
    vq::EjecutarPasos(decidir, {
        [&] { unidad = origen.isEmpty() ? UnidadArticulo(db, articulo) : origen; },
        [&] {
            if (!SinCodigo(unidad)) return vq::Flujo::Seguir();
            sinUnidad = true;
            return vq::Flujo::Salir();
        },
        [&] { origen = unidad; },
        [&] {
            double c = 0;
            // Row (origen, destino, c): with c = 12, 24 units of origen give 24 / 12 = 2 of
            // destino.
            if (Coeficiente(db, rs, SentenciaEquivalencia(db, articulo, origen, destino), c)) return hallar(c, "/");
            return vq::Flujo::Seguir();
        },
        [&] {
            double c = 0;
            // With the reversed row (destino, origen), the operator becomes a multiplication.
            if (Coeficiente(db, rs, SentenciaEquivalencia(db, articulo, destino, origen), c)) return hallar(c, "*");
            return vq::Flujo::Seguir();
        },
        // Into kilograms through the article's base unit B: F to B divides by
        // c1 (row F,B), B to KG multiplies by c2 (row KG,B), so F to KG
        // divides by c1 / c2.
        [&] {
            // Only a destination equal to the configured kilogram code, as Util().Rellenar renders
            // it with width 4, goes on to the base-unit path.
            if (!MismoCodigo(destino, Util().Rellenar(gUnidadMedidaKG.trimmed(), 4)))  // typed in the configuration
                return vq::Flujo::Salir();
            db.AbrirRecordset(QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS  with(nolock)  WHERE IdArticulo = ") +
                                  Literal(db, articulo),
                              rs, nullptr, 0, 1, -1, true);
            // Here a missing article only ends the look-up, unlike UnidadArticulo, which raises an
            // error.
            if (rs.State() == 0 || rs.Eof()) return vq::Flujo::Salir();
            base = Util().NullAString(rs.Fields()["IdUnidad"].Value());
            // A base equal to origen was already tried by the direct rows.
            if (MismoCodigo(base, origen)) return vq::Flujo::Salir();
            return vq::Flujo::Seguir();
        },
        [&] {
            return Coeficiente(db, rs, SentenciaEquivalencia(db, articulo, origen, base), c1) ? vq::Flujo::Seguir()
                                                                                              : vq::Flujo::Salir();
        },
        [&] {
            // A zero c2 stops the look-up before the division. With c1 = 12 and c2 = 0.5, the
            // result is 12 / 0.5 = 24 with "/".
            if (!Coeficiente(db, rs, SentenciaEquivalencia(db, articulo, destino, base), c2) || c2 == 0)
                return vq::Flujo::Salir();
            return hallar(c1 / c2, "/");
        },
    });
    return hallado;
}
