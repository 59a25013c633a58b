// Which engine a connection string's destination is on: decided by its
// provider alone, whatever else the text holds, and the same as the engine
// the connection opens.
#include "platform/ado/Proveedores.h"
#include "platform/ado/Error.h"
#include "platform/tipos/VbError.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(MotorDeDestino, TheProviderDecidesWhateverElseTheTextNames) {
    const struct {
        const char* cadena;
        Motor motor;
    } casos[] = {
        {"Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=EMP;Password=x;", Motor::Oracle},
        {"provider=oraoledb.oracle;data source=orcl", Motor::Oracle},
        {"Data Source=ORCL;User Id=EMP;Password=x;PROVIDER = OraOLEDB.Oracle.1 ;", Motor::Oracle},
        {"Provider=MSDAORA.1;Data Source=ORCL", Motor::Oracle},
        {"PROVIDER=SQLOLEDB;Server=SRV01:1433;Database =ORACLE_HIST;UId=oracle;Pwd=Oracle1;", Motor::SqlServer},
        {"Provider=SQLNCLI11;Data Source=srv\\inst;Initial Catalog=EMPRESA", Motor::SqlServer},
        {"Provider=MSOLEDBSQL;Server=;Data Source=srv;Database=EMPRESA", Motor::SqlServer},
        {"PROVIDER=SQLOLEDB;Server=(sqlite);Database =DEMO;UId=DEMO;Pwd=DEMO;", Motor::Sqlite},
        {"Provider=sqloledb;Data Source= (SQLite) ;Database=Oracle", Motor::Sqlite},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/no/esta/oracle.mdb", Motor::Sqlite},
        {"DSN=DepositoOracle;UID=EMP;PWD=x", kMotorPorDefecto},
        {"Provider=MSDASQL;DSN=Deposito;Description=Oracle", kMotorPorDefecto},
        {"Driver={Oracle in OraClient12Home1};Dbq=ORCL;Uid=EMP", kMotorPorDefecto},
        {"", kMotorPorDefecto},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(MotorDeDestino(c.cadena), c.motor) << c.cadena;
        // Whatever the open accepts, it opens on the engine decided here.
        try {
            EXPECT_EQ(ElegirDestino(c.cadena).motor, c.motor) << c.cadena;
        } catch (const VbError&) {  // no provider it knows
        } catch (const FalloProveedor&) {  // a Jet file that is not there
        }
    }
}

}  // namespace
