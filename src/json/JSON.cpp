#include "json/JSON.h"

#include "json/cStringBuilder.h"
#include "platform/tipos/VbError.h"

namespace {

QString g_erroresParser;

// Deeper nesting than this is refused, so hostile text cannot exhaust the
// stack; scripts never need more than a few levels.
constexpr int kProfundidadMaxima = 512;

const QString kFinLinea = QStringLiteral("\r\n");

// One pass of reading over a text. Besides the position it remembers the
// nesting depth and whether reading stopped on text that cannot be consumed
// (an invalid literal, a character no value starts with): every enclosing
// object and array then returns what it holds, so the reader always ends and
// reports the fault once.
class Lector {
public:
    Lector(const QString& texto, int& posicion) : t_(texto), pos_(posicion) {
        if (pos_ < 1) pos_ = 1;
    }

    bool Hay() const { return pos_ >= 1 && pos_ <= t_.size(); }
    QChar Car() const { return Hay() ? t_[pos_ - 1] : QChar(); }

    void Blancos();
    std::shared_ptr<Diccionario> Objeto();
    std::shared_ptr<Coleccion> Arreglo();
    Valor Valor_();
    QString Cadena();
    Valor Numero();
    bool Booleano();
    Valor Nulo();
    QString Clave();

private:
    QString Desde(int n = -1) const { return t_.mid(pos_ - 1, n); }
    QString EnPosicion() const { return QString::number(pos_) + QStringLiteral(" : "); }
    static void Agregar(const QString& linea) { g_erroresParser += linea + kFinLinea; }
    // True when a value left the position where it started, inside the text.
    bool Estancado(int antes) const { return pos_ == antes && Hay(); }
    bool Demasiado();
    void Escape(cStringBuilder& sb);
    char16_t Hex4();

    struct Nivel {
        explicit Nivel(int& p) : p_(p) { ++p_; }
        ~Nivel() { --p_; }
        int& p_;
    };

