#include "platform/ado/sqlite/Tokenizador.h"

#include "platform/ado/sqlite/ErroresSqlite.h"

namespace vq::sqlite {

namespace {

// The text shown with a malformed statement: where the fault starts, cut short.
QString Desde(const QString& s, qsizetype i) {
    QString r = s.mid(i, 60).simplified();
    if (s.size() - i > 60) r += QStringLiteral("...");
    return r;
}

[[noreturn]] void Malformado(long nativo, const QString& texto) {
    throw FalloProveedor::Simple(err::kErrorsInCommand, nativo, QStringLiteral("42000"), texto,
                                 QStringLiteral("vq.SQLite"));
}

bool InicioPalabra(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#'); }
bool SiguePalabra(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$') ||
           c == QLatin1Char('@');
}

// Reads a quoted run from s[i] (the opening character) to the closing one,
// a doubled closing character standing for itself. Returns the inner text;
// a run the text never closes is error 105 (it is never closed silently).
QString Entrecomillado(const QString& s, qsizetype& i, QChar cierre) {
    QString dentro;
    const qsizetype inicio = i;
    ++i;
    for (qsizetype fin; (fin = s.indexOf(cierre, i)) >= 0;) {
        dentro += QStringView(s).mid(i, fin - i);
        i = fin + 1;
        if (i < s.size() && s[i] == cierre) {  // doubled: stands for itself
            dentro += cierre;
            ++i;
            continue;
        }
        return dentro;
    }
    Malformado(kComillaSinCerrar, QStringLiteral("Falta cerrar %1 que abre en: %2")
                                      .arg(cierre == QLatin1Char(']') ? QStringLiteral("el corchete")
                                                                      : QStringLiteral("las comillas"),
                                           Desde(s, inicio)));
}

// A quoted name in the one form the engine never takes for a text (a
// double-quoted word that names no column would be one in a stored view).
constexpr QChar kComillaNombre = QLatin1Char('`');

QString Comillas(const QString& dentro, QChar q) {
    QString d = dentro;
    d.replace(q, QString(2, q));
    return q + d + q;
}

}  // namespace

bool Token::Es(const char* palabra) const {
    return tipo == TipoToken::Palabra && texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

std::vector<Token> Tokenizar(const QString& s) {
    std::vector<Token> t;
    t.reserve(static_cast<size_t>(s.size() / 4) + 4);
    qsizetype i = 0;
    const qsizetype n = s.size();
    // The engine reads a statement only up to a NUL: what follows would be lost
    // or read again for ever.
    if (const qsizetype nulo = s.indexOf(QChar(0)); nulo >= 0)
        Malformado(err::kSyntax, QStringLiteral("La instrucción contiene un carácter nulo (posición %1).").arg(nulo + 1));
    auto agregar = [&](TipoToken tipo, QString texto) { t.push_back(Token{tipo, std::move(texto), {}, {}}); };
    while (i < n) {
        const QChar c = s[i];
        const QChar c1 = i + 1 < n ? s[i + 1] : QChar();
        const qsizetype ini = i;
        if (c.isSpace()) {
            bool salto = false;
            for (; i < n && s[i].isSpace(); ++i) salto |= s[i] == QLatin1Char('\r') || s[i] == QLatin1Char('\n');
            agregar(TipoToken::Espacio, s.mid(ini, i - ini));
            t.back().salto = salto;
        } else if (c == QLatin1Char('-') && c1 == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\r') && s[i] != QLatin1Char('\n')) ++i;
            agregar(TipoToken::Comentario, s.mid(ini, i - ini));
        } else if (c == QLatin1Char('/') && c1 == QLatin1Char('*')) {
            qsizetype fin = s.indexOf(QLatin1String("*/"), i + 2);
            if (fin < 0)
                Malformado(kComentarioSinCerrar, QStringLiteral("Falta cerrar el comentario que abre en: %1").arg(Desde(s, i)));
            i = fin + 2;
            agregar(TipoToken::Comentario, s.mid(ini, i - ini));
        } else if (c == QLatin1Char('\'')) {
            agregar(TipoToken::Texto, Comillas(Entrecomillado(s, i, c), c));
        } else if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && c1 == QLatin1Char('\'')) {
            ++i;
            agregar(TipoToken::Texto, Comillas(Entrecomillado(s, i, c1), c1));
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar cierre = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            agregar(TipoToken::Citado, Comillas(Entrecomillado(s, i, cierre), kComillaNombre));
        } else if (c.isDigit() || (c == QLatin1Char('.') && c1.isDigit())) {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('.') ||
                             ((s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')) &&
                              (s[i - 1] == QLatin1Char('e') || s[i - 1] == QLatin1Char('E')))))
                ++i;
            agregar(TipoToken::Numero, s.mid(ini, i - ini));
        } else if (InicioPalabra(c)) {
            while (i < n && SiguePalabra(s[i])) ++i;
            agregar(TipoToken::Palabra, s.mid(ini, i - ini));
        } else if (c == QLatin1Char('@') || c == QLatin1Char('?') ||
                   ((c == QLatin1Char(':') || c == QLatin1Char('$')) && InicioPalabra(c1))) {
            ++i;
            while (i < n && SiguePalabra(s[i])) ++i;
            agregar(TipoToken::Variable, s.mid(ini, i - ini));
        } else {
            static const char* const dobles[] = {"<>", "!=", "<=", ">=", "||", "==", "!<", "!>", "<<", ">>"};
            const QString par = s.mid(i, 2);
            i += 1;
            for (const char* d : dobles)
                if (par == QLatin1String(d)) {
                    i += 1;
                    break;
                }
            agregar(TipoToken::Simbolo, s.mid(ini, i - ini));
        }
    }
    return t;
}

QString Escribir(const std::vector<Token>& tokens) {
    QString r;
    for (const Token& t : tokens) {
        r += t.antes;
        if (!t.borrado) r += t.texto;
        r += t.despues;
    }
    return r;
}

}  // namespace vq::sqlite
