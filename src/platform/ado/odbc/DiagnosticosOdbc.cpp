#include "platform/ado/odbc/DiagnosticosOdbc.h"

#include <algorithm>
#include <iterator>
#include <sql.h>
#include <sqlext.h>

namespace vq::odbc {

const QString kFuente = QStringLiteral("vq.ODBC");

namespace {

bool EnlacePerdido(const QString& estado) {
    return estado == QLatin1String("08S01") || estado == QLatin1String("08S02");
}

// "[unixODBC][FreeTDS][SQL Server]Invalid object name 'X'." -> the server's text.
QString SinPrefijos(QString m) {
    m = m.trimmed();
    while (m.startsWith(QLatin1Char('['))) {
        const qsizetype fin = m.indexOf(QLatin1Char(']'));
        if (fin < 0 || fin + 1 >= m.size()) break;
        m = m.mid(fin + 1).trimmed();
    }
    return m;
}

}  // namespace

long NumeroOleDb(const QString& estado, long nativo) {
    if (EnlacePerdido(estado)) return err::kEFail;
    if (nativo == err::kLockTimeout) return err::kErrorsInCommand;  // whatever state the driver gives it
    if (nativo == err::kDuplicateKey || nativo == 2601 || nativo == err::kReference || nativo == err::kNotNull ||
        estado.startsWith(QLatin1String("23")))
        return err::kIntegrityViolation;
    if (nativo == err::kInvalidObject || estado == QLatin1String("42S02")) return err::kNoTable;
    if (estado == QLatin1String("22018")) return err::kCantConvert;
    if (estado.startsWith(QLatin1String("HYT"))) return err::kCommandTimeout;
    // Only the link and the login make the connection itself suspect.
    if (estado.startsWith(QLatin1String("08")) || estado.startsWith(QLatin1String("28"))) return err::kEFail;
    return err::kErrorsInCommand;
}

FalloProveedor FalloOdbc(const std::vector<Diagnostico>& diagnosticos, const QString& contexto) {
    std::vector<Diagnostico> errores;
    for (const Diagnostico& d : diagnosticos)
        if (!d.estado.startsWith(QLatin1String("01"))) errores.push_back(d);
    if (errores.empty() && !diagnosticos.empty()) errores = diagnosticos;
    if (errores.empty())
        return FalloProveedor::Simple(err::kEFail, 0, QStringLiteral("HY000"),
                                      QStringLiteral("El controlador ODBC falló sin dar el motivo (%1).").arg(contexto),
                                      kFuente);
    // A lost link goes first so the connection knows it cannot be used again.
    for (size_t i = 1; i < errores.size(); ++i)
        if (EnlacePerdido(errores[i].estado)) std::rotate(errores.begin(), errores.begin() + i, errores.begin() + i + 1);
    std::vector<Error> lista;
    for (const Diagnostico& d : errores) {
        const bool perdido = EnlacePerdido(d.estado);
        QString texto = SinPrefijos(d.mensaje);
        if (NumeroOleDb(d.estado, d.nativo) == err::kCommandTimeout)  // the driver says no more than "Timeout expired"
            texto = QStringLiteral("Se agotó el tiempo de espera: el servidor no respondió a tiempo. [controlador: %1]")
                        .arg(texto);
        lista.emplace_back(NumeroOleDb(d.estado, d.nativo),
                           texto.isEmpty() ? QStringLiteral("Error del controlador ODBC (%1).").arg(contexto) : texto,
                           d.estado, perdido ? err::kLinkLost : d.nativo, kFuente);
    }
    const long numero = lista.front().Number();
    return FalloProveedor(numero, std::move(lista));
}

std::vector<Diagnostico> LeerDiagnosticos(short tipoHandle, void* handle) {
    std::vector<Diagnostico> r;
    for (SQLSMALLINT i = 1; i < 100; ++i) {
        SQLWCHAR estado[6] = {};
        SQLINTEGER nativo = 0;
        SQLWCHAR mensaje[1024] = {};
        SQLSMALLINT largo = 0;
        const SQLRETURN rc = SQLGetDiagRecW(tipoHandle, handle, i, estado, &nativo, mensaje,
                                            static_cast<SQLSMALLINT>(std::size(mensaje)), &largo);
        if (!SQL_SUCCEEDED(rc)) break;
        const qsizetype n = std::min<qsizetype>(largo, static_cast<qsizetype>(std::size(mensaje)) - 1);
        r.push_back({QString::fromUtf16(reinterpret_cast<const char16_t*>(estado), 5),
                     static_cast<long>(nativo),
                     QString::fromUtf16(reinterpret_cast<const char16_t*>(mensaje), n)});
    }
    return r;
}

}  // namespace vq::odbc
