#include "platform/ado/Consulta.h"

#include "platform/ado/Backend.h"
#include "platform/ado/sqlite/Sentencias.h"

namespace vq {

FalloProveedor NoEsConsulta(const QString& texto) {
    QString corto = texto.simplified();
    if (corto.size() > 200) corto = corto.left(200) + QStringLiteral("...");
    return FalloProveedor::Simple(err::kErrorsInCommand, 50000, QStringLiteral("42000"),
                                  QStringLiteral("Una consulta de lectura solo puede tener una instrucción SELECT; "
                                                 "no se ejecutó nada. Instrucción: %1")
                                      .arg(corto),
                                  QStringLiteral("vq.Recordset"));
}

namespace {

// SET NOCOUNT ON/OFF: a session option that reads and writes nothing.
bool EsNoCount(const std::vector<sqlite::Token>& sentencia) {
    std::vector<const sqlite::Token*> s;
    for (const sqlite::Token& t : sentencia)
        if (t.Significativo()) s.push_back(&t);
    return s.size() == 3 && s[0]->Es("SET") && s[1]->Es("NOCOUNT") && (s[2]->Es("ON") || s[2]->Es("OFF"));
}

}  // namespace

void ExigirConsulta(const QString& texto) {
    auto sentencias = sqlite::DividirSentencias(sqlite::Tokenizar(texto));
    std::erase_if(sentencias, EsNoCount);
    if (sentencias.size() != 1) throw NoEsConsulta(texto);
    int profundidad = 0;
    bool primera = true;
    for (const sqlite::Token& t : sentencias.front()) {
        if (!t.Significativo()) continue;
        if (primera && !t.Es("SELECT") && !t.Es("WITH")) throw NoEsConsulta(texto);
        primera = false;
        if (t.EsSimbolo("(")) ++profundidad;
        else if (t.EsSimbolo(")")) --profundidad;
        else if (profundidad == 0 && (t.Es("INTO") || t.Es("INSERT") || t.Es("UPDATE") || t.Es("DELETE") ||
                                      t.Es("MERGE")))
            throw NoEsConsulta(texto);
    }
}

ResultadoEjecucion Backend::Consultar(const QString& texto) {
    ExigirConsulta(texto);
    return Ejecutar(texto);
}

}  // namespace vq
