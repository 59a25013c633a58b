// The main window's automatic proposal for every line of the grid.
#include "exits/frmVaroviv_OZARIZU_DOVADI.h"

#include "app/ModGlobal.h"
#include "exits/Pendientes.h"
#include "exits/ProposicionAutomatica.h"
#include "grid/DiRaRiruUDB.h"
#include "platform/suite/ClsAvance.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Operador.h"
#include "platform/ui/TextBox.h"

namespace {

CeldaGrilla CeldaDe(const vq::FlexGrid& g) {
    return [&g](int fila, int col) { return g.TextMatrix(fila, col); };
}

// Leaves the window as it was before the pass even when a line's error
// interrupts it: automatic mode off, progress window closed.
class PasadaAutomatica {
public:
    explicit PasadaAutomatica(bool& modo) : modo_(modo) {
        modo_ = true;
        vq::Avance().Iniciar(QStringLiteral("Proponiendo Automaticamente las Posiciones"));
    }
    ~PasadaAutomatica() {
        vq::Avance().Cerrar();
        modo_ = false;
    }
    PasadaAutomatica(const PasadaAutomatica&) = delete;
    PasadaAutomatica& operator=(const PasadaAutomatica&) = delete;

private:
    bool& modo_;
};

}  // namespace

bool frmVaroviv_OZARIZU_DOVADI::ExisteArticuloEnGrid(const QString& Articulo, long Fila, long& FilaEncontrada) const {
    const vq::FlexGrid& g = *DiRaRiru1->MsFlexGrid;
    const std::optional<int> f = ExisteArticuloEnFilas(g.Rows(), CeldaDe(g), Articulo, Fila);
    if (f) FilaEncontrada = *f;
    return f.has_value();
}

void frmVaroviv_OZARIZU_DOVADI::ArmarPosicionesCantidades(const vq::FlexGrid& grilla, QString& posiciones,
                                                          QString& cantidades, const QString& unidad,
                                                          long excluir) const {
    ArmarListasGrilla(grilla.Rows(), CeldaDe(grilla), posiciones, cantidades, unidad, excluir,
                      ConvertidorDe(*gDBPrincipal));
}

void frmVaroviv_OZARIZU_DOVADI::ProponerPosiciones() {
    if (vq::UI().MsgBox(PreguntaProponer(), vq::mb::YesNo + vq::mb::Exclamation, QStringLiteral("Atencion!")) !=
        vq::mb::Yes)
        return;
    int lineas = 0;
    {
        const PasadaAutomatica pasada(ProposicionAutomatica);
        vq::FlexGrid& g = *DiRaRiru1->MsFlexGrid;
        vq::TextBox& editor = *DiRaRiru1->txtEdit;
        const int filas = g.Rows();
        for (int i = 1; i < filas; ++i) {
            const auto celda = [&](int c) { return g.TextMatrix(i, c); };
            vq::Avance().Mostrar(0, QStringLiteral("Proponiendo..."),
                                 celda(col::IdArticulo).trimmed() + QStringLiteral("-") +
                                     celda(col::Descripcion).trimmed(),
                                 QStringLiteral("Cantidad: ") + celda(col::Cantidad));
            g.SetRow(i);
            g.SetCol(col::Transferir);
            g.SetTextMatrix(i, col::Transferir, celda(col::Cantidad));
            editor.DataField = QStringLiteral("CantidadATransferir");
            editor.SetText(celda(col::Transferir));
            CampoActual = &editor;
            CampoValida(editor, true);
            vq::Avance().Mostrar(0, QStringLiteral("Proponiendo..."), celda(col::IdArticulo),
                                 QStringLiteral("Posiciones propuestas: ") + celda(col::Posiciones));
            if (!celda(col::Posiciones).trimmed().isEmpty()) ++lineas;
        }
    }
    if (lineas == 0) {
        vq::UI().MsgBox(QStringLiteral("No Se Propusieron Posiciones!"), vq::mb::OKOnly + vq::mb::Exclamation);
        return;
    }
    if (vq::UI().MsgBox(AvisoPropuestas(lineas), vq::mb::YesNo + vq::mb::Question) != vq::mb::Yes) return;
    Brimlet1_Click(QStringLiteral("REPORTE"));
}
