#pragma once
// The embedded database answering as the server: a small shop file with
// warehouse data, a statement and the server's answer (rows, error or a
// refusal naming the construct), and the fixture that checks one. Each
// kind of statement keeps its table in a test file of its own.
#include "BaseTemporal.h"
#include "common/ServidorFalso.h"
#include "platform/ado/Proveedores.h"
#include "platform/ado/Recordset.h"

namespace prueba::servidor {

using namespace vq;

inline const char* const kFixture = R"SQL(
CREATE TABLE ARTICULOS (
    IDARTICULO  VARCHAR(25) COLLATE NOCASE PRIMARY KEY,
    DESCRIPCION VARCHAR(60),
    STOCK       INTEGER,
    PRECIO      NUMERIC(18,4),
    ALTA        DATETIME
);
INSERT INTO ARTICULOS VALUES
    ('   0001', 'ÑANDÚ de peluche', 3, 10.25, '2026-01-21 10:30:00'),
    ('   0002', 'ábaco escolar', 0, NULL, '2026-01-21'),
    ('   0003', 'Tornillo 1/2''', 10, 0.5, '20260121'),
    ('   0004', 'Zócalo', NULL, 3, '2025-12-31 23:59:59'),
    ('   0005', 'nuez', 7, 1, NULL),
    ('   0006', NULL, 2, 2, '2026-12-31 08:00:00');
CREATE TABLE MOVS (
    ID           INTEGER PRIMARY KEY,
    IDARTICULO   VARCHAR(25) COLLATE NOCASE,
    NROLOTE      VARCHAR(25) COLLATE NOCASE,
    CANTIDAD     REAL,
    ORDENINGRESO INTEGER,
    IDDEPOSITO   VARCHAR(4)  COLLATE NOCASE,
    IDPOSICION   VARCHAR(25) COLLATE NOCASE,
    NUMERO       VARCHAR(8)
);
INSERT INTO MOVS VALUES
    (1, '   0001', 'L251215-21', 5, 1, '0001', 'A-01', '00000012'),
    (2, '   0001', '', -2, 2, '0001', NULL, '12'),
    (3, '   0002', NULL, 2.5, 3, '0002', 'B-02', 'x1'),
    (4, '   0003', 'l251215-21', 1.5, NULL, '0001', 'A-01', '7');
CREATE TABLE TA_USUARIOS (
    NOMBRE  VARCHAR(50) COLLATE NOCASE NOT NULL,
    SISTEMA VARCHAR(20) COLLATE NOCASE NOT NULL
);
INSERT INTO TA_USUARIOS VALUES ('Muñoz', 'vi000ve'), ('PEREZ', 'vi000ve'), ('José Ñúñez', 'DUNO');
)SQL";

// A statement and the server's answer: its rows (values joined by "|",
// dates as yyyy-MM-dd HH:mm:ss.zzz), or the native number of its error, or,
// for a refusal of the program, a text its message names.
struct Caso {
    const char* tsql;
    std::vector<const char*> filas;
    long nativo = 0;
    const char* rechazo = nullptr;
};

inline Caso Lee(const char* tsql, std::vector<const char*> filas) { return {tsql, std::move(filas)}; }
inline Caso ErrorServidor(const char* tsql, long nativo) { return {tsql, {}, nativo}; }
inline Caso Rechazo(const char* tsql, const char* motivo) { return {tsql, {}, err::kSyntax, motivo}; }

inline QString Valor(const Variant& v) {
    if (v.IsNull()) return QStringLiteral("NULL");
    if (v.Type() == VarType::Date) return v.ToDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return v.ToString();
}

inline std::vector<QString> Leer(Recordset& rs) {
    std::vector<QString> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fila;
        for (int i = 0; i < rs.Fields().Count(); ++i) fila << Valor(rs.Fields()[i].Value());
        r.push_back(fila.join(QLatin1Char('|')));
    }
    return r;
}

inline std::vector<QString> Textos(const std::vector<const char*>& v) {
    std::vector<QString> r;
    for (const char* x : v) r.push_back(QString::fromUtf8(x));
    return r;
}

class ComoServidor : public prueba::BaseTemporal {
protected:
    void SetUp() override {
        BaseTemporal::SetUp();
        Crear(Carpeta() + QStringLiteral("/TIENDA.sqlite"), kFixture);
        cn.Open(Cadena(QStringLiteral("TIENDA")));
    }

    void Comprobar(const Caso& c) {
        SCOPED_TRACE(c.tsql);
        Recordset rs;
        try {
            rs.Open(QString::fromUtf8(c.tsql), cn);
            EXPECT_EQ(Leer(rs), Textos(c.filas));
            EXPECT_EQ(c.nativo, 0) << "el servidor da un error";
        } catch (const VbError& e) {
            ComprobarError(c, e);
        }
    }

    // The server's error `c.nativo`; a refusal's words too, and, when
    // `porNombre`, that it is the embedded database's refusal.
    void ComprobarError(const Caso& c, const VbError& e, bool porNombre = true) {
        ASSERT_NE(c.nativo, 0) << e.what();
        ASSERT_EQ(cn.Errors().Count(), 1);
        EXPECT_EQ(cn.Errors()[0].NativeError(), c.nativo) << e.what();
        if (!c.rechazo) return;
        if (porNombre) {
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("No se puede traducir")) ||
                        e.Description().startsWith(QStringLiteral("La base de datos incorporada no admite")))
                << e.what();
        }
        EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.rechazo))) << e.what();
    }

    // A write batch inside a transaction undone after it: the server's error
    // (0: none), and the rows `lectura` reads then.
    void ComprobarEscritura(const char* tsql, long nativo, const char* lectura, const std::vector<const char*>& filas) {
        SCOPED_TRACE(tsql);
        cn.BeginTrans();
        try {
            cn.Execute(QString::fromUtf8(tsql));
            EXPECT_EQ(nativo, 0) << "el servidor da un error";
        } catch (const VbError& x) {
            EXPECT_NE(nativo, 0) << x.what();
            EXPECT_EQ(cn.Errors()[0].NativeError(), nativo) << x.what();
        }
        ComprobarLectura(lectura, filas);
        cn.RollbackTrans();
    }

    // The rows a read gives now.
    void ComprobarLectura(const char* lectura, const std::vector<const char*>& filas) {
        Recordset rs;
        rs.Open(QString::fromUtf8(lectura), cn);
        EXPECT_EQ(Leer(rs), Textos(filas));
    }

    Connection cn;
};

// The same statements through a server connection reach the server unchanged.
inline void LleganSinCambiosAlServidor(const std::vector<Caso>& casos) {
    ServidorFalso srv;
    RegistroFalso registro(srv);
    std::vector<QString> enviados;
    Connection cn;
    cn.Open("PROVIDER=SQLOLEDB;Server=SRV01;Database =TIENDA;UId=usr;Pwd=p;");
    for (const Caso& c : casos) {
        Recordset rs;
        rs.Open(QString::fromUtf8(c.tsql), cn);
        enviados.push_back(QString::fromUtf8(c.tsql));
    }
    EXPECT_EQ(srv.sentencias, enviados);
}

}  // namespace prueba::servidor
