// Window skin and form set-up: the skin chosen per user and database in the
// settings file, the program's icon, and the bar style of the bars a window
// has.
#include "app/EntornoApp.h"
#include "app/ModSkin.h"
#include "platform/suite/Carpetas.h"
#include "platform/suite/ClsSistema.h"
#include "platform/suite/Cp1252.h"

#include <QDir>
#include <QWidget>

// A window of the suite's MDI frame type.
class FRMMDI : public QWidget {
    Q_OBJECT
};

namespace {

class ModSkinTest : public PruebaApp {
protected:
    void SetUp() override {
        PruebaApp::SetUp();
        gDBPrincipal->gDBName = "EMPRESA";
    }
    // Writes the settings file in the data folder.
    void Ajustes(const QString& texto) {
        ASSERT_TRUE(vq::EscribirArchivoCp1252(QDir(base.Carpeta()).filePath("VI000ve.INI"), texto));
    }
    QString Seccion(const QString& baseDatos) const {
        return vq::Sistema().UsuarioWindows().toUpper() + "_" + baseDatos + "Styles";
    }
    VariableEntorno sinIni{"VI000VE_INI", QString()};
};

TEST_F(ModSkinTest, TheSkinNumberChoosesTheFile) {
    struct Caso {
        const char* valor;  // nullptr: no entry
        const char* archivo;
        const char* ini;
    };
    const Caso casos[] = {
        {nullptr, "Styles/iTunes.qss", "Normalitunes.ini"}, {"1", "Styles/Vista.qss", ""},
        {"2", "Styles/WinXP.Luna.qss", ""},                  {"3", "Styles/WinXP.Royale.qss", ""},
        {"4", "Styles/iTunes.qss", "Normalitunes.ini"},     {"0", "Styles/Office2007.qss", ""},
        {"5", "Styles/Office2007.qss", ""},                  {"abc", "Styles/Office2007.qss", ""},
        {"2 estilo", "Styles/WinXP.Luna.qss", ""},
    };
    for (const Caso& c : casos) {
        Ajustes(c.valor ? "[" + Seccion("EMPRESA") + "]\r\nStyles=" + c.valor + "\r\n" : QString());
        QWidget ventana;
        auto* skin = new vq::SkinFramework(&ventana);
        CargarSkin(ventana);
        const QString carpeta = vq::CarpetaPrograma() + "/";
        EXPECT_EQ(skin->Archivo(), carpeta + c.archivo) << (c.valor ? c.valor : "(none)");
        EXPECT_EQ(skin->ApplyOptions, 1);
        EXPECT_TRUE(ventana.styleSheet().isEmpty()) << "no style sheet next to the program: nothing changes";
    }
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(ModSkinTest, TheSectionDependsOnTheDatabase) {
    Ajustes("[" + Seccion("OTRA") + "]\r\nStyles=1\r\n[" + Seccion("EMPRESA") + "]\r\nStyles=3\r\n");
    QWidget ventana;
    auto* skin = new vq::SkinFramework(&ventana);
    CargarSkin(ventana);
    EXPECT_TRUE(skin->Archivo().endsWith("Styles/WinXP.Royale.qss"));
    gDBPrincipal->gDBName = "otra";
    CargarSkin(ventana);
    EXPECT_TRUE(skin->Archivo().endsWith("Styles/Vista.qss"));
}

TEST_F(ModSkinTest, ALoadedStyleSheetIsAppliedToTheWindow) {
    const QString hoja = temporal.filePath("Azul.qss");
    ASSERT_TRUE(vq::EscribirArchivoCp1252(hoja, "QWidget { background: #1f4e8c; }"));
    QWidget ventana;
    vq::SkinFramework skin(&ventana);
    skin.LoadSkin(hoja, "Normalitunes.ini");
    skin.ApplyWindow(&ventana);
    EXPECT_EQ(ventana.styleSheet(), "QWidget { background: #1f4e8c; }");
    EXPECT_THROW(skin.LoadSkin(temporal.filePath("Falta.qss"), {}), vq::VbError);
    ventana.setStyleSheet("QLabel {}");
    skin.ApplyWindow(&ventana);
    EXPECT_EQ(ventana.styleSheet(), "QLabel {}") << "a skin that failed to load changes nothing";
}

TEST_F(ModSkinTest, AWindowWithoutSkinControlIsLeftAlone) {
    QWidget ventana;
    ventana.setStyleSheet("QLabel {}");
    CargarSkin(ventana);
    EXPECT_EQ(ventana.styleSheet(), "QLabel {}");
}

TEST_F(ModSkinTest, FormSetUpGivesTheIconAndTheBarStyle) {
    for (int estilo : {0, 1}) {
        gFlatToolbars = estilo;
        QWidget ventana;
        QObject barra(&ventana);
        barra.setObjectName("Brimlet1");
        QObject util(&ventana);
        util.setObjectName("Util0011");
        const int antes = op->LlamadasDoEvents();
        ConfigurarFormulario(ventana);
        EXPECT_FALSE(ventana.windowIcon().isNull());
        EXPECT_EQ(barra.property("StyleBar"), QVariant(estilo));
        EXPECT_EQ(util.property("StyleBar"), QVariant(estilo)) << "a missing TBarRep1 does not stop the rest";
        EXPECT_EQ(op->LlamadasDoEvents(), antes + 1);
    }
}

TEST_F(ModSkinTest, AnMdiFrameGetsTheIconButNoBarStyle) {
    gFlatToolbars = 0;
    FRMMDI ventana;
    QObject barra(&ventana);
    barra.setObjectName("Brimlet1");
    ConfigurarFormulario(ventana);
    EXPECT_FALSE(ventana.windowIcon().isNull());
    EXPECT_FALSE(barra.property("StyleBar").isValid());
    EXPECT_EQ(op->LlamadasDoEvents(), 0);
}

}  // namespace

#include "ModSkinTest.moc"
