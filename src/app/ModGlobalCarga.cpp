// The start-up's configuration load and the business unit's company data.
#include "app/ModGlobal.h"

#include "data/TextoSql.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"

#include <cmath>

using textosql::Trim;

namespace {

// Reads a key of group "DATOS" on the shared connection through Cfg. A missing row gives " " and a
// closed connection gives "".
QString Leer(const char* clave) { return Cfg(QString::fromLatin1(clave)); }
// Compares the whole value without regard to case.
bool Es(const QString& valor, const char* texto) { return valor.compare(QLatin1String(texto), Qt::CaseInsensitive) == 0; }

// The read kinds of the configuration flags.
bool Si(const char* clave) { return Es(Leer(clave), "SI"); }
// Unlike Si, the value is trimmed first, so " SI " counts as yes. With either reader, the " " of a
// missing row reads as no.
bool SiRecortado(const char* clave) { return Es(Trim(Leer(clave)), "SI"); }
// Gives true only when the value is not blank after trimming and is not "NO". A missing key (" ")
// therefore gives false.
bool NoEsNo(const char* clave) {
    const QString v = Leer(clave);
    return !Trim(v).isEmpty() && !Es(v, "NO");
}
// The flag defaults to on: only a trimmed "NO" gives false. A missing key (" ") therefore turns
// the flag on, unlike NoEsNo.
bool NoEsNoRecortado(const char* clave) { return !Es(Trim(Leer(clave)), "NO"); }
QString Recortado(const char* clave) { return Trim(Leer(clave)); }

// A number rounded half to even into a whole number of the range, error 6
// (overflow) outside it.
int64_t Redondear(double d, int64_t minimo, int64_t maximo) {
    // Under the default rounding mode, nearbyint rounds half to even: 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(d);
    // The test is negated so that NaN is also rejected, because every comparison with NaN is
    // false.
    if (!(r >= static_cast<double>(minimo) && r <= static_cast<double>(maximo)))
        throw vq::VbError(6, QStringLiteral("Desbordamiento"));
    return static_cast<int64_t>(r);
}

// Keeps the value in the 16-bit range. For example, 32767.4 gives 32767, while 40000 raises error
// 6.
int Entero(double d) { return static_cast<int>(Redondear(d, -32768, 32767)); }
// Parses the key's value with textosql::Val, then rounds it into the 16-bit range through Entero.
int Numero(const char* clave) { return Entero(textosql::Val(Leer(clave))); }

// An amount as a 32-bit colour.
long Color(const char* clave) {
    // The ANumero result is divided by 10000 before rounding into the 32-bit range. For example,
    // 2550000 gives 255.
    return static_cast<long>(Redondear(static_cast<double>(vq::Util().ANumero(Leer(clave))) / 10000.0,
                                       -2147483648LL, 2147483647LL));
}

// The text as a whole number; error 13 when it holds none.
int EnteroDeTexto(const QString& texto) {
    double d = 0;
    // The text is trimmed before parsing. Text that TextoANumero cannot read raises error 13, and
    // a number outside the 16-bit range raises error 6 through Entero.
    if (!vq::TextoANumero(texto.trimmed(), d)) throw vq::VbError(13, QStringLiteral("No coinciden los tipos"));
    return Entero(d);
}

// The signed-in user's row: business unit, pro-forma view and price classes.
std::vector<vq::Paso> PasosUsuario(DB_Dll& db, vq::Recordset& rs) {
    // Gives true only when the open succeeded and a row is current. This makes every read step
    // below do nothing when the open failed or no user matched.
    auto fila = [&rs] { return rs.State() != 0 && !rs.Eof(); };
    auto campo = [&rs](const char* nombre) { return rs.Fields()[nombre].Value(); };
    // The steps hold db and rs by reference, so both must live until the steps have run.
    // CargarConfiguracion keeps rs in its own frame for this.
    return {
        [&db, &rs] {
            // The signed-in user's name is trimmed and then turned into a literal through
            // SQLValue.
            db.AbrirRecordset(QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ") +
                                  db.SQLValue(Trim(gUsuarioLogeado)).ToString(),
                              rs);
        },
        [=] {
            if (fila()) gUnidadNegocio = vq::Util().NullAString(campo("UNegocio"));
        },
        [=] {
            // The user's verproforma can only switch pro-forma invoices off. It is applied only
            // when the company setting, read earlier by PasosIniciales, already turned them on.
            if (fila() && gUsaFacturaProforma) gUsaFacturaProforma = campo("verproforma").ToBool();
        },
        [=] {
            // The user's price classes are trimmed and their commas are removed.
            if (fila())
                gClasePUsa = vq::Util().QuitarCaracteres(Trim(vq::Util().NullAString(campo("clasepusa"))),
                                                         QStringLiteral(","));
        },
        [&db, &rs] { db.CierraRecordset(rs); },
        [] {
            // This step runs after the close and also when no user row was found, so an empty unit
            // always becomes "   1" (three blanks and 1).
            if (gUnidadNegocio.isEmpty()) gUnidadNegocio = QStringLiteral("   1");
        },
    };
}

// Each step sets one global from one key. A failing read therefore leaves only its own variable as
// it was.
std::vector<vq::Paso> PasosIniciales(const QString& CarpetaPrograma) {
    return {
        [] { gTablaConfiguracion = QStringLiteral("ta_configuracion"); },
        [] { gMostrarStockenConsultas = Es(vq::Util().NullAString(Leer("MostrarStockenConsultas")), "SI"); },
        [] { gTituloClientes = Recortado("TituloClientes"); },
        [] { gTituloProveedores = Recortado("TituloProveedores"); },
        [CarpetaPrograma] { gArchivoTareas = CarpetaPrograma + QStringLiteral("VQDOCTareas.vqx"); },
        [] { gExigeClaveConsultaLikeArticulos = Si("EXIGECLAVECONSULTALIKEARTICULOS"); },
        [] { gUsaConsultaLike = Si("UsaConsultaLike"); },
        [] { gCantidadDecimales = Leer("CantidadDecimales"); },
        [] { gSSConfidencialidad = Si("SS_CONFIDENCIALIDAD"); },
        // "CantidadDecimalesVentas" serves only the suite's sales programs.
        [] { gUsaMultilesMonedas = Si("UsaMultilesMonedas"); },
        [] { gUsaFacturaProforma = Si("UsaFacturaProforma"); },
        [] { gUsaCCosto = Si("USACCOSTO"); },
        [] { gUsaStockUdKg = Si("USA_STK_STOCK_UDKG"); },
    };
}

std::vector<vq::Paso> PasosMedios() {
    return {
        [] { gUnidadMedidaM3 = Recortado("UNIDADDEMEDIDA_M3"); },
        [] { gUnidadMedidaBL = Recortado("UNIDADDEMEDIDA_BL"); },
        [] { gUnidadMedidaKG = Recortado("UNIDADDEMEDIDA_KG"); },
        [] { gPeriodo = Numero("PERIODO"); },
        [] { gRazonSocialPorUneg = SiRecortado("RazonSocialPorUneg"); },
        [] { gValidaCodigoBarra = SiRecortado("VALIDACODIGOBARRA"); },
        [] { gColorFondo = Color("CFondo"); },
        [] { gColorLetra = Color("CLetra"); },
        [] {
            // Runs after the Color read: a background that reads as 0 is replaced by 0xFFFF00.
            if (gColorFondo == 0) gColorFondo = 0xFFFF00;
        },
        [] { gModuloOrdenDeTrabajo = NoEsNoRecortado("ModuloOrdenDeTrabajo"); },
        [] { gVModificaCPrecio = NoEsNo("V_ModificaCPrecio"); },
        [] { gCModificaCPrecio = NoEsNo("C_ModificaCPrecio"); },
        [] { gMaderera = NoEsNo("MADERERA"); },
        [] { gMadTiras = Recortado("MAD_TIRAS"); },
        [] { gMadP2 = Recortado("MAD_P2"); },
        [] { gMadML = Recortado("MAD_ML"); },
        [] { gMadM2 = Recortado("MAD_M2"); },
        [] { gMadHojas = Recortado("MAD_HOJAS"); },
        [] { gMadMLP2 = Recortado("MAD_ML_P2"); },
        [] { gMadM2P2 = Recortado("MAD_M2_P2"); },
        [] { gMadMLM2 = Recortado("MAD_ML_M2"); },
        [] { gCuentaCtroDist = Recortado("CuentaCtroDist"); },
        [] { gMaxDto = vq::Util().ANumero(Recortado("MaxDto")); },
        [] { gMaxDtoProforma = vq::Util().ANumero(Recortado("MaxDtoProforma")); },
        [] { gPideClaveStockNeg = NoEsNo("PideClave_StockNeg"); },
        [] { gPideClaveMarkUpBase = NoEsNo("PideClave_MarkUpBase"); },
        [] { gPideClaveLimiteCredito = NoEsNo("PideClave_LimiteCredito"); },
        [] { gSSBloqueoActivo = Si("SS_BloqueoActivo"); },
        [] { gUtilizarFechaDia = Si("UTILIZARFECHADIA"); },
        [] { gAsignacionAutomaticaDeLoteING = Si("AsignacionAutomaticaDeLoteING"); },
        [] { gAsignacionAutomaticaDeLoteINGOP = Si("AsignacionAutomaticaDeLoteINGOP"); },
    };
}

std::vector<vq::Paso> PasosFinales() {
    return {
        [] { gCondIvaEmpresa = Numero("CONDIVAEMPRESA"); },
        [] {
            // When CONDIVAEMPRESA reads as 0, the key CONDIVA is tried next.
            if (gCondIvaEmpresa == 0) gCondIvaEmpresa = Numero("CONDIVA");
        },
        [] {
            // Leaves the unit's tax condition in gCondIvaEmpresa when it is a number.
            QString razon, cuit, inicio, ingresos, condicion, pdv, domicilio;
            // DatosUnidadNegocio overwrites gCondIvaEmpresa through EnteroDeTexto. It sets
            // gCondicionIvaUN before that conversion, so when the text is not a number (error 13)
            // the text is still kept and the earlier number stays.
            DatosUnidadNegocio(gUnidadNegocio, razon, cuit, inicio, ingresos, condicion, pdv, domicilio);
        },
        [] {
            // As a last fallback, the company's tax condition becomes 1.
            if (gCondIvaEmpresa == 0) gCondIvaEmpresa = 1;
        },
        [] {
            gTopDefault = Leer("Top_Default");
            // Trim turns the " " of a missing row into blank, so both a missing and a blank
            // Top_Default give "1000".
            if (Trim(gTopDefault).isEmpty()) gTopDefault = QStringLiteral("1000");
        },
    };
}

}  // namespace

