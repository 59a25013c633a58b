// Bounded random inputs, seeded so a failure repeats: valid trees written in
// every lenient form read back unchanged; mutated and random texts, and random
// scripts, always end without a crash and leave the evaluator idle.
#include "Describir.h"
#include "OperadorSilencioso.h"
#include "json/JSON.h"
#include "json/cJSONScript.h"
#include "platform/tipos/VbError.h"

#include <QSet>
#include <gtest/gtest.h>
#include <random>

namespace {

// Every draw comes from one generator seeded once, so the same seed and the same order of calls
// give the same inputs on each run. Entre includes both ends, Moneda(n) is true one time in n, and
// Uno takes the array size from its type, so it needs a real array, not a pointer.
class Azar {
public:
    explicit Azar(uint32_t semilla) : gen_(semilla) {}
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen_); }
    bool Moneda(int enCuantos = 2) { return Entre(1, enCuantos) == 1; }
    template <class T, size_t N>
    const T& Uno(const T (&opciones)[N]) { return opciones[Entre(0, N - 1)]; }

private:
    std::mt19937 gen_;
};

// Writes a random tree in the reader's lenient forms and builds the value
// the text must read as.
class Escritor {
public:
    explicit Escritor(Azar& azar) : a_(azar) {}

    // Appends the text to texto and returns the value that reading it must give; the top level is
    // an array or an object with equal chance.
    Valor Contenedor(QString& texto, int hondo = 0) {
        return a_.Moneda() ? Arreglo(texto, hondo) : Objeto(texto, hondo);
    }

private:
    // Two of the nine blanks are empty, so items are often packed tight; the rest are spaces, line
    // ends, both comment forms and an empty pair of parentheses, all of which the reader skips
    // like blanks.
    QString Blanco() {
        static const char* const blancos[] = {"", "", " ", "\n", "\t", "\r\n ", "/* c */", "// c\n", "( )"};
        return QString::fromLatin1(a_.Uno(blancos));
    }
    // The separator between two items: a comma, commas to spare, or a blank.
    QString Separador() {
        static const char* const separadores[] = {",", ", ", ",,", " ", "\n,"};
        return QString::fromLatin1(a_.Uno(separadores));
    }

    Valor Arreglo(QString& t, int hondo) {
        auto c = std::make_shared<Coleccion>();
        t += QLatin1Char('[') + Blanco();
        // A leading comma comes one time in six, and a trailing one one time in four; the reader
        // must ignore both.
        if (a_.Moneda(6)) t += QLatin1Char(',');
        // Past depth 3 a container holds at most one item, which keeps trees small; above that it
        // holds zero to five.
        const int n = a_.Entre(0, hondo > 3 ? 1 : 5);
        for (int i = 0; i < n; ++i) {
            if (i > 0) t += Separador();
            t += Blanco();
            c->Add(Cualquiera(t, hondo + 1));
            t += Blanco();
        }
        if (a_.Moneda(4)) t += QLatin1Char(',');
        t += Blanco() + QLatin1Char(']');
        return Valor(c);
    }

    Valor Objeto(QString& t, int hondo) {
        auto d = std::make_shared<Diccionario>();
        t += QLatin1Char('{') + Blanco();
        const int n = a_.Entre(0, hondo > 3 ? 1 : 5);
        for (int i = 0; i < n; ++i) {
            QString clave;
            // Keys are redrawn until unused, since a repeated key is a read error that ends the
            // reading early. Keys use only letters, digits and underscores, so every quoting style
            // reads back as the same key.
            do clave = Clave(); while (d->Exists(clave));
            if (i > 0) t += Separador();
            t += Blanco();
            switch (a_.Entre(0, 2)) {
            case 0: t += clave + QStringLiteral(" :"); break;  // bare
            case 1: t += QLatin1Char('\'') + clave + QLatin1Char('\'') + Blanco() + QLatin1Char(':'); break;
            default: t += QLatin1Char('"') + clave + QLatin1Char('"') + Blanco() + QLatin1Char(':'); break;
            }
            t += Blanco();
            d->Add(clave, Cualquiera(t, hondo + 1));
            t += Blanco();
        }
        if (a_.Moneda(4)) t += QLatin1Char(',');
        t += Blanco() + QLatin1Char('}');
        return Valor(d);
    }

