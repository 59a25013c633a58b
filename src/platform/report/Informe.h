#pragma once
// A printed report as a table: title, heading lines, column captions and
// rows of text. Drawn on any paged device (a PDF file, a printer, the print
// preview), one page after another with the captions repeated.
#include <QString>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;

namespace vq {

struct Informe {
    QString titulo;
    QStringList encabezado;  // lines under the title (company, address...)
    QStringList columnas;
    std::vector<int> anchos;  // relative column widths; empty: equal
    std::vector<int> derecha;  // the columns aligned to the right (numbers), from 0
    std::vector<QStringList> filas;
    QString pie;  // a closing line after the rows ("" for none)
};

// Draws the report; false when the device cannot be painted on.
bool DibujarInforme(const Informe& informe, QPagedPaintDevice& dispositivo);

// Writes the report as an A4 PDF file; false when the file cannot be written.
bool GenerarPdf(const Informe& informe, const QString& archivo);

}  // namespace vq