// The four step lists run as one sequence, in the order initial, user, middle, final, with
// PasarPorAlto as the handler. The order matters: the user steps read gUsaFacturaProforma set by
// the initial steps, and the final steps use gUnidadNegocio set by the user steps.
void CargarConfiguracion(const QString& CarpetaPrograma) {
    // rs lives here because the user steps reference it until EjecutarPasos returns.
    vq::Recordset rs;
    std::vector<vq::Paso> pasos = PasosIniciales(CarpetaPrograma);
    const std::vector<vq::Paso> usuario = PasosUsuario(*gDBPrincipal, rs);
    const std::vector<vq::Paso> medios = PasosMedios();
    const std::vector<vq::Paso> finales = PasosFinales();
    pasos.insert(pasos.end(), usuario.begin(), usuario.end());
    pasos.insert(pasos.end(), medios.begin(), medios.end());
    pasos.insert(pasos.end(), finales.begin(), finales.end());
    vq::EjecutarPasos(vq::PasarPorAlto, pasos);
}

void DatosUnidadNegocio(const QString& UNegocio, QString& RazonSocial, QString& Cuit, QString& InicioActividades,
                        QString& IngresosBrutos, QString& CondicionIva, QString& PDV, QString& Domicilio) {
    DB_Dll& db = *gDBPrincipal;
    const vq::ClsUtil& u = vq::Util();
    // An empty unit skips the table lookup, so every output comes from the company-wide keys
    // below.
    if (!UNegocio.isEmpty()) {
        vq::Recordset rs;
        // Looks up the unit's code, padded by Rellenar to 4, in column codigo of
        // v_ta_unidadNegocio. The row is read from rs only when the lookup returns true.
        if (db.ExisteEnTabla(QStringLiteral("v_ta_unidadNegocio"), u.Rellenar(UNegocio, 4), QStringLiteral("codigo"), &rs,
                             8, {}, true)) {
            // A Null company field reads as empty, so the company-wide keys fill it.
            RazonSocial = u.NullAString(rs.Fields()["razon_social"].Value());
            Cuit = u.NullAString(rs.Fields()["Cuit"].Value());
            const QString unidad = Trim(UNegocio);
            // Per-unit keys are the prefix plus the trimmed code. For example, unit "   1" reads
            // "CONDICIONIVA_UN_1".
            auto porUnidad = [&](const char* clave) { return Trim(Cfg(QString::fromLatin1(clave) + unidad)); };
            // A unit row without a CUIT is treated as having no company data of its own. Its name
            // and per-unit values are cleared so the company-wide keys fill them, but PDV still
            // comes from the unit's row.
            if (!Cuit.isEmpty()) {
                InicioActividades = porUnidad("INICIO_ACTIVIDADES_UN_");
                IngresosBrutos = porUnidad("INGRESOS_BRUTOS_UN_");
                CondicionIva = porUnidad("CONDICIONIVA_UN_");
                Domicilio = porUnidad("DOMICILIO_UN_");
            } else {
                RazonSocial.clear();
                InicioActividades.clear();
                IngresosBrutos.clear();
                CondicionIva.clear();
                Domicilio.clear();
            }
            PDV = Trim(u.NullAString(rs.Fields()["PDV"].Value()));
        }
        // The recordset is closed whether or not the unit was found.
        db.CierraRecordset(rs);
    }
    // Each fallback fills only an output that is still empty. The outputs are never cleared on
    // entry, so a caller's non-empty value survives when the unit is empty or not found.
    if (RazonSocial.isEmpty()) RazonSocial = Leer("NOMBRE");
    if (Cuit.isEmpty()) Cuit = Leer("cuit");
    if (CondicionIva.isEmpty()) CondicionIva = Leer("CONDIVAEMPRESA");
    if (InicioActividades.isEmpty()) InicioActividades = Recortado("INICIOACTIVIDADES");
    if (IngresosBrutos.isEmpty()) IngresosBrutos = Recortado("NROINGRESOSBRUTOS");
    // The address is joined from four keys, with two blanks before the floor.
    if (Domicilio.isEmpty())
        Domicilio = Leer("CALLE") + QLatin1Char(' ') + Leer("NUMERO") + QStringLiteral("  ") + Leer("PISO") +
                    QLatin1Char(' ') + Leer("Departamento");
    // This is set before the conversion below, so it holds the text even when EnteroDeTexto raises
    // error 13.
    gCondicionIvaUN = CondicionIva;
    gCondIvaEmpresa = EnteroDeTexto(CondicionIva);
}
