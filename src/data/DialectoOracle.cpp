#include "data/DialectoOracle.h"

#include "data/TextoSql.h"
#include "data/TokensSql.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <functional>

using textosql::EsDeNombre;
using tokenssql::Mascara;
using tokenssql::ReemplazarEnCodigo;

namespace {

constexpr auto CI = QRegularExpression::CaseInsensitiveOption;

// Replaces every match of the expression found in the code (Mascara); the
// replacement is built from the original text of the match.
QString ReemplazarExpresion(const QString& s, const QRegularExpression& re,
                            const std::function<QString(const QString&)>& por) {
    const QString mascara = Mascara(s);
    QString r;
    qsizetype desde = 0;
    auto it = re.globalMatch(mascara);
    while (it.hasNext()) {
        const auto m = it.next();
        r += QStringView(s).mid(desde, m.capturedStart() - desde);
        r += por(s.mid(m.capturedStart(), m.capturedLength()));
        desde = m.capturedEnd();
    }
    r += QStringView(s).mid(desde);
    return r;
}

// Parenthesis depth before each character of the masked text, from `desde`.
std::vector<int> Profundidades(const QString& mascara, qsizetype desde, qsizetype hasta) {
    std::vector<int> p;
    int d = 0;
    for (qsizetype i = desde; i < hasta; ++i) {
        p.push_back(d);
        if (mascara[i] == u'(') ++d;
        else if (mascara[i] == u')') --d;
    }
    return p;
}

// The end of the statement that starts at `desde`: the first ")" that closes
// a parenthesis opened before it, or the end of the text.
qsizetype FinDeSentencia(const QString& mascara, qsizetype desde) {
    int d = 0;
    for (qsizetype i = desde; i < mascara.size(); ++i) {
        if (mascara[i] == u'(') ++d;
        else if (mascara[i] == u')' && --d < 0) return i;
    }
    return mascara.size();
}

// The first match of the expression at parenthesis depth 0 of the text; -1 when none.
qsizetype BuscarNivelCero(const QString& mascara, const QString& patron) {
    const QRegularExpression re(QStringLiteral("\\b") + patron + QStringLiteral("\\b"), CI);
    const std::vector<int> prof = Profundidades(mascara, 0, mascara.size());
    auto it = re.globalMatch(mascara);
    while (it.hasNext()) {
        const auto m = it.next();
        if (prof[static_cast<size_t>(m.capturedStart())] == 0) return m.capturedStart();
    }
    return -1;
}

// SELECT [DISTINCT] TOP n ...: the first one in the text.
QString LimiteUno(const QString& s, bool& hecho) {
    static const QRegularExpression re(QStringLiteral(R"(\bSELECT\s+(DISTINCT\s+)?TOP\s*(?:\(\s*(\d+)\s*\)|(\d+))\s*)"), CI);
    const QString mascara = Mascara(s);
    const auto m = re.match(mascara);
    hecho = m.hasMatch();
    if (!hecho) return s;
    const QString n = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
    const QString cabeza = m.captured(1).isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral("SELECT DISTINCT ");
    const qsizetype ini = m.capturedEnd();
    const qsizetype fin = FinDeSentencia(mascara, ini);
    const QString cuerpo = s.mid(ini, fin - ini);
    const QString mc = mascara.mid(ini, fin - ini);
    const QString limite = QStringLiteral("ROWNUM <= ") + n;
    QString sel;
    const bool ordenado = BuscarNivelCero(mc, QStringLiteral("ORDER\\s+BY")) >= 0 ||
                          BuscarNivelCero(mc, QStringLiteral("GROUP\\s+BY")) >= 0 ||
                          BuscarNivelCero(mc, QStringLiteral("UNION")) >= 0;
    const qsizetype where = BuscarNivelCero(mc, QStringLiteral("WHERE"));
    if (ordenado)  // ROWNUM counts rows before the ordering: limit the ordered result instead
        sel = QStringLiteral("SELECT * FROM (") + cabeza + cuerpo.trimmed() + QStringLiteral(") WHERE ") + limite;
    else if (where < 0)
        sel = cabeza + cuerpo.trimmed() + QStringLiteral(" WHERE ") + limite;
    else  // the condition in parentheses, so an OR in it does not escape the limit
        sel = cabeza + cuerpo.left(where).trimmed() + QStringLiteral(" WHERE (") + cuerpo.mid(where + 5).trimmed() +
              QStringLiteral(") AND ") + limite;
    const bool cierra = fin < s.size();
    return s.left(m.capturedStart()) + sel + (cierra ? s.mid(fin) : QString());
}

QString LimiteFilas(QString s) {
    for (bool hecho = true; hecho;) s = LimiteUno(s, hecho);
    return s;
}

// Table hints (NOLOCK, the numbering's UPDLOCK, HOLDLOCK...) have no Oracle form.
QString SinNolock(const QString& s) {
    static const QRegularExpression re(
        QStringLiteral(R"(\s*\bWITH\s*\(\s*(?:NOLOCK|UPDLOCK|HOLDLOCK|ROWLOCK|XLOCK)(?:\s*,\s*(?:NOLOCK|UPDLOCK|HOLDLOCK|ROWLOCK|XLOCK))*\s*\))"),
        CI);
    return ReemplazarExpresion(s, re, [](const QString&) { return QString(); });
}

QString Longitud(QString s) {
    for (const char* blancos : {"", " ", "  ", "   ", "    "})
        s = ReemplazarEnCodigo(s, QStringLiteral(" LEN") + QString::fromLatin1(blancos) + QStringLiteral("("),
                            QStringLiteral(" LENGTH("));
    return s;
}

// True when the text before `pos` ends, blanks aside, with "TO_DATE(".
bool TrasToDate(const QString& mascara, qsizetype pos) {
    qsizetype i = pos;
    while (i > 0 && mascara[i - 1].isSpace()) --i;
    return i >= 8 && mascara.mid(i - 8, 8).compare(QLatin1String("TO_DATE("), Qt::CaseInsensitive) == 0;
}

QString Fechas(const QString& s) {
    const QString mascara = Mascara(s);
    QString r;
    qsizetype desde = 0;
    for (qsizetype i = mascara.indexOf(u'\''); i >= 0; i = mascara.indexOf(u'\'', desde)) {
        const qsizetype j = mascara.indexOf(u'\'', i + 1);
        if (j < 0) break;  // an unclosed literal stays as it is
        QString dentro = s.mid(i + 1, j - i - 1);
        dentro.replace(QStringLiteral("''"), QStringLiteral("'"));
        QDateTime f;
        r += QStringView(s).mid(desde, i - desde);
        if (textosql::LeerFechaTexto(dentro, f) && !TrasToDate(mascara, i))
            r += QStringLiteral("TO_DATE('") + f.date().toString(QStringLiteral("dd/MM/yyyy")) +
                 QStringLiteral("','DD/MM/YYYY')");
        else
            r += QStringView(s).mid(i, j - i + 1);
        desde = j + 1;
    }
    r += QStringView(s).mid(desde);
    return r;
}

// CHARINDEX(a, b[, s]) -> InStr(b, a[, s]), innermost first.
QString Instr(QString s) {
    static const QRegularExpression re(QStringLiteral(R"(\bCHARINDEX\s*\()"), CI);
    for (;;) {
        const QString mascara = Mascara(s);
        QRegularExpressionMatch ultimo;
        for (auto it = re.globalMatch(mascara); it.hasNext();) ultimo = it.next();
        if (!ultimo.hasMatch()) return s;
        QStringList args;
        qsizetype ini = ultimo.capturedEnd(), cierre = -1;
        int d = 0;
        for (qsizetype i = ini; i < mascara.size() && cierre < 0; ++i) {
            const QChar c = mascara[i];
            if (c == u'(') ++d;
            else if (c == u')' && d-- == 0) cierre = i;
            if ((c == u',' && d == 0) || cierre >= 0) {
                args << s.mid(ini, i - ini).trimmed();
                ini = i + 1;
            }
        }
        if (cierre < 0 || args.size() < 2) {  // not a call we can read: the name alone
            s = s.left(ultimo.capturedStart()) + QStringLiteral("InStr(") + s.mid(ultimo.capturedEnd());
            continue;
        }
        std::swap(args[0], args[1]);
        s = s.left(ultimo.capturedStart()) + QStringLiteral("InStr(") + args.join(QStringLiteral(", ")) +
            QStringLiteral(")") + s.mid(cierre + 1);
    }
}

// After the first WHERE: = '' and ='' (an empty literal) become IS NULL.
QString Vacios(const QString& s) {
    const qsizetype w = Mascara(s).indexOf(QLatin1String("WHERE "), 0, Qt::CaseInsensitive);
    if (w < 0) return s;
    static const QRegularExpression re(QStringLiteral("(?<![<>!])= ?''(?!')"));
    return s.left(w) + ReemplazarExpresion(s.mid(w), re, [](const QString&) { return QStringLiteral(" IS NULL "); });
}

// Style 103 given to TO_CHAR becomes its Oracle format.
QString Estilo103(const QString& s) {
    const QString mascara = Mascara(s);
    QString r = s;
    for (qsizetype p = mascara.lastIndexOf(QLatin1String("103")); p >= 0;
         p = p > 0 ? mascara.lastIndexOf(QLatin1String("103"), p - 1) : -1) {
        const bool suelto = (p == 0 || !EsDeNombre(mascara[p - 1])) &&
                            (p + 3 >= mascara.size() || !EsDeNombre(mascara[p + 3]));
        const qsizetype par = mascara.lastIndexOf(u'(', p);
        if (suelto && par >= 7 &&
            mascara.mid(par - 7, 8).compare(QLatin1String("TO_CHAR("), Qt::CaseInsensitive) == 0)
            r.replace(p, 3, QStringLiteral("'DD/MM/YYYY'"));
    }
    return r;
}

// LIKE 'p' ESCAPE 'e': the server reads "[" as a class, so a search escapes
// it there; in Oracle "[" is a plain letter and the escape may precede only
// "%", "_" or itself (anything else is ORA-01424): such an escape is dropped.
QString EscapesLike(const QString& s) {
    static const QRegularExpression re(QStringLiteral(R"(\bLIKE\s*'([^']*)'\s*ESCAPE\s*'([^'])')"), CI);
    const QString mascara = Mascara(s);
    QString r = s;
    QList<QRegularExpressionMatch> encontrados;
    for (auto it = re.globalMatch(mascara); it.hasNext();) encontrados.prepend(it.next());
    for (const auto& m : encontrados) {  // from the end, so earlier positions stay valid
        const QChar escape = s[m.capturedStart(2)];
        const QString patron = s.mid(m.capturedStart(1), m.capturedLength(1));
        QString oracle;
        for (qsizetype i = 0; i < patron.size(); ++i) {
            const bool escapa = patron[i] == escape && i + 1 < patron.size();
            if (escapa && patron[i + 1] != u'%' && patron[i + 1] != u'_' && patron[i + 1] != escape) continue;
            oracle += patron[i];
            if (escapa) oracle += patron[++i];
        }
        r.replace(m.capturedStart(1), m.capturedLength(1), oracle);
    }
    return r;
}

// [x] -> "x": the name as written, its quotes as Oracle doubles them.
QString NombresEntreComillas(const QString& s) {
    bool leido = true;
    std::vector<tokenssql::Edicion> ediciones;
    for (const tokenssql::Lexema& l : tokenssql::LexemasLeibles(s, leido)) {
        if (l.tipo != tokenssql::TipoToken::Citado || s[l.inicio] != u'[') continue;
        QString nombre = s.mid(l.inicio + 1, l.fin - l.inicio - 2);
        nombre.replace(QStringLiteral("]]"), QStringLiteral("]")).replace(QStringLiteral("\""), QStringLiteral("\"\""));
        ediciones.push_back({l.inicio, l.fin, QLatin1Char('"') + nombre + QLatin1Char('"')});
    }
    return tokenssql::Editar(s, ediciones);
}

// A script's comments become blanks: its line breaks become blanks too, and
// a "--" comment would then run over the statements after it.
QString SinComentarios(const QString& s) {
    bool leido = true;
    std::vector<tokenssql::Edicion> ediciones;
    for (const tokenssql::Lexema& l : tokenssql::LexemasLeibles(s, leido))
        if (l.tipo == tokenssql::TipoToken::Comentario) ediciones.push_back({l.inicio, l.fin, QStringLiteral(" ")});
    return tokenssql::Editar(s, ediciones);
}

// CONVERT(NVARCHAR(n), x): text of any length is TO_CHAR(x).
QString ConvertirTexto(const QString& s) {
    static const QRegularExpression re(QStringLiteral(R"(\bCONVERT\s*\(\s*NVARCHAR\s*\(\s*\d+\s*\)\s*,)"), CI);
    return ReemplazarExpresion(s, re, [](const QString&) { return QStringLiteral("TO_CHAR("); });
}

}  // namespace

