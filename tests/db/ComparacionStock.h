#pragma once
// The stock tables and views held to plain groupings of the movements
// (VistasPlanas.h), on one connection of the test's own.
#include "db/VistasPlanas.h"
#include "platform/ado/sqlite/ReglaTexto.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace comparacion_stock {

// One connection kept open: the plain views are temporary.
class Conexion {
public:
    explicit Conexion(const QString& archivo) {
        if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("no se abre la base");
    }
    ~Conexion() { sqlite3_close(db_); }
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    void Ejecutar(const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string texto = error ? error : "";
            sqlite3_free(error);
            throw std::runtime_error(texto + " en: " + sql.toStdString());
        }
    }
    // Every row as one text line of quoted values (so 3 and 3.0, NULL and '' differ).
    QStringList Filas(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " en: " + sql.toStdString());
        QStringList filas;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList fila;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            filas << fila.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
        return filas;
    }
    int64_t Entero(const QString& sql) {
        const QStringList f = Filas(sql);
        return f.isEmpty() ? 0 : f.first().toLongLong();
    }

private:
    sqlite3* db_ = nullptr;
};

struct Comparacion {
    const char* vista;
    const char* plana;
    QStringList columnas;
};

inline const std::vector<Comparacion>& Comparaciones() {
    static const std::vector<Comparacion> c = {
        {"ac_saldoslayout", "plano_saldos",
         {"iddeposito", "idposicion", "IDARTICULO", "NROLOTE", "idunidadarticulo", "saldoarticulo"}},
        {"Stk_Quirsen_Sin_Zudozed", "plano_pendientes",
         {"IdArticulo", "Descripcion", "NroLote", "idDeposito", "idPosicion", "idUnidadARTICULO", "Cantidad",
          "Cantidadneg", "CantidadATransferir", "Cantidades", "Posiciones", "id"}},
        {"Stk_Quirsen_Sin_zudozed_cpte", "plano_cpte",
         {"IdArticulo", "Descripcion", "NroLote", "idDeposito", "idPosicion", "idUnidadARTICULO", "Cantidad",
          "Cantidadneg", "CantidadATransferir", "Cantidades", "Posiciones", "id", "tc", "idcomprobante"}},
        {"VT_MA_ARTICULOS", "plano_articulos",
         {"IDARTICULO", "DESCRIPCION", "IDUNIDAD", "IDFAMILIA", "SUSPENDIDO", "PUNTOPEDIDO", "Stock"}},
        // The tables themselves, counts and sums the views do not show included.
        {"STK_SALDOS", "plano_tabla_saldos",
         {"IDDEPOSITO", "IDPOSICION", "IDARTICULO", "NROLOTE", "IDUNIDAD", "ROUND(SALDO, 4)", "FILAS"}},
        {"STK_PENDIENTES", "plano_tabla_pendientes",
         {"IDDEPOSITO", "IDARTICULO", "NROLOTE", "IDUNIDAD", "ROUND(SUMA, 4)", "ROUND(COLOCADO, 4)",
          "ROUND(SALIDAS, 4)", "FILAS", "PRIMERA"}},
        {"STK_PENDIENTES_CPTE", "plano_tabla_cpte",
         {"TC", "CPTE", "IDDEPOSITO", "IDARTICULO", "NROLOTE", "IDUNIDAD", "ROUND(SALIDAS, 4)", "ROUND(CREDITO, 4)",
          "PRIMERA"}},
        {"STK_ARTICULOS", "plano_tabla_articulos", {"IDARTICULO", "ROUND(STOCK, 4)", "FILAS"}},
    };
    return c;
}

// A group shows the spelling of one of its rows: texts compare by their fold.
inline QString Consulta(const Comparacion& c, const char* origen) {
    QStringList citadas;
    for (const QString& col : c.columnas)
        citadas << "quote(CASE WHEN typeof(" + col + ") = 'text' THEN " + vq::sqlite::PliegueSql(col) + " ELSE " + col +
                       " END)";
    QStringList orden;
    for (int i = 1; i <= c.columnas.size(); ++i) orden << QString::number(i);
    return "SELECT " + citadas.join(',') + " FROM " + origen + " ORDER BY " + orden.join(',');
}

// Compares every view and table with its plain aggregation; the first
// difference of each is reported.
inline void CompararVistas(Conexion& cn, const std::string& momento) {
    for (const Comparacion& c : Comparaciones()) {
        const QStringList mantenida = cn.Filas(Consulta(c, c.vista));
        const QStringList plana = cn.Filas(Consulta(c, c.plana));
        if (mantenida == plana) continue;
        QString detalle;
        for (qsizetype i = 0; i < std::max(mantenida.size(), plana.size()); ++i) {
            const QString a = i < mantenida.size() ? mantenida[i] : "(nada)";
            const QString b = i < plana.size() ? plana[i] : "(nada)";
            if (a != b) {
                detalle = "fila " + QString::number(i) + "\n  vista: " + a + "\n  plana: " + b;
                break;
            }
        }
        ADD_FAILURE() << c.vista << " difiere " << momento << " (" << mantenida.size() << " filas, plana "
                      << plana.size() << ")\n"
                      << detalle.toStdString();
    }
}

}  // namespace comparacion_stock
