// The desktop shortcut: the parameter string it carries, the escaping of its
// Exec line (read back as a desktop reads it), and the messages of creating it.
#include "app/EntornoApp.h"
#include "app/ModAccesoDirecto.h"
#include "platform/ui/Operador.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// A desktop's reading of a string value: the escapes \s \n \t \r \\ undone.
QString DesescaparValor(const QString& v) {
    QString r;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] != '\\' || i + 1 == v.size()) {
            r += v[i];
            continue;
        }
        const QChar c = v[++i];
        r += c == 's' ? QChar(' ') : c == 'n' ? QChar('\n') : c == 't' ? QChar('\t') : c == 'r' ? QChar('\r') : c;
    }
    return r;
}

// A desktop's reading of an Exec value into arguments (quoted arguments with
// backslash escapes, "%%" for "%").
QStringList ArgumentosExec(const QString& valor) {
    const QString exec = DesescaparValor(valor);
    QStringList args;
    QString actual;
    bool dentro = false, hay = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (dentro && c == '\\' && i + 1 < exec.size()) {
            actual += exec[++i];
        } else if (c == '"') {
            dentro = !dentro;
            hay = true;
        } else if (c == ' ' && !dentro) {
            if (hay) args << actual;
            actual.clear();
            hay = false;
        } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
            actual += '%';
            ++i;
            hay = true;
        } else {
            actual += c;
            hay = true;
        }
    }
    if (hay) args << actual;
    return args;
}

QString Clave(const QString& desktop, const QString& clave) {
    for (const QString& l : desktop.split('\n'))
        if (l.startsWith(clave + "=")) return l.mid(clave.size() + 1);
    return {};
}

QString Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(ModAccesoDirecto, TheParameterStringNeverCarriesThePassword) {
    EXPECT_EQ(ArgumentosAccesoDirecto("SRV", "Demo", "ana "),
              " ; @server=SRV; @dbname=Demo; @usuario=ana ; @Password=; @ParametroAdicional=; duno@ ; "
              "@UsuarioLogeado = ; @Caja=;");
}

TEST(ModAccesoDirecto, ExecArgumentsReadBackAsTyped) {
    const QStringList valores = {"plain", "with blank", "quote\"inside", "back\\slash", "SRV\\INST", "$HOME",
                                 "`cmd`", "100%", "a;b", "line\nbreak"};
    for (const QString& v : valores) {
        const QString entrada = EntradaEscritorio("N", "/opt/mi programa/prog", v, {});
        const QStringList args = ArgumentosExec(Clave(entrada, "Exec"));
        ASSERT_EQ(args.size(), 2) << v.toStdString();
        EXPECT_EQ(args[0], "/opt/mi programa/prog");
        EXPECT_EQ(args[1], QString(v).replace('\n', ' ')) << v.toStdString();
    }
}

TEST(ModAccesoDirecto, TheEntryText) {
    EXPECT_EQ(EntradaEscritorio("Asignacion", "/p/prog", " ; @server=S\\I;", "/d/i.png"),
              "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Asignacion\n"
              "Exec=\"/p/prog\" \" ; @server=S\\\\\\\\I;\"\nIcon=/d/i.png\nTerminal=false\n");
}

class ModAccesoDirectoTest : public PruebaApp {
protected:
    void SetUp() override {
        PruebaApp::SetUp();
        titulo_ = vq::TituloPrograma();
        vq::FijarTituloPrograma("Asignacion de Posiciones (ZEDUVOV)");
    }
    void TearDown() override {
        vq::FijarTituloPrograma(titulo_);
        PruebaApp::TearDown();
    }
    QString escritorio() const { return temporal.filePath("Escritorio"); }
    QString archivo() const { return escritorio() + "/Asignacion de Posiciones (ZEDUVOV).desktop"; }

private:
    QString titulo_;
};

TEST_F(ModAccesoDirectoTest, CreatesTheShortcutThenReportsThatItExists) {
    op->ResponderMsgBox(vq::mb::OK, "Acceso directo creado correctamente en el escritorio.");
    CrearAccesoDirecto("SRV01\\DUNO", "DEMO", "ana", escritorio());
    EXPECT_EQ(op.Aviso(0).titulo, "Acceso Directo");
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Information);
    const QString texto = Leer(archivo());
    const QStringList args = ArgumentosExec(Clave(texto, "Exec"));
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0], QCoreApplication::applicationFilePath());
    EXPECT_EQ(LeerParametro(args[1], "@server"), "SRV01\\DUNO");
    EXPECT_EQ(LeerParametro(args[1], "@dbname"), "DEMO");
    EXPECT_EQ(LeerParametro(args[1], "@usuario"), "ana");
    EXPECT_EQ(Clave(texto, "Name"), "Asignacion de Posiciones (ZEDUVOV)");
    EXPECT_TRUE(QFileInfo(archivo()).permissions() & QFile::ExeOwner);

    op->ResponderMsgBox(vq::mb::OK, "El acceso directo ya existe.");
    CrearAccesoDirecto("OTRO", "OTRA", "luis", escritorio());
    EXPECT_EQ(Leer(archivo()), texto) << "the existing shortcut is left untouched";
}

TEST_F(ModAccesoDirectoTest, WithoutTitleTheShortcutTakesTheProgramsName) {
    vq::FijarTituloPrograma("  ");
    op->ResponderMsgBox(vq::mb::OK, "Acceso directo creado correctamente en el escritorio.");
    CrearAccesoDirecto("S", "B", "U", escritorio());
    EXPECT_TRUE(QFile::exists(escritorio() + "/Varoviv_OZARIZU_DOVADI.desktop"));
}

TEST_F(ModAccesoDirectoTest, AnErrorIsTheOnlyMessage) {
    QFile bloqueo(escritorio());  // a file where the folder should be
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    op->ResponderMsgBox(vq::mb::OK);
    CrearAccesoDirecto("S", "B", "U", escritorio());
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_TRUE(op.Aviso(0).texto.startsWith("Se ha producido un error: ")) << op.Aviso(0).texto.toStdString();
    EXPECT_EQ(op.Aviso(0).titulo, "Error");
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Critical);
}

}  // namespace
