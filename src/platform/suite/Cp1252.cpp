#include "platform/suite/Cp1252.h"

#include "platform/suite/Carpetas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vq {

QByteArray ACp1252(const QString& texto) {
    QByteArray out;
    out.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) ++i;
        int b = ByteCp1252(c.unicode());
        out.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

QString DeCp1252(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* destino = out.data();
    for (char b : bytes) *destino++ = QChar(CaracterCp1252(static_cast<unsigned char>(b)));
    return out;
}

QString MensajeArchivoExcesivo(const QString& ruta) {
    const QFileInfo archivo(ResolverMayusculas(ruta));
    if (!archivo.isFile() || archivo.size() <= kLimiteArchivoTexto) return {};
    const auto mb = [](qint64 bytes) { return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024)); };
    return QStringLiteral("El archivo %1 mide %2 MB, demasiado para un archivo de configuración (el límite es %3 MB): "
                          "no se lo lee. Revise quién lo escribe o reemplácelo por una copia correcta.")
        .arg(QDir::toNativeSeparators(archivo.filePath()), mb(archivo.size()), mb(kLimiteArchivoTexto));
}

bool LeerArchivoCp1252(const QString& ruta, QString& texto) {
    QFile f(ResolverMayusculas(ruta));
    if (!f.open(QIODevice::ReadOnly)) return false;
    texto = DeCp1252(f.readAll());
    return f.error() == QFileDevice::NoError;
}

namespace {

bool Escribir(const QString& ruta, const QByteArray& bytes, QIODevice::OpenMode modo) {
    QFile f(ResolverMayusculas(ruta));
    if (!f.open(modo)) return false;
    bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

}  // namespace

bool EscribirArchivoCp1252(const QString& ruta, const QString& texto) {
    return Escribir(ruta, ACp1252(texto), QIODevice::WriteOnly | QIODevice::Truncate);
}

bool AgregarTextoCp1252(const QString& ruta, const QString& texto) {
    return Escribir(ruta, ACp1252(texto), QIODevice::WriteOnly | QIODevice::Append);
}

bool AgregarLineaCp1252(const QString& ruta, const QString& linea) {
    QString una = linea;
    una.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    una.replace(QLatin1Char('\r'), QLatin1Char(' '));
    una.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return Escribir(ruta, ACp1252(una) + "\r\n", QIODevice::WriteOnly | QIODevice::Append);
}

}  // namespace vq
