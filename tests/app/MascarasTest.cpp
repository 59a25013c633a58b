// The query-mask file and the file test.
#include "EntornoApp.h"

#include <QDir>
#include <unistd.h>

namespace {

// Each test gets its own data folder, through VI000VE_DATA, and its own TEMP, where the error log
// VQERR.LOG is written. Members are built in the order they are declared, so dir and temporal must
// stay above the VariableEntorno members that read their paths.
class MascarasTest : public ::testing::Test {
protected:
    // An unreadable or missing file reads as an empty array, so "no file" and "empty file" look
    // the same to the comparisons.
    QByteArray Leer(const QString& ruta) const {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QTemporaryDir temporal;
    VariableEntorno datos{"VI000VE_DATA", dir.path()};
    VariableEntorno temp{"TEMP", temporal.path()};
};

// One record as the look-up lists read it: text padded to the field widths.
QByteArray Registro(const char* titulo, const char* tabla, const char* campos) {
    // The expected record is title 100, table 100, fields 500, a 500-blank field and CR LF, which
    // is 1202 bytes. leftJustified does not cut longer text, so this helper only matches inputs
    // that fit their widths.
    auto campo = [](const char* t, int ancho) { return QByteArray(t).leftJustified(ancho, ' '); };
    return campo(titulo, 100) + campo(tabla, 100) + campo(campos, 500) + QByteArray(500, ' ') + "\r\n";
}

TEST_F(MascarasTest, AFreshInstallationGetsTheElevenDefaults) {
    const QString ruta = RutaMascaraConsultas();
    EXPECT_EQ(ruta, dir.filePath("consultas.vqx"));
    ASSERT_TRUE(PrepararMascaraConsultas(ruta));
    const QByteArray esperado =
        Registro("ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|") +
        Registro("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|") +
        Registro("PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|") +
        Registro("CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|") +
        Registro("VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|") +
        Registro("TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|") +
        Registro("MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|") +
        Registro("CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|") +
        Registro("TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|") +
        Registro("UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|") +
        Registro("DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|");
    const QByteArray archivo = Leer(ruta);
    // 11 default records of 1202 bytes each make 13222 bytes.
    EXPECT_EQ(archivo.size(), 13222);
    EXPECT_EQ(archivo, esperado);
}

TEST_F(MascarasTest, TheLookUpListsFindARecordByTable) {
    const QString ruta = RutaMascaraConsultas();
    ASSERT_TRUE(PrepararMascaraConsultas(ruta));
    QConsultaMascara m;
    // The table is looked up with the blanks trimmed and without regard to letter case. A shorter
    // name such as "V_TA_TAREA" does not match, and a missing file finds nothing.
    ASSERT_TRUE(BuscarMascara(ruta, "  v_ta_tareas ", m));
    EXPECT_EQ(m.Titulo, "TAREAS");
    EXPECT_EQ(m.Tabla, "V_TA_Tareas");
    EXPECT_EQ(m.Campos, "|Descripcion|IdTarea|");
    EXPECT_EQ(m.Where, "");
    // The outer bars go and the inner ones become commas.
    EXPECT_EQ(ListaCamposMascara(m.Campos), "Descripcion,IdTarea");
    EXPECT_FALSE(BuscarMascara(ruta, "V_TA_TAREA", m));
    EXPECT_FALSE(BuscarMascara(dir.filePath("falta.vqx"), "V_TA_Tareas", m));
}

TEST_F(MascarasTest, AnExistingFileIsNeverRewritten) {
    // An empty file counts as existing just as a file with content does. Each pass deletes its
    // file so the next one starts from an empty folder.
    for (const QByteArray& contenido : {QByteArray(), QByteArray("propio\r\n")}) {
        const QString ruta = dir.filePath("CONSULTAS.VQX");  // names match without regard to case
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        EXPECT_TRUE(PrepararMascaraConsultas(RutaMascaraConsultas()));
        EXPECT_EQ(Leer(ruta), contenido);
        // The file found under another letter case is used, and no second, lower-case file appears
        // beside it.
        EXPECT_FALSE(QFile::exists(dir.filePath("consultas.vqx")));
        QFile::remove(ruta);
    }
}

// The file holds one whole record of 1202 bytes plus 5 stray bytes. The stray tail is dropped and
// the 11 defaults follow, giving 12 records, with ARTICULOS starting at byte 1202.
TEST_F(MascarasTest, ACreatedFileGoesAfterTheLastWholeRecord) {
    const QString ruta = dir.filePath("parcial.vqx");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(RegistroMascara("PROPIA", "T", "|A|") + QByteArray("resto"));
    f.close();
    CrearArchivoConsultas(ruta);
    const QByteArray archivo = Leer(ruta);
    EXPECT_EQ(archivo.size(), 12 * kLargoRegistroMascara);
    EXPECT_TRUE(archivo.startsWith(Registro("PROPIA", "T", "|A|")));
    EXPECT_EQ(archivo.mid(kLargoRegistroMascara, 10), "ARTICULOS ");
}

TEST_F(MascarasTest, RecordFieldsAreCutAndInTheCodePage) {
    // The 124-character title is cut to 100 characters. The table " T " is trimmed to "T". Ñ and ñ
    // become the single Windows-1252 bytes D1 and F1, and the fourth field starts at byte 700.
    const QByteArray r = RegistroMascara("Año " + QString(120, 'x'), " T ", "|Ñ|", "W");
    ASSERT_EQ(r.size(), kLargoRegistroMascara);
    EXPECT_EQ(r.left(4), "A\xF1o ");
    EXPECT_EQ(r.mid(100, 2), "T ");
    EXPECT_EQ(r.mid(200, 4), "|\xD1| ");
    EXPECT_EQ(r.mid(700, 2), "W ");
    EXPECT_EQ(r.right(2), "\r\n");
}

// A folder sitting at the file's path makes preparation fail with error 75, logged as one CR LF
// line in the VQERR.LOG under TEMP.
TEST_F(MascarasTest, AFolderOfThatNameIsNotTheFileAndIsLogged) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("consultas.vqx"));
    EXPECT_FALSE(PrepararMascaraConsultas(RutaMascaraConsultas()));
    QFile log(temporal.filePath("VQERR.LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray linea = log.readAll();
    EXPECT_TRUE(linea.contains(" Rutina: - CrearArchivoConsultas Mensaje Ha ocurrido el Siguiente Error (75)"));
    EXPECT_TRUE(linea.endsWith("\r\n"));
}

TEST_F(MascarasTest, AFolderThatCannotBeWrittenLeavesNoHalfFile) {
    // Permission bits do not stop root, so the write would succeed and the test could not fail.
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    // Owner read and execute only, so no file can be created. Write access is restored before the
    // existence check so the temporary folder can still be removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(PrepararMascaraConsultas(RutaMascaraConsultas()));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(QFile::exists(RutaMascaraConsultas()));
}

TEST_F(MascarasTest, ExisteArchivo) {
    const QString archivo = dir.filePath("Datos.txt");
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(ExisteArchivo(archivo));
    // Surrounding quotes are stripped, the name matches without regard to case, and a folder, a
    // missing name, an empty name and a file the owner cannot read all count as absent.
    EXPECT_TRUE(ExisteArchivo("\"" + archivo + "\""));
    EXPECT_TRUE(ExisteArchivo(dir.filePath("DATOS.TXT")));
    EXPECT_FALSE(ExisteArchivo(dir.path()));
    EXPECT_FALSE(ExisteArchivo(dir.filePath("falta.txt")));
    EXPECT_FALSE(ExisteArchivo(""));
    if (geteuid() != 0) {
        QFile::setPermissions(archivo, QFileDevice::WriteOwner);
        EXPECT_FALSE(ExisteArchivo(archivo));
    }
}

}  // namespace
