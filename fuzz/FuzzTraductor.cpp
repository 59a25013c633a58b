// The translator fed arbitrary text: every input must come back translated
// or refused with the program's own error (FalloProveedor, VbError). A crash,
// a hang or any other exception is a finding. Under clang it is a libFuzzer
// target; elsewhere main() below feeds it random statements made of T-SQL
// pieces and random bytes.
#include "platform/ado/Error.h"
#include "platform/tipos/VbError.h"
#include "platform/ado/sqlite/CacheSentencias.h"
#include "platform/ado/sqlite/Traductor.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// A table T whose text columns an index holds (NOM first, COD after it) and
// a view V of it: the translator reads columns, tables and indexes.
vq::sqlite::TablasDeclaradas Tablas() {
    std::vector<vq::sqlite::ColumnaDeclarada> t = {
        {QStringLiteral("ID"), QStringLiteral("INTEGER"), true, {}, {}},
        {QStringLiteral("NOM"), QStringLiteral("VARCHAR"), false, QStringLiteral("30"), {{QStringLiteral("IX_T"), 0}}},
        {QStringLiteral("COD"), QStringLiteral("VARCHAR"), false, QStringLiteral("8"), {{QStringLiteral("IX_T"), 1}}},
        {QStringLiteral("ALTA"), QStringLiteral("DATETIME"), false, {}, {}},
        {QStringLiteral("PRECIO"), QStringLiteral("DECIMAL"), false, QStringLiteral("10,2"), {}}};
    return {{QStringLiteral("T"), t}, {QStringLiteral("V"), t}};
}

void Traducir(const QString& texto) {
    static const QSet<QString> fechas = {QStringLiteral("ALTA"), QStringLiteral("FECHA")};
    static const vq::sqlite::TablasDeclaradas tablas = Tablas();
    try {
        vq::sqlite::Traducir(texto, fechas);
        vq::sqlite::Traducir(texto, fechas, tablas);
    } catch (const vq::FalloProveedor&) {
    } catch (const vq::VbError&) {
    }
    try {  // the cache reads the text with the same lexer, then takes the translation again by its form
        vq::sqlite::CacheTraducciones cache;
        cache.Traducir(texto);
        cache.Traducir(texto);
    } catch (const vq::FalloProveedor&) {
    } catch (const vq::VbError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const char* d = reinterpret_cast<const char*>(datos);
    const auto n = static_cast<qsizetype>(largo);
    try {
        Traducir(QString::fromUtf8(d, n));
        Traducir(QString::fromLatin1(d, n));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "excepción ajena al programa: %s\n", e.what());
        std::abort();
    }
    return 0;
}

#ifndef VQ_LIBFUZZER
#include <QByteArray>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

// Without libFuzzer: fuzz_traductor [segundos] [semilla]. An input that takes
// more than 10 seconds is written out and the run aborts.
int main(int argc, char** argv) {
    static const char* const piezas[] = {
        "SELECT ", "TOP ", "(", ")", " 5 ", "'", "''", "N'", "\"", "[", "]", "`", "--", "/*", "*/", "\r", "\n",
        " ", ",", "+", "-", "=", "<>", " LIKE ", " ESCAPE ", "ISNULL(", "CONVERT(", "CAST(", " AS ", "VARCHAR(10)",
        "DATETIME", "LEN(", "dbo.", " WITH (NOLOCK) ", " FROM ", " WHERE ", " AND ", "ALTA", "CASE ", " WHEN ",
        " THEN ", " END ", " UNION ", "INSERT INTO T VALUES (", "UPDATE T SET ", "DELETE T ", "DATEADD(day,",
        "GETDATE()", ";", "1.5e3", "Ñandú", "it''s", "@v", "?", "BEGIN TRAN", "CREATE VIEW V AS ", " NOM ", " COD ",
        " T ", " V a ", "a.", "b.", " OR ", " < ", " IN (", " ORDER BY ", " WITH x AS (", " JOIN ", " ON ", "'A-01'"};
    const int segundos = argc > 1 ? std::atoi(argv[1]) : 60;
    std::mt19937 azar(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::random_device{}());
    std::atomic<long> hechas{0};
    QByteArray actual;
    std::thread([&] {
        for (long vista = -1;; std::this_thread::sleep_for(std::chrono::seconds(10))) {
            if (hechas.load() == vista) {
                std::fprintf(stderr, "la traducción no termina con: %s\n", actual.toHex().constData());
                std::abort();
            }
            vista = hechas.load();
        }
    }).detach();
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    while (std::chrono::steady_clock::now() < fin) {
        QByteArray b;
        for (int k = std::uniform_int_distribution<int>(1, 40)(azar); k > 0; --k) {
            if (azar() % 4) b += piezas[azar() % std::size(piezas)];
            else b += static_cast<char>(azar() % 256);
        }
        actual = b;
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(b.constData()), static_cast<size_t>(b.size()));
        ++hechas;
    }
    std::printf("%ld entradas sin hallazgos\n", hechas.load());
    return 0;
}
#endif
