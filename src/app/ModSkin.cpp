#include "app/ModSkin.h"

#include "app/ModGlobal.h"
#include "data/TextoSql.h"
#include "platform/tipos/VbError.h"
#include "platform/suite/Carpetas.h"
#include "platform/suite/ClsSistema.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"

#include <QFile>
#include <QWidget>
#include <cmath>

// The resource file is compiled into a static library: register it before use.
static void IniciarRecursos() { Q_INIT_RESOURCE(recursos); }

namespace {

const QString kRecursoIcono = QStringLiteral(":/iconos/ICONCORVANE.png");

[[noreturn]] void SinMiembro(const QString& nombre) {
    throw vq::VbError(438, QStringLiteral("El objeto no admite esta propiedad o método: ") + nombre);
}

QObject& Control(QWidget& form, const char* nombre) {
    QObject* c = form.findChild<QObject*>(QString::fromLatin1(nombre));
    if (!c) SinMiembro(QString::fromLatin1(nombre));
    return *c;
}

}  // namespace

ArchivoSkin SkinDeNumero(int numero) {
    switch (numero) {
    case 1: return {QStringLiteral("Styles/Vista.qss"), {}};
    case 2: return {QStringLiteral("Styles/WinXP.Luna.qss"), {}};
    case 3: return {QStringLiteral("Styles/WinXP.Royale.qss"), {}};
    case 4: return {QStringLiteral("Styles/iTunes.qss"), QStringLiteral("Normalitunes.ini")};
    default: return {QStringLiteral("Styles/Office2007.qss"), {}};
    }
}

QIcon IconoPrograma() {
    static const bool registrados = (IniciarRecursos(), true);
    (void)registrados;
    return QFile::exists(kRecursoIcono) ? QIcon(kRecursoIcono) : QIcon();
}

void CargarSkin(QWidget& form) {
    int numero = 0;
    vq::SkinFramework* skin = nullptr;
    vq::EjecutarPasosSinAviso({
        [&] {
            const double valor = textosql::Val(EstiloIni(gDBPrincipal->gDBName));
            numero = std::isfinite(valor) && std::fabs(valor) < 1e9 ? static_cast<int>(std::lround(valor)) : 0;
        },
        [&] {
            skin = form.findChild<vq::SkinFramework*>(QStringLiteral("SkinFramework1"));
            if (!skin) SinMiembro(QStringLiteral("SkinFramework1"));
            const ArchivoSkin a = SkinDeNumero(numero);
            skin->LoadSkin(vq::Util().NormalizarRuta(vq::CarpetaPrograma()) + a.archivo, a.ini);
        },
        [&] {
            if (!skin) SinMiembro(QStringLiteral("SkinFramework1"));
            skin->ApplyWindow(&form);
        },
        [&] {
            if (skin) skin->ApplyOptions |= 1;
        },
    });
}

void ConfigurarFormulario(QWidget& form) {
    auto barra = [&](const char* nombre) { Control(form, nombre).setProperty("StyleBar", static_cast<int>(gFlatToolbars.ToLong())); };
    vq::EjecutarPasosSinAviso({
        [&] {
            const QIcon icono = IconoPrograma();
            if (icono.isNull()) throw vq::VbError(326, QStringLiteral("No se encontró el recurso ICONCORVANE"));
            form.setWindowIcon(icono);
        },
        [&] {
            if (form.windowIcon().isNull()) form.setWindowIcon(QIcon(QStringLiteral("fstaylh.ico")));
        },
        [&]() -> vq::Flujo {
            const bool mdi = QString::fromLatin1(form.metaObject()->className()).compare(QLatin1String("FRMMDI"),
                                                                                         Qt::CaseInsensitive) == 0;
            return mdi ? vq::Flujo::Salir() : vq::Flujo::Seguir();
        },
        [&] { vq::Sistema().AjustarVentana(form); },
        [&] { barra("Brimlet1"); },
        [&] { barra("TBarRep1"); },
        [&] { barra("Util0011"); },
        [&] { vq::UI().DoEvents(); },
    });
}
