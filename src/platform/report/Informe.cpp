#include "platform/report/Informe.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <numeric>

namespace vq {

namespace {

// Lays out lines and rows top to bottom, starting a new page when full.
class Paginador {
public:
    Paginador(QPainter& p, QPagedPaintDevice& d, const Informe& inf) : p_(p), d_(d), inf_(inf) {
        ancho_ = p.viewport().width();
        alto_ = p.viewport().height();
        const int total = inf.anchos.empty() ? static_cast<int>(inf.columnas.size())
                                             : std::accumulate(inf.anchos.begin(), inf.anchos.end(), 0);
        int x = 0;
        for (qsizetype i = 0; i < inf.columnas.size(); ++i) {
            x_.push_back(x);
            const int peso = inf.anchos.empty() || static_cast<size_t>(i) >= inf.anchos.size() ? 1 : inf.anchos[i];
            x += total > 0 ? ancho_ * peso / total : 0;
        }
        x_.push_back(ancho_);
    }

    void Dibujar() {
        Cabecera();
        for (const QStringList& fila : inf_.filas) {
            if (y_ + Alto() > alto_ - Alto() * 2) NuevaPagina();
            Fila(fila, false);
        }
        if (!inf_.pie.isEmpty()) Linea(inf_.pie, false);
        Numero();
    }

private:
    int Alto() const { return QFontMetrics(p_.font(), &d_).height() * 13 / 10; }

    void Linea(const QString& texto, bool negrita, int tamano = 9) {
        Fuente(negrita, tamano);
        p_.drawText(QRect(0, y_, ancho_, Alto()), Qt::AlignLeft | Qt::AlignVCenter, texto);
        y_ += Alto();
    }

    void Fila(const QStringList& celdas, bool negrita) {
        Fuente(negrita, 9);
        for (qsizetype i = 0; i + 1 < static_cast<qsizetype>(x_.size()); ++i) {
            const QRect r(x_[i] + 20, y_, x_[i + 1] - x_[i] - 40, Alto());
            const QString t = i < celdas.size() ? celdas[i] : QString();
            const bool derecha = std::find(inf_.derecha.begin(), inf_.derecha.end(), int(i)) != inf_.derecha.end();
            p_.drawText(r, (derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                        QFontMetrics(p_.font(), &d_).elidedText(t, Qt::ElideRight, r.width()));
        }
        y_ += Alto();
    }

    void Cabecera() {
        y_ = 0;
        Linea(inf_.titulo, true, 13);
        for (const QString& l : inf_.encabezado) Linea(l, false);
        y_ += Alto() / 2;
        Fila(inf_.columnas, true);
        p_.drawLine(0, y_, ancho_, y_);
        y_ += Alto() / 4;
    }

    void NuevaPagina() {
        Numero();
        d_.newPage();
        ++pagina_;
        Cabecera();
    }

    void Numero() {
        Fuente(false, 8);
        p_.drawText(QRect(0, alto_ - Alto(), ancho_, Alto()), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("Pagina %1").arg(pagina_));
    }

    void Fuente(bool negrita, int tamano) {
        QFont f(QStringLiteral("Sans Serif"), tamano);
        f.setBold(negrita);
        p_.setFont(f);
    }

    QPainter& p_;
    QPagedPaintDevice& d_;
    const Informe& inf_;
    std::vector<int> x_;
    int ancho_ = 0, alto_ = 0, y_ = 0, pagina_ = 1;
};

}  // namespace

bool DibujarInforme(const Informe& informe, QPagedPaintDevice& dispositivo) {
    QPainter p;
    if (!p.begin(&dispositivo)) return false;
    Paginador(p, dispositivo, informe).Dibujar();
    return p.end();
}

bool GenerarPdf(const Informe& informe, const QString& archivo) {
    QPdfWriter pdf(archivo);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    pdf.setResolution(300);
    pdf.setTitle(informe.titulo);
    pdf.setCreator(QStringLiteral("Asignacion de Posiciones (ZEDUVOV)"));
    return DibujarInforme(informe, pdf);
}

}  // namespace vq
