// Record look-ups: existence, one column of a row, largest and smallest value.
// Searched values go into the statement as literals: text quoted (inner
// apostrophes doubled), numbers with ".", dates as ISO text.
#include "data/DB_Dll.h"

#include "data/ModGlobalDatos.h"
#include "data/TextoSql.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"

using textosql::Comillas;
using textosql::NumeroVal;
using textosql::Trim;
using vq::Flujo;

namespace {

enum class Clase { Texto, Fecha, Numero, Otra };

// Type codes compare as text, so "8" and 8 are the same.
Clase ClaseDe(const vq::Variant& tipo) {
    // Trimming lets " 8" count as text as well; a type whose text is empty falls to Otra.
    const QString t = tipo.ToString().trimmed();
    if (t == QLatin1String("8")) return Clase::Texto;
    if (t == QLatin1String("7")) return Clase::Fecha;
    if (t == QLatin1String("3") || t == QLatin1String("5") || t == QLatin1String("4")) return Clase::Numero;
    return Clase::Otra;
}

// A date as ISO text in quotes (between "#" for a Jet connection); a value
// that is not a date goes as quoted text.
QString LiteralFecha(const QString& valor, bool jet) {
    QDateTime f;
    // A value that does not read as a date is trimmed and quoted, so the column is compared with
    // it as plain text.
    if (!textosql::LeerFechaTexto(valor, f, true)) return Comillas(Trim(valor));
    const QString iso = textosql::FechaIso(f);
    return jet ? QLatin1Char('#') + iso + QLatin1Char('#') : QLatin1Char('\'') + iso + QLatin1Char('\'');
}

// A value of any other type: a number as the program writes it, else quoted text.
QString LiteralOtro(const QString& valor) {
    double d = 0;
    // Only a value that reads as a number once trimmed goes through NumeroATexto; otherwise the
    // untrimmed text is quoted, spaces and all.
    if (vq::TextoANumero(valor.trimmed(), d)) return vq::NumeroATexto(d);
    return Comillas(valor);
}

// A condition already holding " WHERE " (any case) is joined by one space; any other gets " WHERE
// " in front, e.g. "a=1" gives "... with(nolock)  WHERE a=1". The condition text goes in as
// written.
QString ConCondicion(const QString& cabeza, const QString& Condicion) {
    const bool tieneWhere = Condicion.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive);
    return cabeza + (tieneWhere ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) + Condicion;
}

// Shows the error with abort, retry and ignore buttons and returns the button pressed, which the
// handlers hand to Flujo::DeRespuesta.
int AvisoOperador(const vq::VbError& e) {
    return vq::UI().MsgBox(e.Description(), vq::mb::AbortRetryIgnore + vq::mb::Critical,
                           QStringLiteral("Aviso al Operador"));
}

bool EnlacePerdido(const vq::Connection& cn) {
    return cn.Errors().Count() > 0 && cn.Errors()[0].NativeError() == vq::err::kLinkLost;
}

}  // namespace

// Builds a one-row query and returns whether it found a row. A non-empty Condicion replaces the
// Campo comparison entirely; otherwise Tipodato picks how ValorBuscado is written. The statement
// goes through SS_TSinonimos and runs on this instance's own connection.
bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                           vq::Recordset* LRCS, const vq::Variant& Tipodato, const QString& Condicion,
                           bool SoloLectura) {
    const QString desde = QStringLiteral(" FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + Campo;
    QString sql;
    if (!Condicion.isEmpty()) {
        // With a condition, Campo, ValorBuscado and Tipodato are not used at all.
        sql = ConCondicion(QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock) "), Condicion);
    } else {
        switch (ClaseDe(Tipodato)) {
        case Clase::Texto:
            // Both the column and the value are trimmed, so a stored "AB " matches a searched "
            // AB".
            sql = QStringLiteral("SELECT TOP 1  * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(") +
                  Campo + QStringLiteral(")) =") + Comillas(Trim(ValorBuscado));
            break;
        case Clase::Fecha:
            sql = QStringLiteral("SELECT TOP 1 *") + desde + QStringLiteral(" = ") + LiteralFecha(ValorBuscado, EsJet()) +
                  QStringLiteral(" ");
            break;
        case Clase::Numero:
            sql = QStringLiteral("SELECT TOP 1 *") + desde + QStringLiteral(" = ") + NumeroVal(ValorBuscado);
            break;
        case Clase::Otra:
            sql = QStringLiteral("SELECT TOP 1 *") + desde + QStringLiteral(" = ") + LiteralOtro(ValorBuscado);
            break;
        }
    }
    return Existe(SS_TSinonimos(sql), *this, LRCS, SoloLectura);
}

// The same look-up as ExisteEnTabla, but always on gDBPrincipal, without TOP 1 or SS_TSinonimos,
// and with text compared untrimmed; gDBPrincipal must point to an instance before this runs.
bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                             vq::Recordset* LRCS, const vq::Variant& Tipodato, const QString& Condicion,
                             bool SoloLectura) {
    DB_Dll& principal = *gDBPrincipal;
    const QString desde = QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock)   WHERE ") + Campo;
    QString sql;
    if (!Condicion.isEmpty()) {
        sql = ConCondicion(QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock)  "), Condicion);
    } else {
        switch (ClaseDe(Tipodato)) {
        // The column is compared as stored and the value quoted as given, so a stored "AB" does
        // not match "AB " here.
        case Clase::Texto: sql = desde + QStringLiteral(" =") + Comillas(ValorBuscado); break;
        case Clase::Fecha:
            sql = desde + QStringLiteral(" = ") + LiteralFecha(ValorBuscado, principal.EsJet()) + QStringLiteral(" ");
            break;
        case Clase::Numero: sql = desde + QStringLiteral(" = ") + NumeroVal(ValorBuscado); break;
        case Clase::Otra: sql = desde + QStringLiteral(" = ") + LiteralOtro(ValorBuscado); break;
        }
    }
    return Existe(sql, principal, LRCS, SoloLectura);
}