QString DialectoOracle(const QString& sql) {
    QString s = LimiteFilas(SinNolock(sql));
    s = Longitud(s);
    s = NombresEntreComillas(s);
    s = EscapesLike(s);
    s = Fechas(s);
    s = Instr(s);
    s = ReemplazarEnCodigo(s, QStringLiteral("CONVERT(NVARCHAR,"), QStringLiteral("TO_CHAR("));
    s = ConvertirTexto(s);
    s = ReemplazarEnCodigo(s, QStringLiteral("CONVERT(INT,"), QStringLiteral("TO_NUMBER("));
    s = Vacios(s);
    s = Estilo103(s);
    s = ReemplazarEnCodigo(s, QStringLiteral("SUBSTRING("), QStringLiteral("SUBSTR("));
    s = ReemplazarEnCodigo(s, QStringLiteral("ISNULL("), QStringLiteral("NVL("));
    return s;
}

std::vector<QString> DividirScriptOracle(const QString& script) {
    static const std::pair<const char*, const char*> kLimpieza[] = {
        {"SET NOCOUNT ON", ""}, {"SET NOCOUNT OFF", ""}, {" GO ", " "}, {"\r\nGO ", " "}, {"\r\nGO ", " "},
        {"\r\nGO\r\n", " "}, {"\r\n", " "}, {"\r", " "},
        {"BEGIN TRANSACTION", "SET TRANSACTION"}, {"BEGIN TRANS", "SET TRANSACTION"},
        {"COMMIT TRANSACTION", "COMMIT"}, {"COMMIT TRANS", "COMMIT"},
        {"ROLLBACK TRANSACTION", "ROLLBACK"}, {"ROLLBACK TRANS", "ROLLBACK"}};
    static const char* const kClaves[] = {"INSERT ", "DELETE ", "UPDATE ", "CREATE ", "DROP ", "ALTER ",
                                          "SET TRANSACTION", "COMMIT", "ROLLBACK", "IF NOT EXIST", "IF EXIST",
                                          "GRANT "};
    QString s = SinComentarios(script);
    for (const auto& [de, a] : kLimpieza) s = ReemplazarEnCodigo(s, QString::fromLatin1(de), QString::fromLatin1(a));
    // A GO line between line feeds alone (scripts written on this platform).
    static const QRegularExpression go(QStringLiteral(R"((^|\n)[ \t]*GO[ \t]*(?=\n|$))"), CI);
    s = ReemplazarExpresion(s, go, [](const QString&) { return QStringLiteral(" "); });

    const QString mascara = Mascara(s);
    std::vector<qsizetype> inicios;
    for (const char* clave : kClaves) {
        const QString c = QString::fromLatin1(clave);
        for (qsizetype p = mascara.indexOf(c, 0, Qt::CaseInsensitive); p >= 0;
             p = mascara.indexOf(c, p + 1, Qt::CaseInsensitive))
            if (p == 0 || !EsDeNombre(mascara[p - 1])) inicios.push_back(p);
    }
    std::sort(inicios.begin(), inicios.end());
    inicios.erase(std::unique(inicios.begin(), inicios.end()), inicios.end());
    std::vector<QString> sentencias;
    for (size_t i = 0; i < inicios.size(); ++i) {
        const qsizetype fin = i + 1 < inicios.size() ? inicios[i + 1] : s.size();
        sentencias.push_back(s.mid(inicios[i], fin - inicios[i]).trimmed());
    }
    return sentencias;
}
