#include "platform/report/ClsImpresion.h"

#include "platform/tipos/VbError.h"
#include "platform/ui/Operador.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <memory>

namespace vq {

std::vector<CondicionSeleccion> LeerSeleccion(const QString& seleccion) {
    static const QRegularExpression condicion(
        QStringLiteral("^\\s*\\{\\s*([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)\\s*\\}\\s*=\\s*'((?:[^']|'')*)'\\s*$"));
    static const QRegularExpression y(QStringLiteral("'\\s+and\\s+\\{"), QRegularExpression::CaseInsensitiveOption);
    std::vector<CondicionSeleccion> r;
    if (seleccion.trimmed().isEmpty()) return r;
    // Split between a closing quote and the next field, so values keep any "and".
    QStringList partes;
    qsizetype desde = 0;
    for (auto it = y.globalMatch(seleccion); it.hasNext();) {
        const auto m = it.next();
        partes << seleccion.mid(desde, m.capturedStart() + 1 - desde);
        desde = m.capturedEnd() - 1;
    }
    partes << seleccion.mid(desde);
    for (const QString& p : partes) {
        const auto m = condicion.match(p);
        if (!m.hasMatch())
            throw VbError(5, QStringLiteral("La seleccion del reporte no es valida: ") + p.trimmed(),
                          QStringLiteral("Imprimir"));
        r.push_back({m.captured(1), m.captured(2), m.captured(3)});
    }
    return r;
}

std::map<QString, QString> LeerFormulas(const QStringList& formulas) {
    static const QRegularExpression formula(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*'(.*)'\\s*$"));
    std::map<QString, QString> r;
    for (const QString& f : formulas) {
        const auto m = formula.match(f);
        if (m.hasMatch()) r[m.captured(1).toUpper()] = m.captured(2);
    }
    return r;
}

void ClsImpresion::Registrar(const QString& nombre, ArmadorInforme armador) {
    armadores_[nombre.trimmed().toUpper()] = std::move(armador);
}

void ClsImpresion::FijarFormulas(const QStringList& formulas, int n) {
    formulas_.clear();
    for (int i = 1; i <= n && i < formulas.size(); ++i)
        if (!formulas[i].trimmed().isEmpty()) formulas_ << formulas[i];
}

QString ClsImpresion::Carpeta() const {
    return carpeta_.isEmpty() ? QDir::temp().filePath(QStringLiteral("vi000ve-reportes")) : carpeta_;
}

QString ClsImpresion::Imprimir(const QString& nombre, const QStringList& textos, const QString& seleccion,
                               const QString& conexion, const QString& f1, const QString& f2, const QString& f3,
                               const QString& f4) {
    const auto it = armadores_.find(nombre.trimmed().toUpper());
    if (it == armadores_.end())
        throw VbError(5, QStringLiteral("El reporte %1 no existe.").arg(nombre), QStringLiteral("Imprimir"));
    PedidoReporte pedido{nombre, textos, seleccion, conexion, formulas_};
    for (const QString& f : {f1, f2, f3, f4})
        if (!f.trimmed().isEmpty() && !pedido.formulas.contains(f)) pedido.formulas << f;
    const Informe informe = it->second(pedido);

    const QDir carpeta(Carpeta());
    const QString archivo = carpeta.filePath(
        nombre.trimmed() + QStringLiteral("-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QStringLiteral(".pdf"));
    if (!QDir().mkpath(carpeta.path()) || !GenerarPdf(informe, archivo))
        throw VbError(75, QStringLiteral("No se pudo escribir el reporte en ") + archivo, QStringLiteral("Imprimir"));
    if (mostrarVistaPrevia) {
        std::unique_ptr<QWidget> vista(CrearVistaPrevia(informe));
        UI().MostrarModal(*vista);
    }
    return archivo;
}

ClsImpresion& Impresion() {
    static ClsImpresion impresion;
    return impresion;
}

namespace {

// The page at its width in a window of most of the screen: a whole page in a
// small window cannot be read.
void AjustarVistaPrevia(QPrintPreviewDialog& d) {
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect zona = pantalla->availableGeometry();
        d.setGeometry(QRect(0, 0, zona.width() * 8 / 10, zona.height() * 9 / 10).translated(
            zona.center() - QPoint(zona.width() * 4 / 10, zona.height() * 9 / 20)));
    }
    if (auto* ancho = d.findChild<QAction*>(QStringLiteral("fitWidthAction"))) ancho->trigger();
}

}  // namespace

QWidget* CrearVistaPrevia(const Informe& informe, QWidget* parent) {
    // The printer belongs to the dialog, so printing from it outlives this call.
    auto* impresora = new QPrinter(QPrinter::HighResolution);
    impresora->setPageSize(QPageSize(QPageSize::A4));
    impresora->setDocName(informe.titulo);
    auto* dialogo = new QPrintPreviewDialog(impresora, parent);
    dialogo->setWindowTitle(informe.titulo);
    QObject::connect(dialogo, &QObject::destroyed, [impresora] { delete impresora; });
    QObject::connect(dialogo, &QPrintPreviewDialog::paintRequested,
                     [informe](QPrinter* p) { DibujarInforme(informe, *p); });
    AjustarVistaPrevia(*dialogo);
    return dialogo;
}

}  // namespace vq