// Returns true when the recordset is not at BOF after opening, that is, a row came back. With LRCS
// the caller's recordset is reused and left open on the result; otherwise a local one is opened
// and closed here.
bool DB_Dll::Existe(const QString& sql, DB_Dll& sobre, vq::Recordset* LRCS, bool SoloLectura) {
    bool resultado = false;
    int contador = 0;
    vq::Recordset propio;
    vq::Recordset& rs = LRCS ? *LRCS : propio;
    // contador is declared per call, so each Existe starts RecuperarEnlace's count at zero and
    // shares it across its own retries.
    auto manejar = [&](const vq::VbError& e) -> Flujo {
        sobre.TerminarSiDanada();
        // The instance whose connection lost its link reconnects.
        if (EnlacePerdido(sobre.gCnn) && sobre.RecuperarEnlace(1, contador) == Recuperacion::Reintentar)
            return Flujo::Reintentar();
        return Flujo::DeRespuesta(AvisoOperador(e));
    };
    vq::EjecutarPasos(manejar, {
        [&] {
            if (rs.State() != 0) rs.Close();
        },
        [&] {
            // Oracle knows neither TOP nor with(nolock).
            const QString texto = sobre.EsOracle() ? sobre.ORACLE_Dicc(sql) : sql;
            // A local or read-only open uses cursor type 0 and lock type 1; a caller's writable
            // recordset keeps the cursor and lock types it already had.
            if (!LRCS || SoloLectura) rs.Open(texto, sobre.gCnn, 0, 1);
            else rs.Open(texto, sobre.gCnn, rs.CursorType(), rs.LockType());
        },
        [&] { return rs.State() != 0 ? Flujo::Seguir() : Flujo::Salir(); },  // an open passed over reads nothing
        [&] { resultado = !rs.Bof(); },
        [&] {
            // The caller's recordset is not closed and stays open on the row found.
            if (!LRCS) rs.Close();
        },
    });
    return resultado;
}

// Returns CampoDevuelto from the first row whose Campo equals ValorBuscado, or an empty string
// when none matches or, with IgnoraError, a step fails. Here Condicion narrows the match with AND
// instead of replacing it.
vq::Variant DB_Dll::DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                               const QString& Campo, const vq::Variant& Tipodato, const QString& Condicion,
                               bool UsaTrim, bool IgnoraError) {
    // A Tipodato whose text is "'" is handled as 8, the text case.
    const vq::Variant tipo = Tipodato.ToString() == QLatin1String("'") ? vq::Variant(8) : Tipodato;
    // A blank Condicion adds nothing but its own spaces; any other is joined by " AND ", e.g.
    // "activo=1" becomes " AND activo=1".
    const QString cola = Trim(Condicion).isEmpty() ? Condicion : QStringLiteral(" AND ") + Condicion;
    const QString cabeza = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ");
    QString sql;
    switch (ClaseDe(tipo)) {
    case Clase::Texto:
        sql = UsaTrim ? cabeza + QStringLiteral("LTRIM(RTRIM(") + Campo + QStringLiteral(")) =") + Comillas(Trim(ValorBuscado))
                      : cabeza + Campo + QStringLiteral(" =") + Comillas(ValorBuscado);
        sql += QStringLiteral(" ") + cola;
        break;
    case Clase::Fecha:
        sql = cabeza + Campo + QStringLiteral(" = ") + LiteralFecha(ValorBuscado, EsJet()) + QStringLiteral(" ") + cola;
        break;
    case Clase::Numero: sql = cabeza + Campo + QStringLiteral(" = ") + NumeroVal(ValorBuscado) + cola; break;
    case Clase::Otra: sql = cabeza + Campo + QStringLiteral(" = ") + LiteralOtro(ValorBuscado) + cola; break;
    }

    vq::Variant resultado;
    int contador = 0;
    vq::Recordset rs;
    auto manejar = [&](const vq::VbError& e) -> Flujo {
        // With IgnoraError there is no recovery and no prompt: the result becomes an empty string
        // and the steps stop.
        if (IgnoraError) {
            resultado = QString();
            return Flujo::Salir();
        }
        TerminarSiDanada();
        if (EnlacePerdido(gCnn) && RecuperarEnlace(2, contador) == Recuperacion::Reintentar) return Flujo::Reintentar();
        return Flujo::DeRespuesta(AvisoOperador(e));
    };
    // Failure of AbrirRecordset shows in gOpenFlag as well as in the recordset's state; either
    // being off ends the steps with the empty result.
    vq::EjecutarPasos(manejar, {
        [&] { AbrirRecordset(sql, rs, &gCnn, 0, 1, -1, true); },
        [&] { return gOpenFlag && rs.State() != 0 ? Flujo::Seguir() : Flujo::Salir(); },
        [&] { resultado = rs.Bof() ? QString() : vq::Util().NullAString(rs.Fields()[CampoDevuelto].Value()); },
        [&] { rs.Close(); },
    });
    return resultado;
}

