// The translator fed arbitrary text: every input must come back translated
// or refused with the program's own error (FalloProveedor, VbError), and a
// translation must keep what the input says: every literal (its trailing
// blanks and letter case aside), every clause word, no comment for the
// engine, and, for a user who is not an administrator, no restricted table
// once the synonym rewrite has run. A crash, a hang, another exception or a
// broken property is a finding. Under clang it is a libFuzzer target;
// elsewhere main() below runs the seed corpus (fuzz/corpus) and then random
// statements made of T-SQL pieces and random bytes.
#include "common/LecturaMotor.h"
#include "data/Sinonimos.h"
#include "platform/ado/Error.h"
#include "platform/tipos/VbError.h"
#include "platform/ado/sqlite/CacheSentencias.h"
#include "platform/ado/sqlite/Sentencias.h"
#include "platform/ado/sqlite/Tokenizador.h"
#include "platform/ado/sqlite/Traductor.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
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

[[noreturn]] void Hallazgo(const char* propiedad, const QString& entrada, const QString& salida) {
    std::fprintf(stderr, "%s\nentrada: %s\nsalida: %s\n", propiedad, entrada.toUtf8().constData(),
                 salida.toUtf8().constData());
    std::abort();
}

QString SinBlancosFinales(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// A literal's text without its quotes (an N before it dropped), its trailing blanks out.
QString Contenido(const QString& literal) {
    const qsizetype q = literal.indexOf(QLatin1Char('\''));
    return SinBlancosFinales(literal.mid(q + 1, literal.size() - q - 2).replace(QLatin1String("''"), QLatin1String("'")));
}

const QStringList kClausulas = {"SELECT", "FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "EXCEPT",
                                "INTERSECT", "JOIN", "ON", "SET", "VALUES", "UPDATE", "DELETE", "INSERT"};

// What the one lexer reads in the input: its literals and words.
prueba::LecturaMotor Entrada(const QString& texto) {
    prueba::LecturaMotor r;
    vq::sqlite::LectorTsql lector(texto);
    for (vq::sqlite::Lexema l; lector.Leer(l);) {
        if (l.tipo == vq::sqlite::TipoToken::Texto) r.literales << texto.mid(l.inicio, l.fin - l.inicio);
        else if (l.tipo == vq::sqlite::TipoToken::Palabra) r.palabras << texto.mid(l.inicio, l.fin - l.inicio);
    }
    return r;
}

// The properties of a batch every statement of which came out as SQL.
void Comprobar(const QString& texto, const std::vector<vq::sqlite::SentenciaTraducida>& salida) {
    size_t partes = 0;
    try {
        partes = vq::sqlite::DividirSentencias(vq::sqlite::Tokenizar(texto)).size();
    } catch (const vq::FalloProveedor&) {
        return;
    }
    if (partes != salida.size()) return;  // a statement dropped or settled by the backend (SET, GO, BEGIN TRAN)
    prueba::LecturaMotor leida;
    QString escrita;
    for (const vq::sqlite::SentenciaTraducida& t : salida) {
        if (t.clase != vq::sqlite::ClaseSentencia::Sql) return;
        const prueba::LecturaMotor l = prueba::ComoMotor(t.texto);
        if (l.comentarios) Hallazgo("un comentario llega al motor", texto, t.texto);
        leida.literales << l.literales;
        for (const QString& n : l.nombres) leida.literales << QStringLiteral("'%1'").arg(n);  // 'alias' = x: x AS `alias`
        for (const vq::sqlite::Parametro& p : t.parametros)  // INSERT ... VALUES binds its literals
            if (p.tipo == vq::sqlite::Parametro::Texto) leida.literales << QStringLiteral("'%1'").arg(p.texto);
        leida.palabras << l.palabras;
        escrita += t.texto + QLatin1Char('\n');
    }
    const prueba::LecturaMotor entrada = Entrada(texto);
    static const QRegularExpression fecha(QStringLiteral("^\\s*\\d[\\d/.: T-]{5,}\\s*$"));
    for (const QString& literal : entrada.literales) {
        const QString buscado = Contenido(literal);
        if (fecha.match(buscado).hasMatch()) continue;  // a date compared with a date is written in the engine's form
        const bool esta = std::any_of(leida.literales.begin(), leida.literales.end(), [&](const QString& x) {
            return Contenido(x).compare(buscado, Qt::CaseInsensitive) == 0;
        });
        if (!esta) Hallazgo("un literal se perdió o se unió a otro", texto, escrita);
    }
    const auto veces = [](const QStringList& l, const QString& w) {
        return std::count_if(l.begin(), l.end(), [&](const QString& x) { return x.compare(w, Qt::CaseInsensitive) == 0; });
    };
    for (const QString& w : kClausulas)
        if (veces(leida.palabras, w) < veces(entrada.palabras, w)) Hallazgo("se perdió una palabra de cláusula", texto, escrita);
}

// A user who is not an administrator: what runs names no restricted table
// (the program's own administrator marker keeps the real one).
void ComprobarRestringido(const QString& texto, const vq::sqlite::TablasDeclaradas& tablas) {
    static const QStringList restringidas = TablasRestringidas();
    if (TieneMarcaAdmin(texto)) return;
    std::vector<vq::sqlite::SentenciaTraducida> salida;
    try {
        salida = vq::sqlite::Traducir(ReescribirSinonimos(texto, false, true, QStringLiteral("fuzz")), {}, tablas);
    } catch (const vq::FalloProveedor&) {
        return;
    } catch (const vq::VbError&) {
        return;
    }
    for (const vq::sqlite::SentenciaTraducida& t : salida) {
        for (const QString& sql : {t.texto, t.rapido, t.guarda}) {
            const prueba::LecturaMotor l = prueba::ComoMotor(sql);
            for (const QString& n : l.palabras + l.nombres)
                if (restringidas.contains(SinBlancosFinales(n), Qt::CaseInsensitive))
                    Hallazgo("un usuario restringido lee una tabla sin restringir", texto, sql);
        }
    }
}

void Traducir(const QString& texto) {
    static const QSet<QString> fechas = {QStringLiteral("ALTA"), QStringLiteral("FECHA")};
    static const vq::sqlite::TablasDeclaradas tablas = Tablas();
    try {
        vq::sqlite::Traducir(texto, fechas);
        Comprobar(texto, vq::sqlite::Traducir(texto, fechas, tablas));
    } catch (const vq::FalloProveedor&) {
    } catch (const vq::VbError&) {
    }
    ComprobarRestringido(texto, tablas);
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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

// Every file of the folder, as libFuzzer would start from it.
int Corpus(const QString& carpeta) {
    int n = 0;
    for (const QFileInfo& f : QDir(carpeta).entryInfoList(QDir::Files)) {
        QFile archivo(f.filePath());
        if (!archivo.open(QIODevice::ReadOnly)) continue;
        const QByteArray b = archivo.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(b.constData()), static_cast<size_t>(b.size()));
        ++n;
    }
    return n;
}

// Without libFuzzer: fuzz_traductor [carpeta] [segundos] [semilla]: the seed
// corpus of the folder, then random input. An input that takes more than 10
// seconds is written out and the run aborts.
int main(int argc, char** argv) {
    if (argc > 1 && QFileInfo(QString::fromLocal8Bit(argv[1])).isDir()) {
        std::printf("%d entradas del corpus sin hallazgos\n", Corpus(QString::fromLocal8Bit(argv[1])));
        --argc, ++argv;
    }
    static const char* const piezas[] = {
        "SELECT ", "TOP ", "(", ")", " 5 ", "'", "''", "N'", "\"", "[", "]", "`", "--", "/*", "*/", "\r", "\n",
        " ", ",", "+", "-", "=", "<>", " LIKE ", " ESCAPE ", "ISNULL(", "CONVERT(", "CAST(", " AS ", "VARCHAR(10)",
        "DATETIME", "LEN(", "dbo.", " WITH (NOLOCK) ", " FROM ", " WHERE ", " AND ", "ALTA", "CASE ", " WHEN ",
        " THEN ", " END ", " UNION ", "INSERT INTO T VALUES (", "UPDATE T SET ", "DELETE T ", "DATEADD(day,",
        "GETDATE()", ";", "1.5e3", "Ñandú", "it''s", "@v", "?", "BEGIN TRAN", "CREATE VIEW V AS ", " NOM ", " COD ",
        " T ", " V a ", "a.", "b.", " OR ", " < ", " IN (", " ORDER BY ", " WITH x AS (", " JOIN ", " ON ", "'A-01'",
        " = ANY (", " <> ALL (", " PERCENT ", " WITH TIES ", "TRUNCATE TABLE ", "INSERT T ", "DELETE TOP (2) ",
        "UPDATE a SET a.NOM = ", "DELETE a FROM T a", "[varchar](5)", ",)"};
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
