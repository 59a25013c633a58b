// Numbers by their type, as the server keeps them: DECIMAL and MONEY exact,
// int and bigint within their range, numbers written as text in the
// server's formats, CASE and COALESCE typed by precedence, binary literals
// as bytes. Each row is a statement and the server's answer.
#include "ComoServidor.h"

#include <random>

using namespace vq;
using namespace prueba::servidor;

namespace {

const char* const kSaldos = R"SQL(
CREATE TABLE SALDOS (
    ID         INT PRIMARY KEY,
    IDPOSICION VARCHAR(10),
    CANTIDAD   DECIMAL(18,4),
    IMPORTE    MONEY,
    UNIDADES   INT
);
INSERT INTO SALDOS VALUES (1, 'A-01', 0.1, 1234.5, 2000000000), (2, 'A-01', 0.1, NULL, 2000000000),
    (3, 'A-01', 0.1, NULL, 1), (4, 'A-01', 0.1, NULL, 1), (5, 'A-01', 0.1, NULL, 1),
    (6, 'A-01', 0.1, NULL, 1), (7, 'A-01', 0.1, NULL, 1), (8, 'A-01', 0.1, NULL, 1),
    (9, 'A-01', 0.1, NULL, 1), (10, 'A-01', 0.1, NULL, 1),
    (11, 'B-02', 0.1, 922337203685477.5807, 1), (12, 'B-02', 0.2, -922337203685477.5808, 1),
    (13, 'B-02', -0.3, 0.07, 1), (14, 'Ñ''03 ', 2.675, 0.005, NULL)
)SQL";

class TiposNumericos : public ComoServidor {
protected:
    void SetUp() override {
        ComoServidor::SetUp();
        cn.Execute(QString::fromUtf8(kSaldos));
    }
};

// DECIMAL, NUMERIC and MONEY: sums, averages and conversions exact.
const std::vector<Caso>& Decimales() {
    static const std::vector<Caso> c = {
        Lee("SELECT CASE WHEN SUM(CANTIDAD) = 1 THEN 'igual' ELSE 'distinto' END FROM SALDOS WHERE IDPOSICION = 'A-01'",
            {"igual"}),
        Lee("SELECT IDPOSICION, SUM(CANTIDAD) FROM SALDOS GROUP BY IDPOSICION HAVING SUM(CANTIDAD) > 0 ORDER BY 1",
            {"A-01|1", "Ñ'03 |2.675"}),
        Lee("SELECT SUM(CANTIDAD), AVG(CANTIDAD), COUNT(*) FROM SALDOS WHERE IDPOSICION = 'B-02'", {"0|0|3"}),
        Lee("SELECT AVG(CANTIDAD) FROM SALDOS WHERE ID IN (1, 11, 12)", {"0.133333"}),
        Lee("SELECT CASE WHEN CANTIDAD + 0.2 = 0.3 THEN 'igual' ELSE 'distinto' END, CANTIDAD * 3 - 0.3, "
            "IMPORTE - 1234.4 FROM SALDOS WHERE ID = 1",
            {"igual|0|0.1"}),
        Lee("SELECT CAST(99999999999999.99 AS DECIMAL(18,2)), CAST(-9999999999999999.99 AS DECIMAL(18,2)), "
            "CONVERT(NUMERIC(20,4), 1234567890123456.5)",
            {"99999999999999.99|-9999999999999999.99|1234567890123456.5000"}),
        ErrorServidor("SELECT CAST(99999999999999999.99 AS DECIMAL(18,2))", 8115),
        // Arithmetic a double cannot keep to the cent is refused by name.
        Rechazo("SELECT IMPORTE * 10 FROM SALDOS WHERE ID = 11", "más de 15 cifras"),
        Rechazo("SELECT CANTIDAD + 999999999999.5 FROM SALDOS WHERE ID = 1", "más de 15 cifras"),
        Lee("SELECT CANTIDAD + 99999999999.5 FROM SALDOS WHERE ID = 1", {"99999999999.6"}),
        ErrorServidor("SELECT CAST(CANTIDAD * 1000 AS DECIMAL(4,1)) FROM SALDOS WHERE ID = 14", 8115),
        Lee("SELECT CAST(2.675 AS DECIMAL(5,2)), CAST(CANTIDAD AS DECIMAL(5,2)) FROM SALDOS WHERE ID = 14", {"2.68|2.68"}),
        // The limits of money read back as they are, sign and all.
        Lee("SELECT IMPORTE FROM SALDOS WHERE ID IN (11, 12) ORDER BY ID", {"922337203685477.5807", "-922337203685477.5808"}),
        Lee("SELECT CAST(922337203685477.5807 AS MONEY), CAST(-922337203685477.5808 AS MONEY)",
            {"922337203685477.5807|-922337203685477.5808"}),
        ErrorServidor("SELECT CAST(922337203685477.5808 AS MONEY)", 8115),
        Lee("SELECT SUM(IMPORTE), AVG(IMPORTE) FROM SALDOS WHERE ID IN (1, 13, 14)", {"1234.575|411.525"}),
    };
    return c;
}