// Returns the largest QueCampo, as text when Tipo reads "7", through Val otherwise, and an empty
// Variant at BOF. Condicion is changed in place when the article filter is added, so callers
// holding it by reference see the change.
vq::Variant DB_Dll::Maximo(const QString& QueTabla, const QString& QueCampo, const vq::Variant& Tipo,
                           std::optional<QString>& Condicion) {
    const QString kSinCero = QStringLiteral("substring(ltrim(idarticulo),1,1)<>'0'");
    const bool articulos = QueTabla.compare(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) == 0;
    std::optional<QString> anterior;
    for (;;) {
        QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
        if (Condicion && !Trim(*Condicion).isEmpty()) sql += QStringLiteral(" WHERE ") + Trim(*Condicion);
        vq::Recordset rs;
        rs.Open(sql, gCnn, 0, 1, -1);
        if (rs.Bof()) return {};
        rs.MoveFirst();
        const QString texto = vq::Util().NullAString(rs.Fields()["MAYOR"].Value());
        // Article codes that begin with "0" are not counted; a pass that
        // brings the same value back ends the search.
        if (articulos && Trim(texto).startsWith(QLatin1Char('0')) && anterior != texto) {
            anterior = texto;
            // Example: a first pass returning "0999" is stored in anterior and "a=1" becomes "a=1
            // and substring(...)<>'0'"; if the next pass still returns "0999", it equals anterior
            // and is returned.
            Condicion = !Condicion || Condicion->isEmpty() ? QStringLiteral(" ") + kSinCero
                                                           : *Condicion + QStringLiteral(" and ") + kSinCero;
            continue;
        }
        if (Tipo.ToString().trimmed() == QLatin1String("7")) return texto;
        return textosql::Val(texto);
    }
}

// An empty Variant means no condition; c is local, so any filter Maximo adds is dropped.
vq::Variant DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const vq::Variant& Tipo,
                                const vq::Variant& Condicion) {
    std::optional<QString> c;
    if (!Condicion.IsEmpty()) c = Condicion.ToString();
    return Maximo(QueTabla, QueCampo, Tipo, c);
}

vq::Variant DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const vq::Variant& Tipo,
                                QString& Condicion) {
    std::optional<QString> c = Condicion;
    const vq::Variant r = Maximo(QueTabla, QueCampo, Tipo, c);
    // c always holds a value here, since it starts from Condicion and Maximo only assigns strings;
    // the possibly extended condition is written back.
    Condicion = *c;
    return r;
}

// The third argument is ignored, so the minimum always goes through Val.
vq::Variant DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const vq::Variant&,
                                const vq::Variant& Condicion) {
    QString sql = QStringLiteral("SELECT MIN(") + QueCampo + QStringLiteral(") AS MENOR FROM ") + QueTabla +
                  QStringLiteral("  with(nolock) ");
    if (!Condicion.IsEmpty() && !Trim(Condicion.ToString()).isEmpty())
        sql += QStringLiteral(" WHERE ") + Trim(Condicion.ToString());
    vq::Recordset rs;
    rs.Open(sql, gCnn, 0, 1, -1);
    vq::Variant r;
    if (!rs.Bof()) r = textosql::Val(vq::Util().NullAString(rs.Fields()["MENOR"].Value()));
    rs.Close();
    return r;
}

// The long argument is unused; there is no filter on codes starting with "0", and Condicion goes
// in untrimmed, only its blankness being tested.
vq::Variant DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, long,
                                      const QString& Condicion) {
    QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    if (!Trim(Condicion).isEmpty()) sql += QStringLiteral(" WHERE ") + Condicion;
    vq::Recordset rs;
    rs.Open(sql, gCnn, 0, 1, -1);
    vq::Variant r;
    if (!rs.Bof()) r = textosql::Val(vq::Util().NullAString(rs.Fields()["MAYOR"].Value()));
    rs.Close();
    return r;
}
