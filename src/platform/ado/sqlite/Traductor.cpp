#include "platform/ado/sqlite/Traductor.h"

#include "platform/ado/sqlite/traductor/Lote.h"
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

namespace vq::sqlite {

using namespace tsql;

namespace {

// Puts `otra` in place of `parte` (an empty one: at the start); false, and
// nothing changed, unless `parte` is there exactly once: a later pass that
// wrote the same text beside it, or took it away, leaves no edit that is
// surely the one recorded.
bool Reemplazar(QString& texto, const QString& parte, const QString& otra) {
    if (parte.isEmpty()) {
        texto.prepend(otra);
        return true;
    }
    const qsizetype i = texto.indexOf(parte);
    if (i < 0 || texto.indexOf(parte, i + 1) >= 0) return false;
    texto.replace(i, parte.size(), otra);
    return true;
}

// The statement's faster text and the check that tells when it is right;
// none when any of its edits does not land exactly once.
void Rapido(const Sentencia& st, SentenciaTraducida& out) {
    if (st.rapidas.empty()) return;
    std::vector<Token> t = st.t;
    for (const Sentencia::Rapida& r : st.rapidas) {
        if (r.token < 0 || r.token >= static_cast<int>(t.size())) return;  // the exact text alone
        Token& x = t[static_cast<size_t>(r.token)];
        if (!Reemplazar(r.despues ? x.despues : x.antes, r.quitar, r.poner)) return;
        x.borrado = x.borrado && !r.mostrar;
    }
    out.rapido = Escribir(t).trimmed();
    out.guarda = QStringLiteral("SELECT 1 WHERE ") + st.guardas.join(QStringLiteral(" OR "));
}

// `escrito`: the step being translated, as written: a refusal quotes it.
std::vector<SentenciaTraducida> TraducirPasos(std::vector<PasoLote> pasos, const QSet<QString>& columnasFecha,
                                              const TablasDeclaradas& tablasArchivo, QString& escrito) {
    TablasDeclaradas tablas = tablasArchivo;  // and those the batch creates
    const Contexto cx{columnasFecha, tablas};
    std::optional<QString> ultimaInsercion;
    std::vector<SentenciaTraducida> r;
    std::vector<int> inicio;  // each step's first translated statement
    for (PasoLote& paso : pasos) {
        inicio.push_back(static_cast<int>(r.size()));
        escrito = paso.escrito.isEmpty() ? Escribir(paso.tokens).trimmed() : paso.escrito;
        QuitarIntercalaciones(paso.tokens);
        Sentencia st(std::move(paso.tokens));
        SentenciaTraducida out;
        if (paso.clase == ClaseSentencia::Saltar) out.clase = paso.clase;
        else if (!Clasificar(st, out.clase)) continue;
        if (out.clase == ClaseSentencia::Sql && AgregarIdentidad(st, tablas, out)) {
        } else if (out.clase == ClaseSentencia::Sql) {
            RevisarAdmitidos(st);
            RevisarLugares(st);
            TraducirEscriturasConJoin(st);
            TraducirCuantificadas(st);
            QuitarParentesisExteriores(st);
            QuitarPistasYDbo(st);
            RevisarAgrupacion(st, cx);
            TraducirIdentidad(st, tablas, ultimaInsercion);
            out.insercion = Insercion(st, tablas, ultimaInsercion);
            const std::vector<Conversion> conversiones = ConversionesAlEscribir(st, tablas);
            const std::vector<Conversion> tipos = TiposDelServidor(st, cx);
            TraducirAlias(st);
            TraducirComparaciones(st, cx);
            // After the comparisons and before the sums: a LIKE operand is
            // still read up to the "," a vq_mas call would put in it.
            TraducirFuncionesTexto(st, cx);
            TraducirSumas(st, cx);
            TraducirDivisiones(st, cx);  // before the functions, which rename what it reads
            TraducirFunciones(st, cx);
            TraducirTop(st);
            TraducirDelete(st);
            TraducirInsertSinInto(st);
            TraducirTruncate(st, cx);
            CitarTemporales(st);
            TraducirSelectInto(st);
            OrdenarTextos(st, cx);
            AplicarConversiones(st, tipos);
            st.EscribirFinales();
            AplicarConversiones(st, conversiones);
            st.EscribirUltimos();
            EscribirTopContado(st);
            AgruparUniones(st, cx);
            if (st.Es(0, "CREATE") && !st.propia.isEmpty())
                NoTraducible(QStringLiteral("%1 en un objeto que se guarda en la base (lo leen otras herramientas, "
                                            "que no tienen las funciones del programa)").arg(st.propia), st.t);
            if (paso.parametros.empty()) Parametrizar(st, out.parametros);
            else out.parametros = std::move(paso.parametros);
            out.sinNombre = st.sinNombre;
            out.texto = Escribir(st.t).trimmed();
            Rapido(st, out);
        }
        if (paso.clase != ClaseSentencia::Sql) out.clase = paso.clase;
        if (out.clase != ClaseSentencia::AgregarIdentidad) out.asignadas = std::move(paso.asignadas);
        out.salto = paso.salto;
        r.push_back(std::move(out));
    }
    for (SentenciaTraducida& s : r)
        if (s.salto >= 0) s.salto = s.salto < static_cast<int>(inicio.size()) ? inicio[s.salto] : static_cast<int>(r.size());
    return r;
}

}  // namespace

std::vector<SentenciaTraducida> Traducir(const QString& tsql, const QSet<QString>& columnasFecha,
                                         const TablasDeclaradas& tablas) {
    std::vector<PasoLote> pasos = PasosLote(Tokenizar(tsql));
    QString escrito;
    try {
        return TraducirPasos(std::move(pasos), columnasFecha, tablas, escrito);
    } catch (const FalloProveedor& f) {
        ComoEscrito(f, escrito);
    }
}

}  // namespace vq::sqlite
