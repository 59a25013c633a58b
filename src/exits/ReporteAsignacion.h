#pragma once
// The transfer report "RP_AsignacionUbicacion": the formulas and the
// selection the toolbar's REPORTE passes to the report service, and the
// table printed from the document's movement rows with a position.
#include "platform/report/ClsImpresion.h"

#include <QString>
#include <functional>

class DB_Dll;

struct FormulasAsignacion {
    QString f2, f3, f4, f5;  // TITULO, Localidad, Direccion, NombreEmpresa
    QString seleccion;
};

// A configuration value of the group "DATOS" by key (Cfg in the program).
using LeerConfiguracion = std::function<QString(const QString& clave)>;

// The title and the selection take branch and number with the zeros the
// document is stored with, the letter as typed.
FormulasAsignacion FormulasReporte(const LeerConfiguracion& cfg, const QString& sucursal, const QString& numero,
                                   const QString& letra);

// The report's statement from the selection. Raises error 5 for a field the
// report does not know.
QString SentenciaReporte(const DB_Dll& db, const std::vector<vq::CondicionSeleccion>& seleccion);

// The printed table: one row per movement row with a position, the quantity
// as taken from the position (positive).
vq::Informe InformeAsignacion(DB_Dll& db, const vq::PedidoReporte& pedido);

// True when the selected document has a movement row with a position.
bool TienePosicionesAsignadas(DB_Dll& db, const QString& seleccion);

// Registers the report with the report service, on this database.
void RegistrarReporteAsignacion(DB_Dll& db);

const QString& NombreReporteAsignacion();  // "RP_AsignacionUbicacion"