    const QString& t_;
    int& pos_;
    int profundidad_ = 0;
    bool detenido_ = false;
};

void Lector::Blancos() {
    bool comentario = false, bloque = false, pendiente = false;
    while (Hay()) {
        const QChar c = Car();
        if (c == u'\r' || c == u'\n') {
            if (!bloque) comentario = pendiente = false;
        } else if (c == u'\t' || c == u' ' || c == u'(' || c == u')') {
        } else if (c == u'/') {
            if (bloque) {
                if (pendiente) bloque = comentario = pendiente = false;  // "*/" ends the block
            } else if (pendiente) {
                comentario = true;  // "//" starts a line comment
                pendiente = false;
            } else {
                pendiente = true;
                comentario = false;
            }
        } else if (c == u'*') {
            if (pendiente) {
                comentario = bloque = true;  // "/*" starts a block comment
                pendiente = false;
            } else {
                pendiente = true;
            }
        } else if (!comentario) {
            return;
        }
        ++pos_;
    }
}

bool Lector::Demasiado() {
    if (profundidad_ < kProfundidadMaxima) return false;
    Agregar(QStringLiteral("Anidamiento excesivo en la posicion ") + EnPosicion() + Desde(20));
    detenido_ = true;
    return true;
}

std::shared_ptr<Diccionario> Lector::Objeto() {
    auto d = std::make_shared<Diccionario>();
    Blancos();
    if (Car() != u'{' || !Hay()) {
        Agregar(QStringLiteral("Invalid Object at position ") + EnPosicion() + Desde());
        return d;
    }
    if (Demasiado()) return d;
    Nivel nivel(profundidad_);
    ++pos_;
    for (;;) {
        Blancos();
        if (!Hay()) break;
        if (Car() == u'}') { ++pos_; return d; }
        if (Car() == u',') { ++pos_; continue; }  // extra commas are skipped
        const QString clave = Clave();
        Blancos();
        const int antes = pos_;
        try {
            Valor v = Valor_();
            if (Estancado(antes)) { detenido_ = true; return d; }
            d->Add(clave, v);
        } catch (const vq::VbError& e) {
            Agregar(e.Description() + QStringLiteral(": ") + clave);
            if (Estancado(antes)) detenido_ = true;
            return d;
        }
        if (detenido_) return d;
    }
    Agregar(QStringLiteral("Missing '}': ") + t_.right(20));
    return d;
}

std::shared_ptr<Coleccion> Lector::Arreglo() {
    auto c = std::make_shared<Coleccion>();
    Blancos();
    if (Car() != u'[' || !Hay()) {
        Agregar(QStringLiteral("Invalid Array at position ") + EnPosicion() + Desde(20));
        return c;
    }
    if (Demasiado()) return c;
    Nivel nivel(profundidad_);
    ++pos_;
    for (;;) {
        Blancos();
        if (!Hay()) break;
        if (Car() == u']') { ++pos_; return c; }
        if (Car() == u',') { ++pos_; continue; }
        const int antes = pos_;
        try {
            Valor v = Valor_();
            if (Estancado(antes)) { detenido_ = true; return c; }
            c->Add(v);
        } catch (const vq::VbError& e) {
            Agregar(e.Description() + QStringLiteral(": ") + Desde(20));
            if (Estancado(antes)) detenido_ = true;
            return c;
        }
        if (detenido_) return c;
    }
    Agregar(QStringLiteral("Missing ']': ") + t_.right(20));
    return c;
}

Valor Lector::Valor_() {
    Blancos();
    switch (Hay() ? Car().unicode() : 0) {
    case u'{': return Objeto();
    case u'[': return Arreglo();
    case u'"':
    case u'\'': return Cadena();
    case u't':
    case u'f': return Booleano();
    case u'n': return Nulo();
    default: return Numero();
    }
}

int DigitoHex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// Val("&h" & the next four characters): hexadecimal up to the first other
// character, 0 when there is none; the four characters are consumed anyway.
char16_t Lector::Hex4() {
    char16_t n = 0;
    for (int i = 0; i < 4 && pos_ + i <= t_.size(); ++i) {
        const int d = DigitoHex(t_[pos_ - 1 + i]);
        if (d < 0) break;
        n = static_cast<char16_t>(n * 16 + d);
    }
    pos_ += 4;
    return n;
}

// After the backslash. A \u pair of surrogates makes one character; a lone
// surrogate cannot stand in text and becomes U+FFFD.
void Lector::Escape(cStringBuilder& sb) {
    const QChar e = Car();
    char16_t c;
    switch (e.unicode()) {
    case u'"': case u'\\': case u'/': case u'\'': c = e.unicode(); break;
    case u'b': c = 8; break;
    case u'f': c = 12; break;
    case u'n': c = 10; break;
    case u'r': c = 13; break;
    case u't': c = 9; break;
    case u'u': {
        ++pos_;
        const char16_t u = Hex4();
        if (QChar::isHighSurrogate(u) && Desde(2) == QStringLiteral("\\u")) {
            const int antes = pos_;
            pos_ += 2;
            const char16_t baja = Hex4();
            if (QChar::isLowSurrogate(baja)) {
                const QChar par[2] = {QChar(u), QChar(baja)};
                sb.Append(QString(par, 2));
                return;
            }
            pos_ = antes;
        }
        sb.Append(QString(QChar::isSurrogate(u) ? QChar(QChar::ReplacementCharacter) : QChar(u)));
        return;
    }
    default: return;  // the backslash is dropped; the character is read again
    }
    sb.Append(QString(QChar(c)));
    ++pos_;
}

QString Lector::Cadena() {
    Blancos();
    const QChar comilla = Car();
    ++pos_;
    cStringBuilder sb;
    while (Hay()) {
        const QChar c = Car();
        if (c == u'\\') {
            ++pos_;
            if (Hay()) Escape(sb);
        } else if (c == comilla) {
            ++pos_;
            return sb.toString();
        } else {
            // The run of ordinary characters up to the next quote or escape.
            int fin = pos_;
            while (fin < t_.size() && t_[fin] != comilla && t_[fin] != u'\\') ++fin;
            sb.Append(t_.mid(pos_ - 1, fin - pos_ + 1));
            pos_ = fin + 1;
        }
    }
    return sb.toString();
}

Valor Lector::Numero() {
    Blancos();
    const int inicio = pos_;
    static const QString kCaracteres = QStringLiteral("+-0123456789.eE");
    while (Hay() && kCaracteres.contains(Car())) ++pos_;
    if (!Hay()) return Valor();  // runs to the end of the text: not converted
    return Valor(Decimal28::DesdeTexto(t_.mid(inicio - 1, pos_ - inicio)));
}

bool Lector::Booleano() {
    Blancos();
    if (Desde(4) == QStringLiteral("true")) { pos_ += 4; return true; }
    if (Desde(5) == QStringLiteral("false")) { pos_ += 5; return false; }
    Agregar(QStringLiteral("Invalid Boolean at position ") + EnPosicion() + Desde());
    return false;
}

Valor Lector::Nulo() {
    Blancos();
    if (Desde(4) == QStringLiteral("null")) { pos_ += 4; return Valor::Null(); }
    Agregar(QStringLiteral("Invalid null value at position ") + EnPosicion() + Desde());
    return Valor();
}

// Only the quote that opened a key closes it: inside "..." an apostrophe is
// part of the key, and a double quote inside '...'.
QString Lector::Clave() {
    QChar abierta;  // the opening quote while inside one
    QString clave;
    Blancos();
    while (Hay()) {
        const QChar c = Car();
        ++pos_;
        if ((c == u'"' || c == u'\'') && (abierta.isNull() || c == abierta)) {
            if (abierta.isNull()) {
                abierta = c;
                continue;
            }
            abierta = QChar();  // closing quote: a colon must follow
            Blancos();
            if (!Hay() || Car() != u':') {
                Agregar(QStringLiteral("Invalid Key at position ") + EnPosicion() + clave);
                return clave;
            }
        } else if (c == u':' && abierta.isNull()) {
            return clave;
        } else if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') {
            clave += c;
        }
    }
    return clave;
}

}  // namespace

