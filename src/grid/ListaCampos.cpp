#include "grid/ListaCampos.h"

#include <QStringList>

QString SinCorchetes(const QString& elemento) {
    QString t = elemento;
    t.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return t.trimmed();
}

namespace {

// The text up to the next separator, taken off the front of `resto`; the
// whole rest when there is no separator.
QString Tomar(QString& resto, QChar separador) {
    const qsizetype i = resto.indexOf(separador);
    const QString primero = i < 0 ? resto : resto.left(i);
    resto = i < 0 ? QString() : resto.mid(i + 1);
    return primero;
}

QString Lista(const QString& previa, const QString& texto) {
    return (previa.isEmpty() ? QString() : previa + QStringLiteral(", ")) + QLatin1Char('[') + texto + QLatin1Char(']');
}

}  // namespace

bool ListaCampos::Colocado(const QString& nombre, size_t hasta) const {
    for (size_t i = 0; i < hasta && i < entradas.size(); ++i)
        if (entradas[i].texto.compare(nombre, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void ListaCampos::Cargar(const QString& campos, const QString& camposSel, const QString& ordinalSel) {
    entradas.clear();
    ultimoCampo.clear();
    if (!camposSel.trimmed().isEmpty()) {
        if (!ordinalSel.trimmed().isEmpty()) {
            // One chosen column per position of ordinalSel (the numbers
            // themselves are not needed: the order of camposSel is the order).
            QString ordinales = ordinalSel, sel = camposSel;
            while (!ordinales.trimmed().isEmpty()) {
                Tomar(ordinales, QLatin1Char('|'));
                const QString nombre = SinCorchetes(Tomar(sel, QLatin1Char(',')));
                if (!nombre.isEmpty()) entradas.push_back({nombre, true});
            }
        } else {
            QStringList partes = camposSel.split(QLatin1Char('|'));
            partes.removeLast();
            for (const QString& p : partes)
                if (!SinCorchetes(p).isEmpty()) entradas.push_back({SinCorchetes(p), true});
        }
    }
    // Every other column once; a column already placed above is not listed
    // again (so a column is never lost from the list, whatever was chosen).
    const size_t elegidas = entradas.size();
    QString resto = campos;
    while (!resto.isEmpty()) {
        const QString nombre = SinCorchetes(Tomar(resto, QLatin1Char('|')));
        if (nombre.isEmpty() || Colocado(nombre, elegidas)) continue;
        entradas.push_back({nombre, false});
    }
    if (entradas.empty()) return;
    ultimoCampo = entradas.back().texto;
    entradas.pop_back();
}

EleccionCampos ListaCampos::Aplicar() const {
    EleccionCampos r;
    int n = 0;
    for (const EntradaCampo& e : entradas) {
        ++n;
        if (e.marcado) {
            r.camposSel = Lista(r.camposSel, e.texto);
            r.ordinalSel += (r.ordinalSel.isEmpty() ? QString() : QStringLiteral("|")) + QString::number(n);
        }
        r.camposOrden = Lista(r.camposOrden, e.texto);
    }
    if (ultimoCampo.isEmpty()) return r;  // nothing was listed
    if (!r.camposSel.trimmed().isEmpty()) r.camposSel = Lista(r.camposSel, ultimoCampo);
    r.camposOrden = Lista(r.camposOrden, ultimoCampo);
    if (!r.ordinalSel.isEmpty()) r.ordinalSel += QLatin1Char('|');
    return r;
}

void ListaCampos::MarcarTodos() {
    for (EntradaCampo& e : entradas) e.marcado = true;
}

int ListaCampos::Bajar(int p) {
    if (p < 0 || p + 1 >= static_cast<int>(entradas.size())) return p;
    std::swap(entradas[static_cast<size_t>(p)], entradas[static_cast<size_t>(p + 1)]);
    return p + 1;
}

int ListaCampos::Subir(int p) {
    if (p < 1 || p >= static_cast<int>(entradas.size())) return p;
    std::swap(entradas[static_cast<size_t>(p)], entradas[static_cast<size_t>(p - 1)]);
    return p - 1;
}