    QString Clave() {
        static const char letras[] = "abcxyzABCXYZ019_";
        QString k;
        // sizeof letras counts the terminating zero, so the highest index drawn is 15, the
        // underscore.
        for (int i = a_.Entre(1, 6); i > 0; --i) k += QLatin1Char(letras[a_.Entre(0, sizeof letras - 2)]);
        return k;
    }

    Valor Cualquiera(QString& t, int hondo) {
        // Beyond depth 4 only cases 0 to 4 can come up, so no new container starts and the
        // recursion ends.
        switch (a_.Entre(0, hondo > 4 ? 4 : 6)) {
        case 0: t += QStringLiteral("true"); return Valor(true);
        case 1: t += QStringLiteral("false"); return Valor(false);
        case 2: t += QStringLiteral("null"); return Valor::Null();
        case 3: return Numero(t);
        case 4: return Cadena(t);
        default: return Contenedor(t, hondo);
        }
    }

    // A random number, written as read back or in an equal form.
    Valor Numero(QString& t) {
        QString s = a_.Moneda(3) ? QStringLiteral("-") : QString();
        for (int i = a_.Entre(1, 12); i > 0; --i) s += QChar(u'0' + a_.Entre(0, 9));
        if (a_.Moneda()) {
            s += QLatin1Char('.');
            for (int i = a_.Entre(1, 12); i > 0; --i) s += QChar(u'0' + a_.Entre(0, 9));
        }
        // The expected value comes from the digits as drawn, and the text is written in one of
        // four forms that must read as the same number. For s = "-012.50", canonico is "-12.5",
        // cifras "12.5", punto 2 and escala 1.
        const Decimal28 n = Decimal28::DesdeTexto(s);
        const QString canonico = n.Texto();
        const bool negativo = canonico.startsWith(QLatin1Char('-'));
        QString cifras = canonico.mid(negativo ? 1 : 0);
        const int punto = cifras.indexOf(QLatin1Char('.'));
        const int escala = punto < 0 ? 0 : cifras.size() - punto - 1;
        // With that example, case 2 writes "-125E-1" and the default case writes "-0012.5000"; a
        // whole number such as 40 becomes "+40E-0" or "0040.000".
        switch (a_.Entre(0, 3)) {
        case 0: t += canonico; break;
        case 1: t += s; break;
        case 2:  // all digits with a negative exponent: 12.5 as 125E-1
            cifras.remove(QLatin1Char('.'));
            t += (negativo ? QStringLiteral("-") : QStringLiteral("+")) + cifras + QStringLiteral("E-") +
                 QString::number(escala);
            break;
        default:  // padded with zeros on both sides
            t += (negativo ? QStringLiteral("-00") : QStringLiteral("00")) + cifras +
                 (punto < 0 ? QStringLiteral(".000") : QStringLiteral("000"));
            break;
        }
        return Valor(n);
    }

