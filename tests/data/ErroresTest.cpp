// TratamientoErrores: the box, its answer and the log line.
#include "EntornoDatos.h"

#include <QRegularExpression>

using namespace vq;

namespace {

class Errores : public PruebaDatos {};

TEST_F(Errores, ElNumeroCeroNoMuestraNadaNiEscribe) {
    DB_Dll db;
    EXPECT_EQ(db.TratamientoErrores(VbError(0, "nada")), 0);
    EXPECT_TRUE(op.Avisos().empty());
    EXPECT_FALSE(QFile::exists(base.Carpeta() + "/VQERR.LOG"));
}

TEST_F(Errores, CuadroYLineaDelRegistro) {
    DB_Dll db;
    op->ResponderMsgBox(mb::Retry);
    EXPECT_EQ(db.TratamientoErrores(VbError(3704, "  Objeto cerrado. ", "vq.Recordset"), std::nullopt, "CierraRecordset"),
              mb::Retry);
    EXPECT_EQ(op.Aviso(0).texto, "Ha ocurrido el Siguiente Error (3704) Objeto cerrado.");
    EXPECT_EQ(op.Aviso(0).estilo, 18);
    EXPECT_EQ(op.Aviso(0).titulo, "vq.Recordset - CierraRecordset Aviso al operador!!! - 5 ");
    const QByteArray linea = Registro();
    const QRegularExpression forma(
        "^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d Rutina: - CierraRecordset Mensaje Ha ocurrido el Siguiente Error "
        "\\(3704\\) Objeto cerrado\\. Respondi\\x{00F3} : Reintentar\r\n$");
    EXPECT_TRUE(forma.match(DeCp1252(linea)).hasMatch()) << linea.toStdString();
    EXPECT_TRUE(linea.contains("Respondi\xF3 : "));  // one byte, Windows-1252
    EXPECT_EQ(linea.mid(0, 10), QDateTime::currentDateTime().toString("MM-dd-yyyy").toLatin1());
}

TEST_F(Errores, SinRutinaYConOtrosBotones) {
    DB_Dll db;
    db.SetArchivoErrores(base.Carpeta() + "/otro.log");
    EXPECT_EQ(db.ArchivoErrores().ToString(), base.Carpeta() + "/otro.log");
    op->ResponderMsgBox(mb::Yes).ResponderMsgBox(mb::No).ResponderMsgBox(mb::OK);
    db.TratamientoErrores(VbError(5, "uno\r\ndos\nfin", "Fuente"), mb::YesNo);
    db.TratamientoErrores(VbError(5, "x", "Fuente"), mb::YesNo, "Rut");
    db.TratamientoErrores(VbError(5, "x", "Fuente"), mb::OKOnly);
    EXPECT_EQ(op.Aviso(0).titulo, "Fuente Aviso al operador!!! - 5 ");
    EXPECT_EQ(op.Aviso(0).estilo, 4);
    const QStringList lineas = DeCp1252(Registro(base.Carpeta() + "/otro.log")).split("\r\n");
    ASSERT_EQ(lineas.size(), 4);  // three lines and the empty rest after the last CR LF
    EXPECT_TRUE(lineas[0].endsWith(" Rutina:  Mensaje Ha ocurrido el Siguiente Error (5) uno dos fin Respondió : Sí"))
        << lineas[0].toStdString();
    EXPECT_TRUE(lineas[1].endsWith(" Rutina: - Rut Mensaje Ha ocurrido el Siguiente Error (5) x Respondió : No"));
    EXPECT_TRUE(lineas[2].endsWith(" Respondió : "));
    EXPECT_FALSE(QFile::exists(base.Carpeta() + "/VQERR.LOG"));
}

TEST_F(Errores, UnRegistroQueNoSePuedeEscribirNoImpideLaRespuesta) {
    DB_Dll db;
    db.gLogErr = base.Carpeta() + "/no/hay/carpeta.log";
    op->ResponderMsgBox(mb::Ignore);
    EXPECT_EQ(db.TratamientoErrores(VbError(94, "Uso no válido de Null")), mb::Ignore);
}

}  // namespace
