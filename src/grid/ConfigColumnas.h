#pragma once
// The grid's chosen columns, without a database: the select list built from
// the chosen fields, and the statements that keep it per program, command
// line and login in TA_CONFIG_FORM.
#include "grid/SentenciasGrilla.h"

#include <QString>
#include <vector>

struct SeleccionColumnas {
    QString camposSel;       // "[Codigo], CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], ID"
    QString camposElegidos;  // "[Codigo], [Fecha], ID"
};

// The fields of the chosen columns in order: every field but the key column
// (dates converted to text in the style `formatDate`), then the key column
// without brackets ("ID" when `clave` is empty).
SeleccionColumnas ArmarSeleccion(const std::vector<CampoDescubierto>& campos, const QString& clave, int formatDate);

// The chooser's list of every column: "[a], [b], ID" -> "[a]|[b]|[ID]|".
QString ListaParaElegir(const QString& camposTabla);

// The chosen columns of a saved CamposSel as the chooser and the search list
// take them: "[Codigo], [Fecha], ID" from "[Codigo],CONVERT(NVARCHAR,[Fecha],103)AS[Fecha],ID";
// and their list positions, "1|2|".
SeleccionColumnas ElegidosDeSeleccion(const QString& camposSel);
QString OrdinalesDeElegidos(const QString& camposElegidos);

// The saved row's key: FORMULARIO (executable name and command line, cut to
// 100), USUARIO (the login, cut to 50), NOMBRE. The command line goes in
// without its "@Password" and "@usuario" pairs: no password is written to
// the table, and a changed password keeps the row.
struct ClaveColumnas {
    QString formulario, usuario, nombre;
};
ClaveColumnas ArmarClaveColumnas(const QString& ejecutable, const QString& lineaComandos, const QString& usuario);
// The key rows were saved under before: the whole command line.
ClaveColumnas ArmarClaveAnterior(const QString& ejecutable, const QString& lineaComandos, const QString& usuario);
QString LineaSinCredenciales(const QString& lineaComandos);
// A saved FORMULARIO as the key without credentials has it; equal to the
// given one when it holds none.
QString FormularioSinCredenciales(const QString& formulario);

// CamposSel as stored in VALOR: commas become "|", blanks outside brackets
// go (a column name keeps its own blanks); and the reverse of the commas.
QString ValorGuardado(const QString& camposSel);
QString CamposDeValor(const QString& valor);

// Every saved row of the grid: FORMULARIO, USUARIO, VALOR.
QString SentenciaFilasColumnas();
QString SentenciaLeerColumnas(const ClaveColumnas& c);
QString SentenciaBorrarColumnas(const ClaveColumnas& c);
QString SentenciaGrabarColumnas(const ClaveColumnas& c, const QString& camposSel);