    Valor Cadena(QString& t) {
        static const char16_t caracteres[] = {u'a', u'Z', u' ', u'"', u'\'', u'\\', u'/', u'\n', u'\t', u'\b',
                                              u':', u',', u'{', u']', u'*', 0x00e9, 0x4e2d, 0x20ac, 0x0001};
        const QChar comilla = a_.Moneda() ? QLatin1Char('"') : QLatin1Char('\'');
        QString valor;
        t += comilla;
        for (int i = a_.Entre(0, 10); i > 0; --i) {
            if (a_.Moneda(8)) {  // a character outside the BMP: a surrogate pair
                const QChar par[2] = {QChar(0xD83D), QChar(0xDE00 + a_.Entre(0, 0x4F))};
                valor += QString(par, 2);
                if (a_.Moneda()) t += QString(par, 2);
                else t += QStringLiteral("\\u%1\\u%2").arg(par[0].unicode(), 4, 16).arg(par[1].unicode(), 4, 16);
                continue;
            }
            const QChar c = QChar(caracteres[a_.Entre(0, std::size(caracteres) - 1)]);
            valor += c;
            // The backslash and the opening quote are always escaped; the other kind of quote goes
            // in bare and must read back as text.
            if (c == QLatin1Char('\\') || c == comilla) t += QLatin1Char('\\') + c;
            else if (a_.Moneda(4)) t += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else if (c == QLatin1Char('\n') && a_.Moneda()) t += QStringLiteral("\\n");
            else if (c == QLatin1Char('/') && a_.Moneda()) t += QStringLiteral("\\/");
            else t += c;
        }
        t += comilla;
        return Valor(valor);
    }

    Azar& a_;
};

// Random edits that break texts in the places readers trip on.
QString Mutar(Azar& a, QString t) {
    static const char* const piezas[] = {"{", "}", "[", "]", "\"", "'", ",", ":", "/", "*", "(", ")", "\\",
                                         "\\u", "\\uD83D", "t", "tr", "fals", "nul", "n", "1", "e", ".", "-",
                                         " ", "\n", "/*", "//", "*/", "x", "\xC3\xA9", "9e99999"};
    for (int i = a.Entre(1, 4); i > 0; --i) {
        const int p = t.isEmpty() ? 0 : a.Entre(0, t.size() - 1);
        switch (a.Entre(0, 4)) {
        case 0: t.remove(p, a.Entre(1, 3)); break;
        case 1: t.insert(p, QString::fromUtf8(a.Uno(piezas))); break;
        case 2: if (!t.isEmpty()) t[p] = QString::fromUtf8(a.Uno(piezas))[0]; break;
        case 3: t.truncate(p); break;
        default: t.insert(p, t.mid(p, a.Entre(1, 12))); break;
        }
    }
    return t;
}

// Produces up to 60 UTF-16 units; one in three is any 16-bit value, lone surrogates included, and
// the rest are ASCII.
QString Basura(Azar& a) {
    QString t;
    for (int i = a.Entre(0, 60); i > 0; --i) t += QChar(static_cast<char16_t>(a.Moneda(3) ? a.Entre(0, 0xFFFF) : a.Entre(0, 127)));
    return t;
}

