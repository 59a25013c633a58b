// The start-up with a server in each notation the connection window accepts:
// the parameter string's server reaches the SQL Server driver whole, so a
// local server that never answers sees the connection on its own port.
#include "app/EntornoApp.h"
#include "app/ModInicio.h"
#include "common/ServidorMudo.h"
#include "data/DialogoConexion.h"
#include "platform/suite/ClsAvance.h"

#include <QFile>
#include <QWidget>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The FreeTDS driver installed from the Debian package; empty when missing.
QString DriverFreeTds() {
    for (const char* carpeta : {"/usr/lib/x86_64-linux-gnu/odbc/", "/usr/lib/aarch64-linux-gnu/odbc/", "/usr/lib/odbc/"})
        if (QFileInfo::exists(QString::fromLatin1(carpeta) + "libtdsodbc.so"))
            return QString::fromLatin1(carpeta) + "libtdsodbc.so";
    return {};
}

// The server browser of the local machine: answers every question about an
// instance with the port of the given listener.
class Navegador {
public:
    explicit Navegador(int puerto) : puerto_(puerto) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        dir.sin_port = htons(1434);
        listo_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0;
        if (listo_) hilo_ = std::thread([this] { Atender(); });
    }
    ~Navegador() {
        parar_ = true;
        if (hilo_.joinable()) hilo_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    bool Listo() const { return listo_; }

private:
    void Atender() {
        while (!parar_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char pregunta[512];
            sockaddr_storage de{};
            socklen_t largo = sizeof de;
            if (::recvfrom(fd_, pregunta, sizeof pregunta, 0, reinterpret_cast<sockaddr*>(&de), &largo) <= 0) continue;
            const QByteArray cuerpo =
                QStringLiteral("ServerName;PRUEBA;InstanceName;INST;IsClustered;No;Version;16.0.1000.6;tcp;%1;;")
                    .arg(puerto_)
                    .toLatin1();
            QByteArray respuesta(1, '\x05');
            respuesta += char(cuerpo.size() & 0xff);
            respuesta += char(cuerpo.size() >> 8);
            respuesta += cuerpo;
            ::sendto(fd_, respuesta.constData(), respuesta.size(), 0, reinterpret_cast<sockaddr*>(&de), largo);
        }
    }

    int puerto_;
    int fd_ = -1;
    bool listo_ = false;
    std::atomic<bool> parar_{false};
    std::thread hilo_;
};

struct Notacion {
    const char* nombre;
    bool ipv6;
    int puertoFijo;   // 0: a free port, written into the server text as %1
    const char* servidor;
    bool instancia;   // the port comes from the server browser
    const char* host;  // what the connection error box suggests an instance for
};

void PrintTo(const Notacion& n, std::ostream* os) { *os << n.nombre; }

class InicioServidor : public PruebaApp, public ::testing::WithParamInterface<Notacion> {
protected:
    InicioServidor() : PruebaApp(BaseDemo::Contenido::Demo, "EMPRESA") {}
    void SetUp() override {
        PruebaApp::SetUp();
        InstalarDialogoConexion(nullptr);
        // The driver under the name the program asks for, whatever the machine registered.
        QFile registro(odbc.filePath("odbcinst.ini"));
        ASSERT_TRUE(registro.open(QIODevice::WriteOnly));
        registro.write(("[FreeTDS]\nDriver=" + DriverFreeTds() + "\n").toUtf8());
    }
    void TearDown() override {
        vq::Avance().Cerrar();
        PruebaApp::TearDown();
    }
    VariableEntorno sinIni{"VI000VE_INI", QString()};
    QTemporaryDir odbc;
    VariableEntorno sistemaOdbc{"ODBCSYSINI", odbc.path()};
};

TEST_P(InicioServidor, TheServerReachesTheDriverWhole) {
    if (DriverFreeTds().isEmpty()) GTEST_SKIP() << "falta el controlador ODBC FreeTDS (paquete tdsodbc)";
    const Notacion& n = GetParam();
    ServidorMudo mudo(n.ipv6, n.puertoFijo, true);
    if (mudo.Puerto() == 0) GTEST_SKIP() << "la dirección o el puerto no están disponibles aquí";
    std::optional<Navegador> navegador;
    if (n.instancia) {
        navegador.emplace(mudo.Puerto());
        if (!navegador->Listo()) GTEST_SKIP() << "el puerto 1434 del navegador de servidores está ocupado";
    }
    QString servidor = QString::fromLatin1(n.servidor);
    if (servidor.contains("%1")) servidor = servidor.arg(mudo.Puerto());
    op->ResponderMsgBox(vq::mb::No);  // the connection error: do not try again

    QString cadena;
    try {
        IniciarAplicacion(false, "@server=" + servidor + "; @dbname=EMPRESA; @usuario=DEMO; @Password=Peña;", cadena, 3);
        ADD_FAILURE() << "signed in without a server";
    } catch (const vq::FinPrograma& fin) {
        EXPECT_EQ(fin.Codigo(), kFinPorError);
    }
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_GE(mudo.Aceptadas(), 1) << "the connection went elsewhere: " << op.Aviso(0).texto.toStdString();
    EXPECT_EQ(op.Aviso(0).titulo, " Error de Conexion a Base de Datos");
    EXPECT_TRUE(op.Aviso(0).texto.contains(QString(" : ") + n.host + "\\DUNOVEL\r\n")) << op.Aviso(0).texto.toStdString();
    EXPECT_EQ(gDBPrincipal->gServidor, ExtraerServidor(servidor).trimmed()) << "what the windows show";
}

INSTANTIATE_TEST_SUITE_P(
    Notaciones, InicioServidor,
    ::testing::Values(Notacion{"HostColonPort", false, 0, "127.0.0.1:%1", false, "127.0.0.1"},
                      Notacion{"HostCommaPort", false, 0, "127.0.0.1,%1", false, "127.0.0.1"},
                      Notacion{"TcpPrefix", false, 0, " tcp:127.0.0.1,%1", false, "127.0.0.1"},
                      Notacion{"BracketedIpv6ColonPort", true, 0, "[::1]:%1", false, "::1"},
                      Notacion{"BracketedIpv6CommaPort", true, 0, "[::1],%1", false, "::1"},
                      Notacion{"BareIpv6DefaultPort", true, 1433, "::1", false, "::1"},
                      Notacion{"DatabaseSlashServer", false, 0, "EMPRESA / 127.0.0.1:%1", false, "127.0.0.1"},
                      Notacion{"NamedInstance", false, 0, "localhost\\INST", true, "localhost\\INST"}),
    [](const ::testing::TestParamInfo<Notacion>& i) { return std::string(i.param.nombre); });

}  // namespace
