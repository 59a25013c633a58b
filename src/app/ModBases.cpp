#include "app/ModBases.h"

#include "app/ModGlobal.h"
#include "data/TextoSql.h"
#include "platform/tipos/CarpetaDatos.h"
#include "platform/ado/Connection.h"
#include "platform/suite/Carpetas.h"
#include "platform/suite/ClsSistema.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Cp1252.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringTokenizer>

using vq::Flujo;

namespace {

constexpr long kErrorArchivo = 75;  // path/file access error

vq::VbError ErrorArchivo(const QString& ruta) {
    return vq::VbError(kErrorArchivo, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta);
}

// One field as the suite's sequential reader gives it: blanks around
// dropped, and one pair of enclosing double quotes removed.
QString Campo(const QString& crudo) {
    QString c = crudo.trimmed();
    if (c.size() >= 2 && c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"'))) c = c.mid(1, c.size() - 2);
    return c;
}

RegistroBase LeerLinea(QStringView linea) {
    QString f[5];
    int n = 0;
    for (QStringView campo : QStringTokenizer(linea, u',')) {
        if (n == 5) break;
        f[n++] = campo.toString();
    }
    return {Campo(f[0]), Campo(f[1]), Campo(f[2]), Campo(f[3]), Campo(f[4])};
}

bool TerminaEnSalto(const QString& texto) {
    return texto.isEmpty() || texto.endsWith(QLatin1Char('\n')) || texto.endsWith(QLatin1Char('\r'));
}

// A Windows command-line argument between double quotes.
QString Citar(const QString& argumento) {
    QString a = argumento;
    return QLatin1Char('"') + a.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A new file readable and writable by its owner only: it holds logins and
// their encoded passwords.
void CrearPrivado(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw ErrorArchivo(ruta);
}

// The suite's Str of a number: a leading blank when it is not negative.
QString Str(long n) { return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n); }

}  // namespace

QString RutaBases() {
    return vq::ResolverMayusculas(vq::Util().NormalizarRuta(vq::CarpetaDatos()) + QStringLiteral("BASES.TXT"));
}

std::vector<RegistroBase> LeerBases(const QString& ruta) {
    std::vector<RegistroBase> lineas;
    if (!QFileInfo(vq::ResolverMayusculas(ruta)).isFile()) return lineas;
    if (const QString exceso = vq::MensajeArchivoExcesivo(ruta); !exceso.isEmpty())
        throw vq::VbError(kErrorArchivo, exceso);
    QString texto;
    if (!vq::LeerArchivoCp1252(ruta, texto)) throw ErrorArchivo(ruta);
    // CR LF, CR or LF end a line; one pass over views of the text.
    for (QStringView parte : QStringTokenizer(texto, u'\n'))
        for (QStringView linea : QStringTokenizer(parte, u'\r'))
            if (!linea.trimmed().isEmpty()) lineas.push_back(LeerLinea(linea));
    return lineas;
}

QStringList ClavesBases(const QString& ruta) {
    QStringList claves;
    for (const RegistroBase& r : LeerBases(ruta))
        if (!r.Nombre.isEmpty()) claves.append(r.Nombre);
    return claves;
}

bool DatosBase(const QString& ruta, const QString& Nombre, RegistroBase& encontrado) {
    const QString buscado = Nombre.trimmed();
    for (const RegistroBase& r : LeerBases(ruta)) {
        if (r.Nombre != buscado) continue;
        encontrado = r;
        encontrado.Clave = vq::Util().Desencriptar(r.Clave);
        return true;
    }
    return false;
}

bool BuscarBase(const QString& ruta, const QString& Nombre, RegistroBase& encontrado) {
    try {
        return DatosBase(ruta, Nombre, encontrado);
    } catch (const vq::VbError& e) {
        ProcesarError(e, QStringLiteral("DatosBase"));
        return false;
    }
}

QString ClaveConexion(const QString& base, const QString& servidor) {
    QString parte = servidor.trimmed().toUpper();
    const qsizetype dos = parte.indexOf(QLatin1Char(':'));
    if (dos >= 0) parte = parte.left(dos);
    return base.trimmed().toUpper() + QStringLiteral(" / ") + parte;
}

void AgregaBaseEnArchivo(const QString& ruta, const QString& Nombre, const QString& Base, const QString& Login,
                         const QString& Password, const QString& Servidor, const QString& ServidorExtra, bool Oracle,
                         const QString& Puerto) {
    QString sufijo;
    if (!ServidorExtra.isEmpty()) sufijo = QLatin1Char('/') + ServidorExtra + QLatin1Char(':') + Puerto;
    else if (!Puerto.isEmpty()) sufijo = QLatin1Char(':') + Puerto;
    const QString servidor = Servidor.trimmed() + (Oracle ? QStringLiteral("#") : QString()) + sufijo;

    QString previo;
    const bool existe = QFileInfo(vq::ResolverMayusculas(ruta)).isFile();
    if (existe && !vq::LeerArchivoCp1252(ruta, previo)) throw ErrorArchivo(ruta);
    if (!existe) CrearPrivado(ruta);
    const QString linea = QStringList{Nombre.trimmed(), Base.trimmed(), Login.trimmed(),
                                      vq::Util().Encriptar(Password).trimmed(), servidor}
                              .join(QLatin1Char(','));
    QString texto = (TerminaEnSalto(previo) ? QString() : QStringLiteral("\r\n")) + linea + QStringLiteral("\r\n");
    if (!vq::AgregarTextoCp1252(ruta, texto)) throw ErrorArchivo(ruta);
}

bool ExisteBaseDeDatos(const QString& Servidor, const QString& Base, const QString& Login, const QString& Password,
                       const QString& Proveedor) {
    using textosql::ValorCadena;
    const QString cadena = QStringLiteral("PROVIDER=") + Proveedor + QStringLiteral(";Server=") + ValorCadena(Servidor) +
                           QStringLiteral(";Database =") + ValorCadena(Base) + QStringLiteral(";UId=") +
                           ValorCadena(Login) + QStringLiteral(";Pwd=") + ValorCadena(Password) + QStringLiteral(";");
    try {
        vq::Connection prueba;
        prueba.Open(cadena);
        prueba.Close();
        return true;
    } catch (const vq::VbError&) {
        return false;
    }
}

namespace {

// A field the file cannot carry: its fields are separated by "," and its
// lines by line breaks, with no quoting.
bool CabeEnArchivo(const QString& campo) {
    return !campo.contains(QLatin1Char(',')) && !campo.contains(QLatin1Char('\r')) && !campo.contains(QLatin1Char('\n'));
}

void AvisarNoCabe() {
    vq::UI().MsgBox(QStringLiteral("No se puede registrar la conexion: la base de datos, el servidor y el usuario no "
                                   "pueden contener comas ni saltos de linea (el archivo BASES.TXT no puede "
                                   "guardarlos)."),
                    vq::mb::Exclamation, QStringLiteral("Atencion"));
}

void IniciarOdbc(const CajasRegistro& c) {
    const QString odbc =
        vq::ResolverMayusculas(vq::Util().NormalizarRuta(vq::CarpetaPrograma()) + QStringLiteral("ODBC.exe"));
    if (!QFileInfo(odbc).isFile()) return;
    const QString argumento = QStringLiteral("Server=") + c.Servidor + QStringLiteral(";DB=") + c.Base + QStringLiteral(";");
    vq::Sistema().EjecutarLinea(0, {}, Citar(odbc) + QLatin1Char(' ') + Citar(argumento), {}, {}, 6);
}

}  // namespace

bool RegistrarConexion(const QString& ruta, CajasRegistro& c, QString& puerto) {
    static constexpr vq::Marca kOdbc{"odbc"};
    QString clave, login, contrasena;  // the key, and the login and password that opened the connection
    auto manejar = [&](const vq::Fallo& f) -> Flujo {
        const long n = f.error.Number();
        if (n == vq::err::kClosedObject || n == 440 || n == 1056 || n == -2147023840L || n == 20480)
            return Flujo::Seguir();
        vq::UI().MsgBox(QStringLiteral("SQL Server start failed.  ") + QLatin1Char('\r') + QStringLiteral("SQL-DMO error:  ") +
                        Str(n) + QLatin1Char(' ') + f.error.Description());
        return f.Antes(kOdbc) ? Flujo::IrA(kOdbc) : Flujo::Seguir();
    };
    auto agregar = [&] { AgregaBaseEnArchivo(ruta, clave, c.Base, login, contrasena, c.Servidor); };
    const vq::FinRutina fin = vq::EjecutarPasos(manejar, {
        [&]() -> Flujo {
            clave = ClaveConexion(c.Base, c.Servidor);
            RegistroBase hallada;
            if (!BuscarBase(ruta, clave, hallada) || hallada.Servidor.trimmed().isEmpty()) return Flujo::Seguir();
            vq::UI().MsgBox(QStringLiteral("La conexion que intenta registrar ya existe "), vq::mb::Information,
                            QStringLiteral("Atencion"));
            return Flujo::Salir();
        },
        [&] {
            const int64_t numero = vq::Util().ANumero(c.Puerto) / 10000;
            puerto = QString::number(numero == 0 ? 1433 : numero);
        },
        [&] {
            c.Servidor = c.Servidor.trimmed();
            c.Usuario = c.Usuario.trimmed();
            c.Clave = c.Clave.trimmed();
            c.Base = c.Base.trimmed();
        },
        [&]() -> Flujo {
            if (CabeEnArchivo(c.Base) && CabeEnArchivo(c.Servidor)) return Flujo::Seguir();
            AvisarNoCabe();
            return Flujo::Salir();
        },
        // The database's own login first, then the typed user: the test never
        // asks, and the line keeps the login and password that opened.
        [&]() -> Flujo {
            if (!ExisteBaseDeDatos(c.Servidor, c.Base, c.Base, c.Base, QStringLiteral("SQLOLEDB"))) return Flujo::Seguir();
            login = contrasena = c.Base;
            agregar();
            return Flujo::IrA(kOdbc);
        },
        [&]() -> Flujo {
            if (!CabeEnArchivo(c.Usuario)) {
                AvisarNoCabe();
                return Flujo::Salir();
            }
            if (ExisteBaseDeDatos(c.Servidor, c.Base, c.Usuario, c.Clave, QStringLiteral("SQLOLEDB"))) {
                login = c.Usuario;
                contrasena = c.Clave;
                agregar();
                return Flujo::Seguir();
            }
            vq::UI().MsgBox(QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + c.Servidor +
                                QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"),
                            vq::mb::Information, QStringLiteral("AVISO AL OPERADOR"));
            return Flujo::Salir();
        },
        {kOdbc, [&] { IniciarOdbc(c); }},
    });
    return fin == vq::FinRutina::Completa;
}

bool EjecutarCmdRegDB(const QString& Comando, QString& Error) {
    QStringList partes = vq::DividirLineaComandos(Comando);
    QProcess proceso;
    if (!partes.isEmpty()) {
        const QString programa = partes.takeFirst();
        proceso.start(programa, partes);
    }
    if (!proceso.waitForStarted()) {
        Error = QStringLiteral("Error al ejecutar el comando");
        return false;
    }
    while (proceso.state() != QProcess::NotRunning)
        if (!proceso.waitForFinished(50)) vq::UI().DoEvents();
    return true;
}
