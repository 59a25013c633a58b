#pragma once
// Report printing: the suite's report service (FijarFormulas, Imprimir) over
// our own renderer. A report is a name whose builder the program registers;
// it gets the formulas and the selection exactly as the caller wrote them
// ("Campo = 'valor'", "{Tabla.Campo} ='valor' and ...") and returns the table
// to print. Imprimir writes it as a PDF file into the reports folder and
// shows it in a print preview through the operator port.
#include "platform/report/Informe.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace vq {

// What a report is asked for.
struct PedidoReporte {
    QString nombre;
    QStringList textos;          // the second list of texts
    QString seleccion;           // selection formula
    QString conexion;            // connection text
    QStringList formulas;        // every formula given, in order, empty ones left out
};

// One condition of a selection formula: {Tabla.Campo} ='valor'.
struct CondicionSeleccion {
    QString tabla, campo, valor;
};

// The conditions of a selection formula joined by "and" (letter case
// ignored). Raises error 5 for a formula in any other shape.
std::vector<CondicionSeleccion> LeerSeleccion(const QString& seleccion);
// The formulas "Nombre = 'valor'" by name (upper case). A formula in another
// shape is left out.
std::map<QString, QString> LeerFormulas(const QStringList& formulas);

using ArmadorInforme = std::function<Informe(const PedidoReporte&)>;

class ClsImpresion {
public:
    void Registrar(const QString& nombre, ArmadorInforme armador);
    // Formulas kept for the next Imprimir (positions 1 to n of the list).
    void FijarFormulas(const QStringList& formulas, int n);
    // Builds the named report, writes its PDF and shows the preview. Returns
    // the PDF's path. Raises error 5 for a report nobody registered and 75
    // when the file cannot be written.
    QString Imprimir(const QString& nombre, const QStringList& textos, const QString& seleccion,
                     const QString& conexion, const QString& f1 = {}, const QString& f2 = {}, const QString& f3 = {},
                     const QString& f4 = {});

    // Where the PDF files go; default: "vi000ve-reportes" in the temporary folder.
    void FijarCarpeta(const QString& carpeta) { carpeta_ = carpeta; }
    QString Carpeta() const;
    // False: write the file without the preview (tests of the file alone).
    bool mostrarVistaPrevia = true;

private:
    std::map<QString, ArmadorInforme> armadores_;
    QStringList formulas_;
    QString carpeta_;
};

ClsImpresion& Impresion();

// The print preview window of a report (shown through the operator port).
QWidget* CrearVistaPrevia(const Informe& informe, QWidget* parent = nullptr);

}  // namespace vq
