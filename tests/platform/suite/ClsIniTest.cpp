// Settings files read with Windows semantics.
#include "common/VariableEntorno.h"
#include "platform/suite/ClsIni.h"
#include "platform/suite/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vq;

namespace {

const char* const kIni =
    "; ajustes locales\r\n"
    "[EQUIPO1|JUAN]\r\n"
    "FlatToolbars = 0 \r\n"
    "Ruta=C:\\VQ\\Datos\\\r\n"
    "Vacia=\r\n"
    "Nombre=\"  con blancos \"\r\n"
    "Simple='x'\r\n"
    "Mitad=\"abc\r\n"
    ";Comentada=1\r\n"
    "Clave=primera\r\n"
    "CLAVE=segunda\r\n"
    "Igual=a=b\r\n"
    "sin igual\r\n"
    "[Equipo1|Juan]\r\n"
    "Otra=de la segunda seccion\r\n"
    "[ JUAN_BASEStyles ]\r\n"
    "Styles=2\r\n"
    "[Incompleta\r\n"
    "k=v";

struct Caso {
    const char* seccion;
    const char* clave;
    bool hallada;
    const char* valor;
};

}  // namespace

TEST(ClsIni, KeysReadWithWindowsRules) {
    const Caso casos[] = {
        {"EQUIPO1|JUAN", "FlatToolbars", true, "0"},
        {"equipo1|juan", "flattoolbars", true, "0"},   // names without regard to case
        {"EQUIPO1|JUAN", "Ruta", true, "C:\\VQ\\Datos\\"},  // backslashes kept
        {"EQUIPO1|JUAN", "Vacia", true, ""},
        {"EQUIPO1|JUAN", "Nombre", true, "  con blancos "},  // enclosing quotes removed
        {"EQUIPO1|JUAN", "Simple", true, "x"},
        {"EQUIPO1|JUAN", "Mitad", true, "\"abc"},
        {"EQUIPO1|JUAN", "Comentada", false, ""},
        {"EQUIPO1|JUAN", "Clave", true, "primera"},     // first occurrence wins
        {"EQUIPO1|JUAN", "Igual", true, "a=b"},
        {"EQUIPO1|JUAN", "sin igual", false, ""},
        {"EQUIPO1|JUAN", "Otra", false, ""},            // only the first section of a name
        {"JUAN_BASEStyles", "Styles", true, "2"},
        {"Incompleta", "k", true, "v"},
        {"NoExiste", "Styles", false, ""},
        {"EQUIPO1|JUAN", "NoExiste", false, ""},
        {"", "Styles", false, ""},
    };
    const QString texto = QString::fromLatin1(kIni);
    for (const Caso& c : casos) {
        QString valor;
        EXPECT_EQ(BuscarClaveIni(texto, QString::fromUtf8(c.seccion), QString::fromUtf8(c.clave), valor), c.hallada)
            << c.seccion << "/" << c.clave;
        if (c.hallada) {
            EXPECT_EQ(valor, QString::fromUtf8(c.valor)) << c.clave;
        }
    }
    // LF line ends read the same.
    QString lf = texto;
    lf.remove(QLatin1Char('\r'));
    QString valor;
    ASSERT_TRUE(BuscarClaveIni(lf, QStringLiteral("equipo1|juan"), QStringLiteral("Ruta"), valor));
    EXPECT_EQ(valor, QStringLiteral("C:\\VQ\\Datos\\"));
}

TEST(ClsIni, FileIsWindows1252AndMissingPartsGiveTheDefault) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("VI000ve.INI"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Se\xf1or|PC]\r\nUsuario=Pe\xf1""a\r\n");
    f.close();

    EXPECT_EQ(Ini().LeerIni(ruta, QStringLiteral("SEÑOR|pc"), QStringLiteral("usuario"), QStringLiteral("x")),
              QStringLiteral("Peña"));
    EXPECT_EQ(Ini().LeerIni(ruta, QStringLiteral("Señor|PC"), QStringLiteral("Falta"), QStringLiteral("1")),
              QStringLiteral("1"));
    EXPECT_EQ(Ini().LeerIni(ruta, QStringLiteral("Falta"), QStringLiteral("Usuario"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(Ini().LeerIni(dir.filePath(QStringLiteral("no.ini")), QStringLiteral("a"), QStringLiteral("b"),
                            QStringLiteral("4")),
              QStringLiteral("4"));
    // The file name matches without regard to case.
    EXPECT_EQ(Ini().LeerIni(dir.filePath(QStringLiteral("vi000ve.ini")), QStringLiteral("Señor|PC"),
                            QStringLiteral("Usuario")),
              QStringLiteral("Peña"));
}

TEST(ClsIni, BareNameIsLookedUpInTheSettingsPlaces) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("datos"));
    const QString enDatos = dir.filePath(QStringLiteral("datos/vi000ve.ini"));
    const QString propio = dir.filePath(QStringLiteral("propio.ini"));
    ASSERT_TRUE(EscribirArchivoCp1252(enDatos, QStringLiteral("[S]\nK=datos\n")));
    ASSERT_TRUE(EscribirArchivoCp1252(propio, QStringLiteral("[S]\nK=propio\n")));
    VariableEntorno datos("VI000VE_DATA", dir.filePath(QStringLiteral("datos")));
    {
        VariableEntorno ini("VI000VE_INI", propio);
        EXPECT_EQ(Ini().LeerIni(QStringLiteral("VI000ve.INI"), QStringLiteral("S"), QStringLiteral("K")),
                  QStringLiteral("propio"));
    }
    VariableEntorno ini("VI000VE_INI", QString());
    EXPECT_EQ(Ini().LeerIni(QStringLiteral("VI000ve.INI"), QStringLiteral("S"), QStringLiteral("K")),
              QStringLiteral("datos"));
    EXPECT_EQ(Ini().LeerIni(QStringLiteral("otro.ini"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
              QStringLiteral("d"));
}
