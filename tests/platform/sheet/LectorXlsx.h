#pragma once
// Test helper: reads back an .xlsx written by the program through the
// system's unzip (an .xlsx is a zip of XML parts): the cells of a sheet by
// reference ("A1"), shared strings resolved, and the column widths.
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

struct CeldaLeida {
    QString valor;  // text, or the number as written
    QString tipo;   // "s" text, "n" number (dates are numbers with a date style)
    int estilo = 0;
};

struct HojaLeida {
    QMap<QString, CeldaLeida> celdas;
    QMap<int, double> anchos;  // column (from 1) -> width
    QString estilos;           // styles.xml as written
    bool ok = false;
};

// Tests that read a file back skip themselves where unzip is not installed.
#define VQ_REQUIERE_UNZIP()                                                \
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) \
    GTEST_SKIP() << "unzip no está instalado"

inline QString ParteXlsx(const QString& archivo, const QString& parte) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archivo, parte});
    if (!p.waitForFinished(10000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline HojaLeida LeerXlsx(const QString& archivo, int hoja = 1) {
    HojaLeida h;
    QStringList compartidos;
    QXmlStreamReader s(ParteXlsx(archivo, QStringLiteral("xl/sharedStrings.xml")));
    while (!s.atEnd())
        if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("si"))
            compartidos << s.readElementText(QXmlStreamReader::IncludeChildElements);
    const QString xml = ParteXlsx(archivo, QStringLiteral("xl/worksheets/sheet%1.xml").arg(hoja));
    h.ok = !xml.isEmpty();
    QXmlStreamReader x(xml);
    QString ref;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("col")) {
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c) h.anchos[c] = a.value("width").toDouble();
        } else if (x.name() == QLatin1String("c")) {
            ref = a.value("r").toString();
            CeldaLeida& c = h.celdas[ref];
            c.tipo = a.hasAttribute("t") ? a.value("t").toString() : QStringLiteral("n");
            c.estilo = a.value("s").toInt();
        } else if (x.name() == QLatin1String("v")) {
            CeldaLeida& c = h.celdas[ref];
            const QString v = x.readElementText();
            c.valor = c.tipo == QLatin1String("s") ? compartidos.value(v.toInt()) : v;
        }
    }
    h.estilos = ParteXlsx(archivo, QStringLiteral("xl/styles.xml"));
    return h;
}
