#pragma once
// Test environment of the paged grid: an embedded database in a temporary
// data folder with the table PRUEBA_GRILLA of n rows (made by a recursive
// CTE) and its view V_PRUEBA_GRILLA, the scripted operator, and helpers to
// read what the grid shows.
#include "Impresion.h"
#include "TablaPrueba.h"
#include "common/BaseDemo.h"
#include "common/EstadoSesion.h"
#include "common/OperadorPrueba.h"
#include "grid/DiRaRiruUDB.h"
#include "platform/ui/FlexGrid.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class BaseGrilla : public ::testing::Test {
protected:
    explicit BaseGrilla(int filas = 10000, BaseDemo::Contenido contenido = BaseDemo::Contenido::SoloEsquema)
        : base(contenido), filas_(filas) {}

    void SetUp() override {
        previo_ = qgetenv("VI000VE_DATA");
        base.UsarComoCarpetaDatos();
        ReiniciarSesion();
        gUsuarioLogeado = "DEMO";
        if (filas_ > 0) base.Ejecutar(TablaPrueba(filas_));
    }
    void TearDown() override {
        grilla.reset();
        ReiniciarSesion();
        qputenv("VI000VE_DATA", previo_);
    }

    static QString Cadena() { return kCadenaDemo; }

    // A grid over the statement, loaded.
    DiRaRiruUDB& Cargar(const QString& sql, long pageSize = 4000) {
        grilla = std::make_unique<DiRaRiruUDB>();
        grilla->resize(900, 600);
        grilla->pConnString = Cadena();
        grilla->SetSql(sql);
        grilla->SetPageSize(pageSize);
        grilla->PaginaCargada = [this](int32_t& p) { cargadas.push_back(p); };
        grilla->LoadDiRARiru();
        return *grilla;
    }

    vq::FlexGrid& G() { return *grilla->MsFlexGrid; }

    int Columna(const QString& encabezado) {
        for (int c = 0; c < G().Cols(); ++c)
            if (G().TextMatrix(0, c).compare(encabezado, Qt::CaseInsensitive) == 0) return c;
        ADD_FAILURE() << "sin columna " << encabezado.toStdString();
        return 0;
    }

    // The texts of a column on the page shown.
    QStringList Valores(const QString& encabezado) {
        const int c = Columna(encabezado);
        QStringList v;
        for (int r = 1; r < G().Rows(); ++r) v << G().TextMatrix(r, c);
        return v;
    }

    BaseDemo base;
    OperadorPrueba op;
    std::unique_ptr<DiRaRiruUDB> grilla;
    std::vector<int32_t> cargadas;  // PaginaCargada's page numbers

private:
    int filas_;
    QByteArray previo_;
};
