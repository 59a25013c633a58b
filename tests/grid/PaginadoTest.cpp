// Page arithmetic: the page list, the label, the typed page size and the
// arrow keys that turn the page.
#include "Impresion.h"
#include "grid/Paginado.h"
#include "platform/ui/Teclas.h"

#include <gtest/gtest.h>

TEST(CantidadPaginas, ComesFromTheCount) {
    struct {
        int64_t total, tamano;
        int32_t paginas;
    } const casos[] = {
        {0, 50, 0},        {100, 50, 2},      {101, 50, 3},   {1, 4000, 1},  {4000, 4000, 1},  {4001, 4000, 2},
        {10, 0, 1},        {99999, 5, 20000}, {3276800, 100, 32768},  // more pages than a 16-bit counter holds
        {INT64_C(1) << 40, 1, INT32_MAX},
    };
    for (const auto& c : casos) EXPECT_EQ(CantidadPaginas(c.total, c.tamano), c.paginas) << c.total << "/" << c.tamano;
}

TEST(TextoPagina, HasEightBlanksAroundTheWord) {
    EXPECT_EQ(TextoPagina(1, 2), QString::fromUtf8("        Página        1 de 2"));
    EXPECT_EQ(TextoPagina(40000, 65536), QString::fromUtf8("        Página        40000 de 65536"));
}

TEST(LeerTamanoPagina, KeepsTheSizeBetweenOneAndTwoThousand) {
    const QString menor = QString::fromUtf8("El tamaño de la página en registos no puede ser menor a 1 por página.");
    const QString mayor = QString::fromUtf8("El tamaño de la página en registros no puede superar los 2000 por página.");
    struct {
        const char* texto;
        int32_t tamano;
        bool menor, mayor;
    } const casos[] = {
        {"0", 1, true, false},     {"", 1, true, false},        {"1", 1, false, false},
        {"2000", 2000, false, false}, {"2001", 2000, false, true}, {"99999999999999999999", 2000, false, true},
        {"35", 35, false, false},  {"12abc", 12, false, false},
    };
    for (const auto& c : casos) {
        const TamanoTecleado t = LeerTamanoPagina(QString::fromUtf8(c.texto));
        EXPECT_EQ(t.tamano, c.tamano) << c.texto;
        EXPECT_EQ(t.aviso, c.menor ? menor : c.mayor ? mayor : QString()) << c.texto;
    }
}

TEST(TeclasPaginado, TheSecondArrowPressAtTheEdgeTurnsThePage) {
    using A = TeclasPaginado::Accion;
    struct Pulsacion {
        int tecla, fila;
        A accion;
    };
    const int filas = 11;  // rows 1..10 under the header
    const std::vector<std::vector<Pulsacion>> secuencias = {
        {{vq::vbKeyDown, 10, A::Nada}, {vq::vbKeyDown, 10, A::Siguiente}, {vq::vbKeyDown, 10, A::Nada}},
        {{vq::vbKeyDown, 10, A::Nada}, {vq::vbKeyUp, 10, A::Nada}, {vq::vbKeyDown, 10, A::Nada}},
        {{vq::vbKeyDown, 10, A::Nada}, {vq::vbKeyDown, 4, A::Nada}, {vq::vbKeyDown, 10, A::Siguiente}},
        {{vq::vbKeyUp, 1, A::Nada}, {vq::vbKeyUp, 1, A::Anterior}},
        {{vq::vbKeyUp, 1, A::Nada}, {vq::vbKeyDown, 3, A::Nada}, {vq::vbKeyUp, 1, A::Nada}},
        {{vq::vbKeyPageDown, 3, A::Siguiente}, {vq::vbKeyPageUp, 3, A::Anterior}, {0, 10, A::Nada}},
    };
    for (size_t s = 0; s < secuencias.size(); ++s) {
        TeclasPaginado t;
        for (const Pulsacion& p : secuencias[s]) EXPECT_EQ(t.Tecla(p.tecla, p.fila, filas), p.accion) << "secuencia " << s;
    }
}

TEST(TextoMarcado, MarksOneEntryAndUnmarksTheOther) {
    EXPECT_EQ(TextoMarcado(QString::fromUtf8("  Buscar en Página Actual")), QString::fromUtf8("» Buscar en Página Actual"));
    EXPECT_EQ(TextoMarcado(QString::fromUtf8("» Buscar en Página Actual")), QString::fromUtf8("» Buscar en Página Actual"));
    EXPECT_EQ(TextoSinMarca(QString::fromUtf8("» Ordenamiento Múltiple")), QString::fromUtf8("Ordenamiento Múltiple"));
}