namespace JSON {

QString ObtenerErroresParser() { return g_erroresParser; }

Valor ParsearJSON(const QString& texto) {
    g_erroresParser.clear();
    int posicion = 1;
    Lector l(texto, posicion);
    try {
        l.Blancos();
        if (l.Hay() && l.Car() == u'{') return Valor(l.Objeto());
        if (l.Hay() && l.Car() == u'[') return Valor(l.Arreglo());
    } catch (const vq::VbError&) {
        return Valor();
    }
    g_erroresParser = QStringLiteral("Invalid JSON");
    return Valor();
}

std::shared_ptr<Diccionario> ParsearObjeto(const QString& texto, int& posicion) { return Lector(texto, posicion).Objeto(); }
std::shared_ptr<Coleccion> ParsearArreglo(const QString& texto, int& posicion) { return Lector(texto, posicion).Arreglo(); }
Valor ParsearValor(const QString& texto, int& posicion) { return Lector(texto, posicion).Valor_(); }
QString ParsearCadena(const QString& texto, int& posicion) { return Lector(texto, posicion).Cadena(); }
Valor ParsearNumero(const QString& texto, int& posicion) { return Lector(texto, posicion).Numero(); }
bool ParsearBooleano(const QString& texto, int& posicion) { return Lector(texto, posicion).Booleano(); }
Valor ParsearNulo(const QString& texto, int& posicion) { return Lector(texto, posicion).Nulo(); }
QString ParsearClave(const QString& texto, int& posicion) { return Lector(texto, posicion).Clave(); }
void SaltarBlancos(const QString& texto, int& posicion) { Lector(texto, posicion).Blancos(); }

}  // namespace JSON
