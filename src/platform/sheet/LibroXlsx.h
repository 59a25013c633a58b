#pragma once
// A spreadsheet workbook built in memory and written as an .xlsx file: sheets
// of cells (text, number, date) with their look, column widths and column
// number formats. Rows and columns count from 1, as the spreadsheet's own
// Cells(row, column) does. Nothing touches the disk until Guardar.
#include <QDateTime>
#include <QString>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace vq {

// Colours are 0xRRGGBB; -1 leaves the spreadsheet's automatic colour.
struct EstiloCelda {
    bool negrita = false;
    double tamano = 11;  // points
    long colorFuente = -1;
    long colorFondo = -1;
    bool bordes = false;      // thin continuous border on every side
    QString formatoNumero;    // "dd/mm/yyyy", ...; empty: General
    bool operator==(const EstiloCelda&) const = default;
};

struct CeldaXlsx {
    enum class Tipo { Vacia, Texto, Numero, Fecha };
    Tipo tipo = Tipo::Vacia;
    QString texto;
    double numero = 0;
    QDateTime fecha;
    EstiloCelda estilo;
};

class HojaXlsx {
public:
    // Longest text a cell holds; longer texts are cut to it.
    static constexpr int kLargoMaximo = 32767;

    // Characters XML cannot hold become U+FFFD, so the file always opens.
    void Texto(int fila, int col, const QString& texto);
    void Numero(int fila, int col, double numero);
    void Fecha(int fila, int col, const QDateTime& fecha);
    // The look of a cell; a cell not written yet is created empty.
    EstiloCelda& Estilo(int fila, int col);
    // Width in characters of the default font.
    void AnchoColumna(int col, double ancho);
    // Number format of a whole column (cells with a format of their own keep it).
    void FormatoColumna(int col, const QString& formato);

    // Null when the cell was never touched.
    const CeldaXlsx* Celda(int fila, int col) const;
    const std::map<std::pair<int, int>, CeldaXlsx>& Celdas() const { return celdas_; }
    struct Columna {
        double ancho = -1;  // -1: default width
        QString formato;
    };
    const std::map<int, Columna>& Columnas() const { return columnas_; }
    // The cells (row, column) whose text was cut to kLargoMaximo.
    const std::set<std::pair<int, int>>& Recortadas() const { return recortadas_; }

private:
    CeldaXlsx& En(int fila, int col);
    std::map<std::pair<int, int>, CeldaXlsx> celdas_;
    std::set<std::pair<int, int>> recortadas_;
    std::map<int, Columna> columnas_;
};

// The cell's name as the spreadsheet shows it: (2, 28) is "AB2".
QString ReferenciaCelda(int fila, int col);

class LibroXlsx {
public:
    explicit LibroXlsx(int hojas = 1);
    int Hojas() const { return static_cast<int>(hojas_.size()); }
    HojaXlsx& Hoja(int i);  // 1-based
    const HojaXlsx& Hoja(int i) const;
    // Writes the workbook (sheets "Hoja1", "Hoja2", ...). False, with
    // Error() saying why in Spanish, when the file cannot be written.
    bool Guardar(const QString& archivo);
    const QString& Error() const { return error_; }

private:
    std::vector<HojaXlsx> hojas_;
    QString error_;
};

}  // namespace vq