// A random script: arrays of texts and command objects with random parameters.
class Guionista {
public:
    explicit Guionista(Azar& azar) : a_(azar) {}
    QString Guion() { return Lista(0); }

private:
    QString Lista(int hondo) {
        QStringList items;
        for (int i = a_.Entre(0, 4); i > 0; --i) items << Item(hondo + 1);
        return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    // Past depth 6 only leaves are drawn, which ends the recursion; otherwise a leaf or a list
    // comes one time in four each, and a command one time in two.
    QString Item(int hondo) {
        static const char* const hojas[] = {"\"t\"", "null", "1.5", "true", "\"\"", "\"a\"", "\"B\"", "{}", "[]"};
        if (hondo > 6) return QString::fromLatin1(a_.Uno(hojas));
        switch (a_.Entre(0, 3)) {
        case 0: return QString::fromLatin1(a_.Uno(hojas));
        case 1: return Lista(hondo);
        default: return Comando(hondo);
        }
    }
    // Command names and parameter names are drawn independently, so one object may repeat a key.
    // The reader then reports a duplicate, which sends scripts down its error path too.
    QString Comando(int hondo) {
        static const char* const palabras[] = {"alert", "input", "switch", "set", "get", "if", "return", "Precio", "IF"};
        static const char* const parametros[] = {"message", "title", "prompt", "default", "case", "items", "name",
                                                 "value", "value1", "value2", "type", "true", "false", "return", "x"};
        QStringList claves;
        for (int i = a_.Entre(1, 2); i > 0; --i) {
            QString item;
            if (a_.Moneda(4)) {
                item = Item(hondo + 1);
            } else {
                QStringList pares;
                for (int j = a_.Entre(0, 4); j > 0; --j)
                    pares << QStringLiteral("\"%1\":%2").arg(QString::fromLatin1(a_.Uno(parametros)), Parametro(hondo));
                item = QLatin1Char('{') + pares.join(QLatin1Char(',')) + QLatin1Char('}');
            }
            claves << QStringLiteral("\"%1\":%2").arg(QString::fromLatin1(a_.Uno(palabras)), item);
        }
        return QLatin1Char('{') + claves.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    // Returns a comparison type for if, a one-item items list for switch, or any item, so commands
    // sometimes get the parameters they expect.
    QString Parametro(int hondo) {
        static const char* const tipos[] = {"\"eq\"", "\"gt\"", "\"lt\"", "\"gte\"", "\"lte\"", "\"v\""};
        switch (a_.Entre(0, 3)) {
        case 0: return QString::fromLatin1(a_.Uno(tipos));
        case 1: return QStringLiteral("[{\"case\":\"a\",\"return\":%1}]").arg(Item(hondo + 1));
        default: return Item(hondo + 1);
        }
    }
    Azar& a_;
};

class JSONAleatorio : public ::testing::Test {
protected:
    // Scripts can show alert, input and parse error boxes; the silent operator answers them at
    // once, and the operator it replaces is put back in TearDown.
    void SetUp() override { anterior_ = vq::InstalarOperador(std::make_unique<OperadorSilencioso>()); }
    void TearDown() override { vq::InstalarOperador(std::move(anterior_)); }

    // Reads and runs a text; only the program's own errors may come out.
    void Probar(const QString& texto) {
        SCOPED_TRACE(texto.toStdString());
        const Valor v = JSON::ParsearJSON(texto);
        const QString errores = JSON::ObtenerErroresParser();
        if (!v.EsObjeto()) {
            EXPECT_EQ(errores, QStringLiteral("Invalid JSON"));
        }
        // The evaluator may throw its own VbError for a malformed command; any other exception
        // escapes and fails the test. Either way, the nesting level must be back at 0.
        try {
            js_.Eval(texto);
        } catch (const vq::VbError&) {
        }
        EXPECT_EQ(js_.NivelAnidamiento(), 0);
    }

    cJSONScript js_;
    std::unique_ptr<vq::Operador> anterior_;
};

TEST_F(JSONAleatorio, ArbolesEscritosDeCualquierFormaSeLeenIguales) {
    Azar azar(20240611);
    Escritor escritor(azar);
    for (int i = 0; i < 2000; ++i) {
        // One text in four starts with a comment, which the reader must skip before the first
        // bracket.
        QString texto = QString::fromLatin1(azar.Moneda(4) ? "/* script */ " : "");
        const Valor esperado = escritor.Contenedor(texto);
        const Valor leido = JSON::ParsearJSON(texto);
        ASSERT_EQ(JSON::ObtenerErroresParser(), QString()) << texto.toStdString();
        ASSERT_EQ(Describir(leido), Describir(esperado)) << texto.toStdString();
    }
}

TEST_F(JSONAleatorio, TextosRotosTerminanSinFallar) {
    Azar azar(777);
    Escritor escritor(azar);
    for (int i = 0; i < 3000; ++i) {
        QString texto;
        escritor.Contenedor(texto);
        Probar(Mutar(azar, texto));
    }
    for (int i = 0; i < 1000; ++i) Probar(Basura(azar));
}

TEST_F(JSONAleatorio, GuionesAlAzarTerminanSinFallar) {
    Azar azar(4242);
    Guionista guionista(azar);
    for (int i = 0; i < 2000; ++i) {
        const QString guion = guionista.Guion();
        Probar(guion);
        Probar(Mutar(azar, guion));
    }
}

}  // namespace
