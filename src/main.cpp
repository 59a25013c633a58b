// The program Varoviv_OZARIZU_DOVADI: its main window starts the session
// (connection, sign-in, configuration, access record) from the command line
// as it loads, and ends the program when it is closed.
#include "app/ModSkin.h"
#include "data/DB_Dll.h"
#include "data/ModGlobalDatos.h"
#include "exits/frmVaroviv_OZARIZU_DOVADI.h"
#include "platform/tipos/VbError.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Operador.h"
#include "platform/ui/OperadorQt.h"

#include <QApplication>
#include <memory>

namespace {

// "The program ends" raised inside an event handler ends the event loops
// with its code instead of crossing Qt's own frames.
class Aplicacion : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receptor, QEvent* evento) override {
        try {
            return QApplication::notify(receptor, evento);
        } catch (const vq::FinPrograma& fin) {
            QCoreApplication::exit(fin.Codigo());
            return true;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    Aplicacion app(argc, argv);
    vq::PrepararAplicacion();
    vq::InstalarOperador(std::make_unique<vq::OperadorQt>());
    vq::FijarTituloPrograma(QStringLiteral("Asignacion de Posiciones (ZEDUVOV)"));
    QApplication::setWindowIcon(IconoPrograma());
    gSesion.LineaComandos = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    try {
        frmVaroviv_OZARIZU_DOVADI ventana;
        ventana.Form_Load();
        // Back from another program: the database file may have been deleted
        // or replaced meanwhile, and the next save would be lost.
        QObject::connect(&app, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState estado) {
            if (estado == Qt::ApplicationActive && gDBPrincipal.Creado()) gDBPrincipal->RevisarArchivoAbierto();
        });
        ventana.show();
        return app.exec();
    } catch (const vq::FinPrograma& fin) {
        return fin.Codigo();
    }
}
