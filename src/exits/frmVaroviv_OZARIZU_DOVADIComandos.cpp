// The main window's toolbar commands and the transfer report.
#include "exits/frmVaroviv_OZARIZU_DOVADI.h"

#include "app/ModGlobal.h"
#include "exits/Recuperacion.h"
#include "exits/ReporteAsignacion.h"
#include "platform/tipos/CarpetaDatos.h"
#include "platform/suite/Brimlet.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"
#include "platform/ui/TextBox.h"

#include <QDir>

using vq::Util;

namespace {

// Runs the toolbar commands, deletes a shown saved document and prints its transfer report.
// Brimlet1_Click turns the trimmed, upper-cased key into a list of steps. It runs them through
// EjecutarPasos with a handler that lets error 5 pass and sends any other error to DecidirError.
// kCancelar is the question Cancel asks. Borrar acts only in modification mode. ImprimirReporte
// writes nothing when no position was assigned.
const QString kCancelar = QStringLiteral("¿Realmente desea abandonar la carga de datos?");

}  // namespace

void frmVaroviv_OZARIZU_DOVADI::Brimlet1_Click(const QString& clave) {
    const QString k = clave.trimmed().toUpper();
    // Only Close and Cancel drop the text being typed, before their steps run.
    if (k == QLatin1String("CERRAR") || k == QLatin1String("CANCELAR")) DescartarEditor();
    // An unknown key leaves the list empty, and nothing runs.
    std::vector<vq::Paso> pasos;
    if (k == QLatin1String("NUEVO")) {
        pasos = {[&] { Inicializa(); },
                 [&] {
                     // After Inicializa the window is forced into new-document mode.
                     ModoAlta = true;
                     ModoModificacion = false;
                 }};
    } else if (k == QLatin1String("BORRAR")) {
        pasos = {[&] { Borrar(); }};
    } else if (k == QLatin1String("GRABAR")) {
        // Lines are saved as they are entered: only the focus goes back to
        // the letter box, when it can take it.
        pasos = {[&] {
            if (TxtFields[0]->isEnabled()) TxtFields[0]->setFocus();
        }};
    } else if (k == QLatin1String("CONSULTAR")) {
        pasos = {[&] { CmdConsultar(); }};
    } else if (k == QLatin1String("REPORTE")) {
        pasos = {[&] { ImprimirReporte(); }};
    } else if (k == QLatin1String("CERRAR")) {
        pasos = {[&] { Form_Unload(); }};
    } else if (k == QLatin1String("CANCELAR")) {
        pasos = {[&] {
            // No, which is also the default button, ends the steps. Yes resets the window, reopens
            // TablaActiva, focuses the first box and disables button 3.
            if (vq::UI().MsgBox(kCancelar, vq::mb::YesNo + vq::mb::Question + vq::mb::DefaultButton2,
                                QStringLiteral("Aviso al Operador")) != vq::mb::Yes)
                return vq::Flujo::Salir();
            return vq::Flujo::Seguir();
        },
                 [&] { Inicializa(); }, [&] { AbrirRecordset(TablaActiva); }, [&] { TxtFields[0]->setFocus(); },
                 [&] { Brimlet1->SetEstadoBoton3(false); }};
    }
    const auto decidir = [](const vq::VbError& e) {
        if (e.Number() == 5) return 5;  // an invalid argument goes on silently
        return Util().DecidirError(e, QStringLiteral("Brimlet1_click"));
    };
    vq::EjecutarPasos(decidir, pasos);
}

// A shown saved document is deleted: its movements, so the positions get
// their stock back and the source lines are pending again.
void frmVaroviv_OZARIZU_DOVADI::Borrar() {
    // A new document, or one not in modification mode, has nothing saved to delete.
    if (ModoAlta || !ModoModificacion) return;
    const ClaveComprobante c = ClaveDeCajas(Campo(QStringLiteral("SUCURSAL")).Text(),
                                            Campo(QStringLiteral("NUMERO")).Text(), Campo(QStringLiteral("LETRA")).Text());
    const QString documento = QStringLiteral("la Transferencia ") + c.Texto();
    if (vq::UI().MsgBox(QStringLiteral("Esta seguro que desea eliminar ") + documento + QLatin1Char('?'),
                        vq::mb::YesNo + vq::mb::Question + vq::mb::DefaultButton2) != vq::mb::Yes)
        return;
    // A failed delete leaves the window and its document as they were.
    if (!BorrarComprobante(*gDBPrincipal, c)) return;
    // Modification mode is cleared before Inicializa resets the window.
    ModoModificacion = false;
    Inicializa();
    vq::UI().MsgBox(QStringLiteral("Se eliminó ") + documento + QLatin1Char('.'), vq::mb::Information,
                    QStringLiteral("Aviso al Operador"));
}

void frmVaroviv_OZARIZU_DOVADI::ImprimirReporte() {
    // The report name is kept in the member, and Imprimir uses it below.
    NombreReporte = NombreReporteAsignacion();
    const FormulasAsignacion f =
        FormulasReporte([](const QString& c) { return Cfg(c, QStringLiteral("DATOS")); },
                        Campo(QStringLiteral("sucursal")).Text(), Campo(QStringLiteral("NUMERO")).Text(),
                        Campo(QStringLiteral("LETRA")).Text());
    // An empty report is no document: it is said, and no file is written.
    if (!TienePosicionesAsignadas(*gDBPrincipal, f.seleccion)) {
        vq::UI().MsgBox(QStringLiteral("El comprobante no tiene posiciones asignadas: no hay nada que imprimir."),
                        vq::mb::Information, QStringLiteral("Aviso al Operador"));
        return;
    }
    // The report is registered only when it has something to print.
    RegistrarReporteAsignacion(*gDBPrincipal);
    vq::ClsImpresion& imp = vq::Impresion();
    imp.FijarCarpeta(QDir(vq::CarpetaDatos()).filePath(QStringLiteral("reportes")));
    // Five formulas are set, the first one empty; Imprimir gets the same values again, from f5
    // down to f2.
    imp.FijarFormulas({QString(), f.f2, f.f3, f.f4, f.f5}, 5);
    imp.Imprimir(NombreReporte, {QString(), QString()}, f.seleccion, gCadenaConexion, f.f5, f.f4, f.f3, f.f2);
}
