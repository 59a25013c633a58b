#include "platform/sheet/LibroXlsx.h"

#include "platform/tipos/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

namespace vq {

namespace {

constexpr int kFilasHoja = 1048576;
constexpr int kColumnasHoja = 16384;
constexpr long kErrorAplicacion = 1004;  // the spreadsheet's own "application-defined error"

void Validar(int fila, int col) {
    if (fila < 1 || fila > kFilasHoja || col < 1 || col > kColumnasHoja)
        throw VbError(kErrorAplicacion, QStringLiteral("Celda fuera de la hoja: %1, %2").arg(fila).arg(col),
                      QStringLiteral("LibroXlsx"));
}

// One lxw_format per distinct look, created on first use.
class Formatos {
public:
    explicit Formatos(lxw_workbook* libro) : libro_(libro) {}
    lxw_format* De(const EstiloCelda& e) {
        if (e == EstiloCelda{}) return nullptr;
        for (auto& [estilo, formato] : hechos_)
            if (estilo == e) return formato;
        lxw_format* f = workbook_add_format(libro_);
        if (e.negrita) format_set_bold(f);
        if (e.tamano > 0) format_set_font_size(f, e.tamano);
        if (e.colorFuente >= 0) format_set_font_color(f, static_cast<lxw_color_t>(e.colorFuente));
        if (e.colorFondo >= 0) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, static_cast<lxw_color_t>(e.colorFondo));
        }
        if (e.bordes) format_set_border(f, LXW_BORDER_THIN);
        if (!e.formatoNumero.isEmpty()) format_set_num_format(f, e.formatoNumero.toUtf8().constData());
        hechos_.emplace_back(e, f);
        return f;
    }
    lxw_format* DeFormato(const QString& numero) {
        if (numero.isEmpty()) return nullptr;
        EstiloCelda e;
        e.formatoNumero = numero;
        return De(e);
    }

private:
    lxw_workbook* libro_;
    std::vector<std::pair<EstiloCelda, lxw_format*>> hechos_;
};

bool CabeEnXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// A control character, U+FFFE, U+FFFF or a surrogate without its pair in one
// shared string leaves no cell of the file readable.
QString TextoXml(const QString& texto) {
    QString t;
    t.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            t += c;
            t += texto.at(++i);
        } else {
            t += CabeEnXml(c.unicode()) && !c.isSurrogate() ? c : QChar(QChar::ReplacementCharacter);
        }
    }
    return t;
}

lxw_datetime Fecha(const QDateTime& f) {
    const QDate d = f.date();
    const QTime t = f.time();
    lxw_datetime x{};
    x.year = d.year();
    x.month = d.month();
    x.day = d.day();
    x.hour = t.hour();
    x.min = t.minute();
    x.sec = t.second() + t.msec() / 1000.0;
    return x;
}

lxw_error Escribir(lxw_worksheet* h, int fila, int col, const CeldaXlsx& c, lxw_format* f) {
    const auto r = static_cast<lxw_row_t>(fila - 1);
    const auto k = static_cast<lxw_col_t>(col - 1);
    switch (c.tipo) {
    case CeldaXlsx::Tipo::Texto:
        if (c.texto.isEmpty()) return f ? worksheet_write_blank(h, r, k, f) : LXW_NO_ERROR;
        return worksheet_write_string(h, r, k, c.texto.toUtf8().constData(), f);
    case CeldaXlsx::Tipo::Numero: return worksheet_write_number(h, r, k, c.numero, f);
    case CeldaXlsx::Tipo::Fecha: {
        lxw_datetime d = Fecha(c.fecha);
        return worksheet_write_datetime(h, r, k, &d, f);
    }
    case CeldaXlsx::Tipo::Vacia: return f ? worksheet_write_blank(h, r, k, f) : LXW_NO_ERROR;
    }
    return LXW_NO_ERROR;
}

}  // namespace

// ---- Sheet.

CeldaXlsx& HojaXlsx::En(int fila, int col) {
    Validar(fila, col);
    return celdas_[{fila, col}];
}