TEST_F(TiposNumericos, LosDecimalesSonExactos) {
    for (const Caso& c : Decimales()) Comprobar(c);
}

// int and bigint keep their range: past it, 8115 (never a wider number or a double).
const std::vector<Caso>& Enteros() {
    static const std::vector<Caso> c = {
        ErrorServidor("SELECT 2147483647 + 1", 8115),
        ErrorServidor("SELECT 100000 * 100000", 8115),
        ErrorServidor("SELECT -2147483647 - 2", 8115),
        ErrorServidor("SELECT SUM(UNIDADES) FROM SALDOS", 8115),
        ErrorServidor("SELECT UNIDADES * 2 FROM SALDOS WHERE ID = 1", 8115),
        ErrorServidor("SELECT ID FROM SALDOS WHERE (UNIDADES + UNIDADES) / 2 > 0", 8115),
        ErrorServidor("SELECT CAST(9223372036854775807 AS BIGINT) + 1", 8115),
        ErrorServidor("SELECT CAST(3037000500 AS BIGINT) * CAST(3037000500 AS BIGINT)", 8115),
        Lee("SELECT 2147483647 + 1.0, 2147483648 + 1, CAST(2147483647 AS BIGINT) + 1, SUM(UNIDADES) - SUM(UNIDADES) "
            "FROM SALDOS WHERE ID = 3",
            {"2147483648|2147483649|2147483648|0"}),
        Lee("SELECT SUM(UNIDADES), COUNT(*) * 2 FROM SALDOS WHERE ID > 2", {"11|24"}),
    };
    return c;
}

TEST_F(TiposNumericos, LosEnterosConservanSuRango) {
    for (const Caso& c : Enteros()) Comprobar(c);
}

// CASE, COALESCE and ISNULL convert their values to the type that wins.
const std::vector<Caso>& Precedencias() {
    static const std::vector<Caso> c = {
        ErrorServidor("SELECT COALESCE(NULL, 'a', 1)", 245),
        ErrorServidor("SELECT CASE WHEN ID > 0 THEN 'a' ELSE 1 END FROM SALDOS", 245),
        ErrorServidor("SELECT COALESCE(NULL, NULL)", 4127),
        ErrorServidor("SELECT COALESCE(IDPOSICION, 0.5) FROM SALDOS", 8114),
        Lee("SELECT CASE WHEN ID > 99 THEN 'a' ELSE 1 END, COALESCE(NULL, '12', 1) + 1, COALESCE(NULL, 'a', 'b') "
            "FROM SALDOS WHERE ID = 1",
            {"1|13|a"}),
        Lee("SELECT ISNULL(CAST(NULL AS CHAR(3)), 'abcdef') + '|', ISNULL(CAST(NULL AS VARCHAR(2)), 'abcdef'), "
            "ISNULL(IDPOSICION, 'x') FROM SALDOS WHERE ID = 14",
            {"abc||ab|Ñ'03 "}),
        ErrorServidor("SELECT ISNULL(UNIDADES, 'nada') FROM SALDOS WHERE ID = 14", 245),
    };
    return c;
}

