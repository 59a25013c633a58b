#include "grid/ModExportarExcel.h"

#include "app/ModGlobal.h"
#include "platform/ado/Tabla.h"
#include "platform/tipos/Variant.h"
#include "platform/sheet/LibroXlsx.h"
#include "platform/suite/ClsAvance.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Operador.h"

#include <QDesktopServices>
#include <QDir>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <vector>

namespace {

const QString kExportando = QStringLiteral("Exportando a Excel");
constexpr long kRojo = 0xFF0000, kBlanco = 0xFFFFFF, kAzul = 0x0000FF;  // the palette's colour index 5
constexpr double kTwipsPorCaracter = 90;

// False when the desktop says it has no program for the file's type: the
// desktop's opener reports success as soon as it starts, even when it then
// finds nothing to open the file with. Without the query tool, the opener
// decides.
bool HayProgramaPara(const QString& archivo) {
    QProcess consulta;
    consulta.start(QStringLiteral("xdg-mime"),
                   {QStringLiteral("query"), QStringLiteral("default"), QMimeDatabase().mimeTypeForFile(archivo).name()});
    if (!consulta.waitForFinished(5000) || consulta.exitStatus() != QProcess::NormalExit || consulta.exitCode() != 0)
        return true;
    return !consulta.readAllStandardOutput().trimmed().isEmpty();
}

AbrirLibro& Abridor() {
    static AbrirLibro abrir = [](const QString& archivo) {
        return HayProgramaPara(archivo) && QDesktopServices::openUrl(QUrl::fromLocalFile(archivo));
    };
    return abrir;
}

// Hidden columns (width 0 to 50 twips) are neither listed nor exported.
bool Visible(long ancho) { return ancho > 50 || ancho == -1; }

struct Columna {
    int col;  // grid column
    QString encabezado;
    long ancho;
    bool texto;  // the field is a text: its values are codes
};

std::vector<Columna> ColumnasVisibles(const vq::FlexGrid& g, const OpcionesExportacion& o) {
    std::vector<Columna> v;
    for (int c = 0; c < g.Cols(); ++c) {
        const auto tipo = o.tipoColumna.find(c);
        if (const long w = g.ColWidth(c); Visible(w))
            v.push_back({c, g.TextArray(c), w, tipo != o.tipoColumna.end() && vq::tipo::EsTexto(tipo->second)});
    }
    return v;
}

void Titulo(vq::HojaXlsx& h, int fila, int col, const QString& texto) {
    h.Texto(fila, col, texto);
    vq::EstiloCelda& e = h.Estilo(fila, col);
    e.colorFuente = kRojo;
    e.negrita = true;
}

// Titles and the header row; returns the header's row.
int Encabezado(vq::HojaXlsx& h, const std::vector<Columna>& columnas, const OpcionesExportacion& o) {
    const int n = static_cast<int>(columnas.size());
    int fila = 1;
    if (!o.titulo1.isEmpty()) {
        Titulo(h, fila, 2, o.titulo1);
        Titulo(h, fila, std::max(n, 1), FechaServidor().toString(QStringLiteral("dd/MM")));
        ++fila;
    }
    if (!o.titulo2.isEmpty()) Titulo(h, fila++, 1, o.titulo2);
    for (int j = 1; j <= n; ++j) {
        const Columna& c = columnas[static_cast<size_t>(j - 1)];
        h.Texto(fila, j, c.encabezado);
        vq::EstiloCelda& e = h.Estilo(fila, j);
        e.bordes = true;
        e.colorFondo = kAzul;
        e.colorFuente = kBlanco;
        e.negrita = true;
        if (c.ancho > 0) h.AnchoColumna(j, c.ancho / kTwipsPorCaracter);
    }
    return fila;
}

// A number as the grid shows one: a sign, digits, one decimal point or comma
// ("1,5" is 1.5), and the exponent form of the extremes ("1e+20"). Digits a
// spreadsheet number would change are a code, not a number: a leading zero
// ("000123") or more than 15 significant digits.
bool Numero(const QString& t, double& valor) {
    static const QRegularExpression forma(
        QStringLiteral("^[+-]?(\\d*)(?:[.,](\\d*))?(?:[eE][+-]\\d{1,3})?$"));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch()) return false;
    const QString entero = m.captured(1);
    QString cifras = entero + m.captured(2);
    if (cifras.isEmpty()) return false;
    if (entero.size() > 1 && entero.startsWith(QLatin1Char('0'))) return false;
    while (cifras.startsWith(QLatin1Char('0'))) cifras.remove(0, 1);
    constexpr qsizetype kCifrasExactas = 15;
    if (cifras.size() > kCifrasExactas) return false;
    if (!vq::TextoANumero(t, valor)) return false;
    if (valor == 0) valor = 0;  // no "-0"
    return true;
}

// A day/month/year date whose first "/" is its third character or later.
bool FechaDma(const QString& t, QDate& fecha) {
    if (t.indexOf(QLatin1Char('/')) < 2) return false;
    const QString dia = t.section(QLatin1Char(' '), 0, 0);
    const QString hora = t.section(QLatin1Char(' '), 1).trimmed();
    if (!hora.isEmpty() && !QTime::fromString(hora, QStringLiteral("H:mm:ss")).isValid() &&
        !QTime::fromString(hora, QStringLiteral("H:mm")).isValid())
        return false;
    for (const char* f : {"d/M/yyyy", "yyyy/M/d", "d/M/yy"}) {
        fecha = QDate::fromString(dia, QString::fromLatin1(f));
        if (!fecha.isValid()) continue;
        if (fecha.year() < 1930 && dia.section(QLatin1Char('/'), 2).size() == 2) fecha = fecha.addYears(100);
        return true;
    }
    return false;
}