void HojaXlsx::Texto(int fila, int col, const QString& texto) {
    CeldaXlsx& c = En(fila, col);
    c.tipo = CeldaXlsx::Tipo::Texto;
    c.texto = TextoXml(texto);
    if (c.texto.size() <= kLargoMaximo) return;
    // Never half of a pair.
    c.texto.truncate(c.texto.at(kLargoMaximo - 1).isHighSurrogate() ? kLargoMaximo - 1 : kLargoMaximo);
    recortadas_.insert({fila, col});
}

void HojaXlsx::Numero(int fila, int col, double numero) {
    CeldaXlsx& c = En(fila, col);
    c.tipo = CeldaXlsx::Tipo::Numero;
    c.numero = numero;
}

void HojaXlsx::Fecha(int fila, int col, const QDateTime& fecha) {
    CeldaXlsx& c = En(fila, col);
    c.tipo = CeldaXlsx::Tipo::Fecha;
    c.fecha = fecha;
}

EstiloCelda& HojaXlsx::Estilo(int fila, int col) { return En(fila, col).estilo; }

void HojaXlsx::AnchoColumna(int col, double ancho) {
    Validar(1, col);
    columnas_[col].ancho = ancho;
}

void HojaXlsx::FormatoColumna(int col, const QString& formato) {
    Validar(1, col);
    columnas_[col].formato = formato;
}

const CeldaXlsx* HojaXlsx::Celda(int fila, int col) const {
    const auto it = celdas_.find({fila, col});
    return it == celdas_.end() ? nullptr : &it->second;
}

QString ReferenciaCelda(int fila, int col) {
    QString letras;
    for (int n = col; n > 0; n = (n - 1) / 26) letras.prepend(QChar(u'A' + (n - 1) % 26));
    return letras + QString::number(fila);
}

// ---- Workbook.

LibroXlsx::LibroXlsx(int hojas) : hojas_(static_cast<size_t>(std::max(hojas, 1))) {}

HojaXlsx& LibroXlsx::Hoja(int i) {
    if (i < 1 || i > Hojas()) throw VbError(9, QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("LibroXlsx"));
    return hojas_[static_cast<size_t>(i - 1)];
}

const HojaXlsx& LibroXlsx::Hoja(int i) const { return const_cast<LibroXlsx*>(this)->Hoja(i); }

bool LibroXlsx::Guardar(const QString& archivo) {
    error_.clear();
    const QByteArray ruta = QFile::encodeName(archivo);
    lxw_workbook* libro = workbook_new(ruta.constData());
    if (!libro) {
        error_ = QStringLiteral("No se pudo crear el libro ") + archivo;
        return false;
    }
    Formatos formatos(libro);
    lxw_error falla = LXW_NO_ERROR;
    auto anotar = [&falla](lxw_error e) {
        if (falla == LXW_NO_ERROR) falla = e;
    };
    for (int i = 1; i <= Hojas(); ++i) {
        lxw_worksheet* h = workbook_add_worksheet(libro, QStringLiteral("Hoja%1").arg(i).toUtf8().constData());
        const HojaXlsx& hoja = hojas_[static_cast<size_t>(i - 1)];
        for (const auto& [col, c] : hoja.Columnas()) {
            const double ancho = c.ancho < 0 ? LXW_DEF_COL_WIDTH : c.ancho;
            const auto k = static_cast<lxw_col_t>(col - 1);
            anotar(worksheet_set_column(h, k, k, ancho, formatos.DeFormato(c.formato)));
        }
        for (const auto& [pos, celda] : hoja.Celdas())
            anotar(Escribir(h, pos.first, pos.second, celda, formatos.De(celda.estilo)));
    }
    const lxw_error cierre = workbook_close(libro);
    if (cierre != LXW_NO_ERROR) falla = cierre;
    if (falla != LXW_NO_ERROR) {
        error_ = QStringLiteral("No se pudo guardar el libro %1: %2").arg(archivo, QString::fromUtf8(lxw_strerror(falla)));
        return false;
    }
    return true;
}

}  // namespace vq