TEST_F(TiposNumericos, CaseYCoalesceConviertenAlTipoQueGana) {
    for (const Caso& c : Precedencias()) Comprobar(c);
}

// Numbers made text in the server's formats; binary literals as bytes.
const std::vector<Caso>& Formatos() {
    static const std::vector<Caso> c = {
        Lee("SELECT CAST(IMPORTE AS VARCHAR(20)), CAST(CAST(7 AS DECIMAL(5,3)) AS VARCHAR(10)), "
            "CONVERT(VARCHAR(20), CANTIDAD) + '|', CAST(1.50 AS CHAR(6)) + '|' FROM SALDOS WHERE ID = 1",
            {"1234.50|7.000|0.1000||1.50  |"}),
        Lee("SELECT CAST(CAST(123.456789 AS FLOAT) AS VARCHAR(20)), CAST(CAST(1234567 AS FLOAT) AS VARCHAR(20)), "
            "CAST(0.00001E0 AS VARCHAR), CAST(2.5E0 AS VARCHAR), CONVERT(VARCHAR, CONVERT(REAL, -0.1234567))",
            {"123.457|1.23457e+006|1e-005|2.5|-0.123457"}),
        Lee("SELECT CAST(123456 AS VARCHAR(3)), CAST(UNIDADES AS CHAR(5)), CAST(-12 AS VARCHAR(3)) FROM SALDOS WHERE ID = 1",
            {"*|*    |-12"}),
        ErrorServidor("SELECT CAST(CAST(123.45 AS DECIMAL(5,2)) AS VARCHAR(3))", 8115),
        ErrorServidor("SELECT CAST(123456 AS NVARCHAR(3))", 8115),
        Lee("SELECT CONVERT(VARCHAR(10), '2026-01-21', 103), CONVERT(VARCHAR(10), IDPOSICION, 103) FROM SALDOS "
            "WHERE ID = 1",
            {"2026-01-21|A-01"}),
        Lee("SELECT SUBSTRING(0x414243, 1, 2), 0x41 + 1", {"AB|66"}),
    };
    return c;
}

TEST_F(TiposNumericos, LosNumerosSeEscribenComoElServidor) {
    for (const Caso& c : Formatos()) Comprobar(c);
}

// Generated decimal rows: the sum is the sum of their whole numbers of
// ten-thousandths, whatever their order.
TEST_F(TiposNumericos, LaSumaDecimalEsLaDeSusEnterosEscalados) {
    std::mt19937 azar(41);
    std::uniform_int_distribution<long long> valor(-99999999, 99999999);
    for (int ronda = 0; ronda < 5; ++ronda) {
        cn.Execute(QStringLiteral("DELETE FROM SALDOS"));
        long long esperada = 0;
        QStringList filas;
        for (int i = 0; i < 200; ++i) {
            const long long v = valor(azar);
            esperada += v;
            filas << QStringLiteral("(%1, 'G', %2%3.%4, NULL, 1)")
                         .arg(i)
                         .arg(v < 0 ? QStringLiteral("-") : QString())
                         .arg(std::llabs(v) / 10000)
                         .arg(std::llabs(v) % 10000, 4, 10, QLatin1Char('0'));
        }
        cn.Execute(QStringLiteral("INSERT INTO SALDOS VALUES ") + filas.join(QLatin1Char(',')));
        const QString texto = QString::number(esperada / 10000.0, 'f', 4);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT CASE WHEN SUM(CANTIDAD) = %1 THEN 1 ELSE 0 END, SUM(CANTIDAD) FROM SALDOS").arg(texto),
                cn);
        EXPECT_EQ(rs.Fields()[0].Value().ToString(), QStringLiteral("1")) << texto.toStdString();
        EXPECT_EQ(rs.Fields()[1].Value().ToDouble(), texto.toDouble());
    }
}

}  // namespace
