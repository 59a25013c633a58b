// The query-mask file "consultas.vqx": fixed records of 1202 bytes telling
// the look-up lists which columns to show for a table.
#include "app/ModGlobal.h"

#include "platform/tipos/CarpetaDatos.h"
#include "platform/suite/Carpetas.h"
#include "platform/suite/Cp1252.h"
#include "platform/suite/RegistroErrores.h"

#include <QFile>
#include <QFileInfo>

namespace {

struct Mascara {
    const char* tabla;
    const char* titulo;
    const char* campos;
};

const Mascara kPorDefecto[] = {
    {"V_MA_ARTICULOS", "ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"VT_CLIENTES", "CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"VT_PROVEEDORES", "PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"MA_CONTACTOS", "CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"V_TA_VENDEDORES", "VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"V_TA_TECNICOS", "TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"V_MA_MANTENIMIENTOS", "MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"MA_CUENTAS", "CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"V_TA_Tareas", "TAREAS", "|Descripcion|IdTarea|"},
    {"V_TA_UnidadNegocio", "UnidadNegocio", "|Descripcion|Codigo|"},
    {"V_TA_DEPOSITO", "DEPOSITO", "|Descripcion|IdDeposito|"},
};

// The trimmed text in the code page, blank-padded or cut to the width.
QByteArray Campo(const QString& texto, int ancho) {
    QByteArray b = vq::ACp1252(texto.trimmed()).left(ancho);
    return b + QByteArray(ancho - b.size(), ' ');
}

}  // namespace

QByteArray RegistroMascara(const QString& Titulo, const QString& Tabla, const QString& Campos, const QString& Where) {
    return Campo(Titulo, 100) + Campo(Tabla, 100) + Campo(Campos, 500) + Campo(Where, 500) + QByteArray("\r\n");
}

namespace {

QString TextoCampo(const QByteArray& registro, int desde, int ancho) {
    QString t = vq::DeCp1252(registro.mid(desde, ancho));
    t.remove(QChar(0));
    t.remove(QChar(255));
    return t.trimmed();
}

}  // namespace

bool BuscarMascara(const QString& ruta, const QString& tabla, QConsultaMascara& mascara) {
    QFile f(vq::ResolverMayusculas(ruta));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString buscada = tabla.trimmed();
    while (!f.atEnd()) {
        // A short last record reads as if padded with zeros, as record access does.
        QByteArray r = f.read(kLargoRegistroMascara);
        r.append(QByteArray(kLargoRegistroMascara - r.size(), '\0'));
        if (TextoCampo(r, 100, 100).compare(buscada, Qt::CaseInsensitive) != 0) continue;
        mascara = {TextoCampo(r, 0, 100), TextoCampo(r, 100, 100), TextoCampo(r, 200, 500), TextoCampo(r, 700, 500)};
        return true;
    }
    return false;
}

QString ListaCamposMascara(const QString& Campos) {
    return Campos.split(QLatin1Char('|'), Qt::SkipEmptyParts).join(QLatin1Char(','));
}

QString RutaMascaraConsultas() {
    QString carpeta = vq::CarpetaDatos();
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return carpeta + QStringLiteral("consultas.vqx");
}

void CrearArchivoConsultas(const QString& ruta) {
    const QString local = vq::ResolverMayusculas(ruta);
    const bool nuevo = !QFileInfo::exists(local);
    QFile f(local);
    auto fallar = [&] {
        const QString motivo = f.errorString();
        f.close();
        if (nuevo && QFileInfo(local).isFile()) QFile::remove(local);  // no half-written file left to be trusted
        throw vq::VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta + QStringLiteral(" (") +
                                  motivo + QStringLiteral(")"));
    };
    if (!f.open(QIODevice::ReadWrite)) fallar();
    // After the last whole record, as record access would place them.
    if (!f.seek(f.size() / kLargoRegistroMascara * kLargoRegistroMascara)) fallar();
    QByteArray registros;
    for (const Mascara& m : kPorDefecto)
        registros += RegistroMascara(QString::fromLatin1(m.titulo), QString::fromLatin1(m.tabla),
                                     QString::fromLatin1(m.campos));
    if (f.write(registros) != registros.size() || !f.flush()) fallar();
    f.close();
}

bool PrepararMascaraConsultas(const QString& ruta) {
    if (QFileInfo(vq::ResolverMayusculas(ruta)).isFile()) return true;
    try {
        CrearArchivoConsultas(ruta);
        return true;
    } catch (const vq::VbError& e) {
        vq::AgregarRegistroError(vq::RutaRegistroTemporal(),
                                 vq::LineaRegistroError(QDateTime::currentDateTime(), QStringLiteral("CrearArchivoConsultas"),
                                                        vq::MensajeError(e.Number(), e.Description()), 0));
        return false;
    }
}

bool ExisteArchivo(const QString& ruta) {
    QString limpia = ruta;
    limpia.remove(QLatin1Char('"'));
    const QString local = vq::ResolverMayusculas(vq::RutaLocal(limpia));
    if (local.isEmpty() || QFileInfo(local).isDir()) return false;
    QFile f(local);
    const bool abierto = f.open(QIODevice::ReadOnly);
    f.close();
    return abierto;
}
