// Date patterns of stored texts, the server's date, the Oracle adaptation,
// the INSERT / UPDATE builders and the list splitter.
#include "app/ModGlobal.h"

#include "data/TextoSql.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"

QString FormatoFechaHora() { return QStringLiteral("dd/mm/yy hh:mm"); }
QString FormatoFecha() { return QStringLiteral("dd/mm/yy"); }
QString FormatoHora() { return QStringLiteral("hh:mm"); }

namespace {

QString Numero(int n, qsizetype digitos) { return QString::number(n).rightJustified(digitos >= 2 ? 2 : 1, QLatin1Char('0')); }

}  // namespace

QString FormatearFecha(const QDateTime& fecha, const QString& patron) {
    const QDate d = fecha.date();
    const QTime t = fecha.time();
    QString r;
    bool trasHora = false;  // "m" right after an hour is minutes
    for (qsizetype i = 0; i < patron.size();) {
        const QChar c = patron[i].toLower();
        qsizetype n = 1;
        while (i + n < patron.size() && patron[i + n].toLower() == c) ++n;
        i += n;
        switch (c.unicode()) {
        case 'd': r += Numero(d.day(), n); trasHora = false; break;
        case 'y': r += n <= 2 ? Numero(d.year() % 100, 2) : QString::number(d.year()); trasHora = false; break;
        case 'm': r += trasHora ? Numero(t.minute(), n) : Numero(d.month(), n); trasHora = false; break;
        case 'h': r += Numero(t.hour(), n); trasHora = true; break;
        case 'n': r += Numero(t.minute(), n); trasHora = false; break;
        case 's': r += Numero(t.second(), n); trasHora = false; break;
        default: r += patron.mid(i - n, n); break;
        }
    }
    return r;
}

QDateTime FechaServidor() {
    DB_Dll& db = *gDBPrincipal;
    vq::Recordset rs;
    QDateTime fecha;
    vq::EjecutarPasosSinAviso({
        [&] { db.AbrirRecordset(QStringLiteral("select  getDate() as fecha"), rs, &db.gCnn, 0, 1, -1, true); },
        [&] {
            if (rs.State() == 0 || rs.Eof()) return;  // the open reported its failure
            const QDateTime f = rs.Fields()["Fecha"].Value().ToDate();
            fecha = QDateTime(f.date(), QTime(f.time().hour(), f.time().minute(), f.time().second()));
        },
        [&] {
            if (fecha.isValid() || !gUtilizarFechaDia) return;
            QDateTime operacion;
            if (textosql::LeerFechaTexto(Cfg(QStringLiteral("FECHAOPERHASTA")).trimmed(), operacion)) fecha = operacion;
        },
        [&] { db.CierraRecordset(rs); },
    });
    if (!fecha.isValid()) {
        const QDateTime ahora = QDateTime::currentDateTime();
        fecha = QDateTime(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
    }
    return fecha;
}

QString AdaptarSQL(const QString& Sentencia) {
    if (gDBPrincipal->Motor() != vq::Motor::Oracle) return Sentencia;
    if (vq::Util().ContarPalabras(Sentencia) < 2)
        return Sentencia.compare(QLatin1String("LEN"), Qt::CaseInsensitive) == 0 ? QStringLiteral("LENGTH") : Sentencia;
    // TOP as a word of its own, so a name such as "DESKTOP " is left alone.
    qsizetype p = -1;
    for (qsizetype i = Sentencia.indexOf(QLatin1String("top "), 0, Qt::CaseInsensitive); i >= 0;
         i = Sentencia.indexOf(QLatin1String("top "), i + 1, Qt::CaseInsensitive)) {
        if (i == 0 || !textosql::EsDeNombre(Sentencia[i - 1])) {
            p = i;
            break;
        }
    }
    if (p < 0) return Sentencia;
    const QString resto = Sentencia.mid(p + 3);
    const qsizetype asterisco = resto.indexOf(QLatin1Char('*'));
    if (asterisco < 0) return Sentencia;  // "TOP n" without "*" has no Oracle form here
    return Sentencia.left(p) + QStringLiteral(" * ") + resto.mid(asterisco + 1) + QStringLiteral(" WHERE ROWNUM <= ") +
           resto.left(asterisco);
}

void AgregarCampo(const QString& NombreCampo, const QString& ValorCampo, const QString& Delimitador, bool Nuevo) {
    if (Nuevo) gListaCampos.clear();
    // The value keeps its apostrophes: SQLValue doubles them.
    const QString valor = ValorCampo.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("Null")
                              : gDBPrincipal->SQLValue(ValorCampo, Delimitador).ToString();
    gListaCampos.push_back({NombreCampo, valor});
}

namespace {

QString Nombres(const ListaCampos& l) {
    QStringList r;
    for (const CampoSql& c : l) r << c.Campo;
    return r.join(QLatin1Char(','));
}

QString Valores(const ListaCampos& l) {
    QStringList r;
    for (const CampoSql& c : l) r << c.Valor;
    return r.join(QLatin1Char(','));
}

}  // namespace

void ArmarSentencia(ListaCampos& Lista, QStringList& Sentencias, const QString& Tabla, bool EsUpdate, QString& Where,
                    bool ConservarCampos) {
    QString sql;
    if (!EsUpdate) {
        sql = QStringLiteral("INSERT INTO ") + Tabla + QStringLiteral(" (") + Nombres(Lista) +
              QStringLiteral(") VALUES (") + Valores(Lista) + QStringLiteral(")");
    } else {
        if (!Where.contains(QLatin1String("WHERE"), Qt::CaseInsensitive)) Where = QStringLiteral(" WHERE ") + Where;
        QStringList pares;
        for (const CampoSql& c : Lista) pares << c.Campo + QStringLiteral(" = ") + c.Valor;
        sql = QStringLiteral("UPDATE ") + Tabla + QStringLiteral(" SET ") + pares.join(QLatin1Char(',')) +
              QStringLiteral(" ") + Where;
    }
    Sentencias << sql;
    if (!ConservarCampos) Lista.clear();
}

void ArmarListaInsert(QString& Sentencia, ListaCampos& Lista, bool Limpiar) {
    Sentencia += QStringLiteral("(") + Nombres(Lista) + QStringLiteral(") VALUES (") + Valores(Lista) +
                 QStringLiteral(")");
    if (Limpiar) Lista.clear();
}

void SepararCadena(QString& Cadena, const QString& Separador, QStringList& Partes) {
    Partes = QStringList{QString()};
    while (!Cadena.isEmpty()) {
        const qsizetype p = Separador.isEmpty() ? -1 : Cadena.indexOf(Separador, 0, Qt::CaseInsensitive);
        if (p < 0) {
            Partes.back() = Cadena;
            Cadena.clear();
        } else {
            Partes.back() = Cadena.left(p);
            Cadena.remove(0, p + Separador.size());
        }
        Partes << QString();
    }
}
