#include "grid/Paginador.h"

#include "grid/Paginado.h"

void Paginador::Reiniciar() {
    *this = Paginador();
}

void Paginador::OlvidarConteo() {
    total_ = 0;
    paginaClaves_ = 0;
}

void Paginador::Conteo(int64_t total) {
    total_ = total;
    vigente_ = true;
}

int32_t Paginador::ArmarPaginas(int64_t tamano) {
    const int32_t p = CantidadPaginas(total_, tamano);
    if (actual_ > p) actual_ = p;
    ultima_ = p;
    return p;
}

void Paginador::Normalizar() {
    if (actual_ == 0) actual_ = 1;
    if (ultima_ == 0) ultima_ = 1;
}

QString Paginador::Etiqueta() const { return TextoPagina(actual_, ultima_); }

void Paginador::UnaSolaPagina() {
    actual_ = ultima_ = 1;
    paginaClaves_ = 0;
}

bool Paginador::Ir(int32_t pagina) {
    if (pagina > ultima_ || pagina < 1) return false;
    actual_ = pagina;
    return true;
}

bool Paginador::Primera() { return actual_ >= 2 && Ir(1); }
bool Paginador::Anterior() { return actual_ >= 2 && Ir(actual_ - 1); }
bool Paginador::Siguiente() { return actual_ < ultima_ && Ir(actual_ + 1); }
bool Paginador::UltimaPagina() { return actual_ < ultima_ && Ir(ultima_); }

// The keys place the rows of a page only in the key's own order, on the
// embedded database; anything else that shapes the pages must be unchanged.
QString Paginador::Firma(const PaginaSql& p) {
    if (!p.embebida || !p.orderBy.trimmed().isEmpty()) return {};
    return p.tabla + QLatin1Char('|') + p.clave + QLatin1Char('|') + p.condicionBase + QLatin1Char('|') + p.filtro +
           QLatin1Char('|') + QString::number(p.tamanoPagina);
}

void Paginador::Completar(PaginaSql& p, int32_t pagina) const {
    p.desplazamiento = static_cast<int64_t>(pagina) * p.tamanoPagina - p.tamanoPagina;
    p.total = vigente_ ? total_ : 0;
    p.despuesDe.clear();
    p.antesDe.clear();
    const QString firma = Firma(p);
    if (firma.isEmpty() || firma != firmaClaves_ || paginaClaves_ == 0) return;
    if (pagina == paginaClaves_ + 1) p.despuesDe = ultimaClave_;
    if (pagina == paginaClaves_ - 1) p.antesDe = primeraClave_;
}

void Paginador::Mostrada(const PaginaSql& p, int32_t pagina, const QString& primera, const QString& ultima) {
    const bool utiles = !primera.isEmpty() && !ultima.isEmpty();
    paginaClaves_ = utiles ? pagina : 0;
    firmaClaves_ = utiles ? Firma(p) : QString();
    primeraClave_ = primera;
    ultimaClave_ = ultima;
}
