// The program Varoviv_OZARIZU_DOVADI: starts the session (connection,
// sign-in, configuration, access record) from its command line. Until the
// main window exists it ends once the operator has signed in.
#include "app/ModGlobal.h"
#include "app/ModInicio.h"
#include "app/ModSkin.h"
#include "platform/ado/VbError.h"
#include "platform/ui/Operador.h"
#include "platform/ui/OperadorQt.h"

#include <QApplication>
#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vq::InstalarOperador(std::make_unique<vq::OperadorQt>());
    vq::FijarTituloPrograma(QStringLiteral("Asignacion de Posiciones (ZEDUVOV)"));
    QApplication::setWindowIcon(IconoPrograma());
    try {
        QString cadenaConexion;
        IniciarAplicacion(false, QString(), cadenaConexion, 3);
        std::printf("Sesion iniciada: usuario %s en la base %s.\n", qPrintable(gUsuarioLogeado.trimmed()),
                    qPrintable(gDBPrincipal->gDBName));
        std::fflush(stdout);
        FinalizarAplicacion();
    } catch (const vq::FinPrograma& fin) {
        return fin.Codigo();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error inesperado: %s\n", e.what());
        return kFinPorError;
    }
    return 0;
}
