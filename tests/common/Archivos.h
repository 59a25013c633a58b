#pragma once
// Whole files as bytes, for tests that check what was (or was not) written.
#include "common/BaseDemo.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// The file's bytes; empty when it cannot be read.
inline QByteArray Bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file's contents.
inline void Escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Overwrites the start of a page (its b-tree header and cell pointers) with
// garbage, as a bad sector or a torn copy would.
inline void DanarPagina(const QString& ruta, long pagina) {
    const long tamano = BaseDemo::Consultar(ruta, "PRAGMA page_size")[0][0].toLong();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(static_cast<qint64>(pagina - 1) * tamano));
    f.write(QByteArray(64, '\xA5'));
}

// A page in the middle of an object's pages of the given kind.
inline long PaginaDe(const QString& ruta, const QString& objeto, const QString& tipo = "leaf") {
    const auto filas = BaseDemo::Consultar(
        ruta, QString("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = '%2' ORDER BY pageno").arg(objeto, tipo));
    EXPECT_FALSE(filas.empty()) << objeto.toStdString();
    return filas.empty() ? 0 : filas[filas.size() / 2][0].toLong();
}