// A text field's values stay text unless they are dates (the grid shows
// its date columns as day/month/year text).
void Celda(vq::HojaXlsx& h, int fila, int col, const QString& texto, bool campoTexto) {
    const QString t = texto.trimmed();
    double numero = 0;
    QDate fecha;
    if (!campoTexto && Numero(t, numero)) {
        h.Numero(fila, col, numero);
    } else if (FechaDma(t, fecha)) {
        h.Fecha(fila, col, QDateTime(fecha, QTime(0, 0)));
        h.Estilo(fila, col).formatoNumero = QStringLiteral("dd/mm/yyyy");
        h.FormatoColumna(col, QStringLiteral("dd/mm/yyyy"));
    } else {
        h.Texto(fila, col, t);
    }
}

}  // namespace

AbrirLibro FijarAbrirLibro(AbrirLibro abrir) {
    AbrirLibro previo = std::move(Abridor());
    Abridor() = std::move(abrir);
    return previo;
}

void EscribirHojaGrilla(vq::HojaXlsx& hoja, const vq::FlexGrid& grid, const OpcionesExportacion& opciones,
                        const std::function<void(int, int)>& avance) {
    const std::vector<Columna> columnas = ColumnasVisibles(grid, opciones);
    const int encabezado = Encabezado(hoja, columnas, opciones);
    for (const int16_t n : opciones.columnaFecha)
        if (n >= 1) hoja.FormatoColumna(n, QStringLiteral("d/m/yyyy;@"));
    for (int r = 1; r < grid.Rows(); ++r) {
        if (avance) avance(r, grid.Rows() - 1);
        int k = 0;
        for (const Columna& c : columnas) Celda(hoja, encabezado + r, ++k, grid.TextMatrix(r, c.col), c.texto);
    }
}

namespace {

QString PedirArchivo() {
    vq::OpcionesArchivo o;
    o.titulo = kExportando;
    o.filtro = QStringLiteral("Libro de Excel|*.xlsx");
    o.archivo = QStringLiteral("Libro1.xlsx");
    o.guardar = true;
    QString archivo = vq::UI().DialogoArchivo(o);
    if (!archivo.isEmpty() && !archivo.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        archivo += QStringLiteral(".xlsx");
    return archivo;
}

// The progress window is closed however the export ends.
struct Progreso {
    Progreso() { vq::Avance().Iniciar(kExportando); }
    ~Progreso() { vq::Avance().Cerrar(); }
    Progreso(const Progreso&) = delete;
    Progreso& operator=(const Progreso&) = delete;
};

void AvisarRecortadas(const vq::HojaXlsx& hoja) {
    const auto& cortadas = hoja.Recortadas();
    if (cortadas.empty()) return;
    const auto [fila, col] = *cortadas.begin();
    vq::UI().MsgBox(QStringLiteral("%1 celda(s) superaban los %2 caracteres que admite una celda y se guardaron "
                                   "recortadas (la primera, %3).")
                        .arg(cortadas.size())
                        .arg(vq::HojaXlsx::kLargoMaximo)
                        .arg(vq::ReferenciaCelda(fila, col)),
                    vq::mb::Exclamation, kExportando);
}

}  // namespace

void ExportaExcelHFlexGrid(vq::FlexGrid& grid, bool preview, const QString& titulo1, const QString& titulo2,
                           int16_t columnaFecha1, int16_t columnaFecha2, int16_t columnaFecha3) {
    ExportaExcelHFlexGrid(grid, preview, {titulo1, titulo2, {columnaFecha1, columnaFecha2, columnaFecha3}, {}});
}

void ExportaExcelHFlexGrid(vq::FlexGrid& grid, bool, const OpcionesExportacion& o) {
    const QString archivo = PedirArchivo();
    if (archivo.isEmpty()) return;  // the operator cancelled
    vq::LibroXlsx libro(2);
    bool guardado = false;
    {
        Progreso progreso;
        try {
            EscribirHojaGrilla(libro.Hoja(1), grid, o, [](int fila, int ultima) {
                vq::Avance().Mostrar(0, kExportando, QStringLiteral("Espere Por Favor"),
                                     QStringLiteral("%1 de %2").arg(fila).arg(ultima));
                vq::UI().DoEvents();
            });
        } catch (const vq::VbError&) {
            // Beyond the sheet's last row or column: the rows that fit are kept.
        }
        guardado = libro.Guardar(archivo);
    }
    if (!guardado) {
        vq::UI().MsgBox(libro.Error(), vq::mb::Exclamation, kExportando);
        return;
    }
    AvisarRecortadas(libro.Hoja(1));
    if (Abridor() && Abridor()(archivo)) return;
    vq::UI().MsgBox(QStringLiteral("El libro se guardó en ") + QDir::toNativeSeparators(archivo) +
                        QStringLiteral("\r\nNo hay un programa para abrirlo en este equipo."),
                    vq::mb::Information, kExportando);
}
