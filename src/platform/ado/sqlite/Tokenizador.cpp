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

// Moves i from the opening character of a quoted run past the closing one, a
// doubled closing character standing for itself; a run the text never closes
// is error 105 (it is never closed silently).
void Cerrar(const QString& s, qsizetype& i, QChar cierre) {
    const qsizetype inicio = i;
    for (++i; (i = s.indexOf(cierre, i)) >= 0;) {
        ++i;
        if (i < s.size() && s[i] == cierre) ++i;  // doubled: stands for itself
        else return;
    }
    Malformado(kComillaSinCerrar, QStringLiteral("Falta cerrar %1 que abre en: %2")
                                      .arg(cierre == QLatin1Char(']') ? QStringLiteral("el corchete")
                                                                      : QStringLiteral("las comillas"),
                                           Desde(s, inicio)));
}

// Moves i from the "/*" at i past the "*/" that closes it. Comments nest as
// on the server: each "/*" inside needs its own "*/".
void CerrarComentario(const QString& s, qsizetype& i) {
    const qsizetype inicio = i;
    int abiertos = 0;
    for (const qsizetype n = s.size(); i + 1 < n;) {
        if (s[i] == QLatin1Char('/') && s[i + 1] == QLatin1Char('*')) ++abiertos, i += 2;
        else if (s[i] == QLatin1Char('*') && s[i + 1] == QLatin1Char('/')) {
            i += 2;
            if (--abiertos == 0) return;
        } else ++i;
    }
    Malformado(kComentarioSinCerrar, QStringLiteral("Falta cerrar el comentario que abre en: %1").arg(Desde(s, inicio)));
}

bool EsSalto(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

bool SaltoEntre(const QString& s, qsizetype desde, qsizetype hasta) {
    for (qsizetype i = desde; i < hasta; ++i)
        if (EsSalto(s[i])) return true;
    return false;
}

// A quoted name ("x" or [x]) as CitarNombre writes it.
QString Nombre(QStringView citado) {
    const QChar cierre = citado.front() == u'[' ? QLatin1Char(']') : QLatin1Char('"');
    QString d = citado.mid(1, citado.size() - 2).toString();
    d.replace(QString(2, cierre), QString(cierre));
    return CitarNombre(d);
}

// The two-character operators: <> != <= >= || == !< !> << >>.
bool Doble(QChar a, QChar b) {
    switch (a.unicode()) {
    case u'<': return b == u'>' || b == u'=' || b == u'<';
    case u'>': return b == u'=' || b == u'>';
    case u'!': return b == u'=' || b == u'<' || b == u'>';
    case u'|': return b == u'|';
    case u'=': return b == u'=';
    default: return false;
    }
}

bool EsNumero(const QString& s, qsizetype i) {
    return s[i].isLetterOrNumber() || s[i] == QLatin1Char('.') ||
           ((s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')) &&
            (s[i - 1] == QLatin1Char('e') || s[i - 1] == QLatin1Char('E')));
}

}  // namespace

QString CitarNombre(QString nombre) {
    nombre.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + nombre + QLatin1Char('`');
}

bool Token::Es(const char* palabra) const {
    return tipo == TipoToken::Palabra && texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

LectorTsql::LectorTsql(const QString& texto) : s_(texto) {
    // The engine reads a statement only up to a NUL: what follows would be lost
    // or read again for ever.
    if (const qsizetype nulo = s_.indexOf(QChar(0)); nulo >= 0)
        Malformado(err::kSyntax, QStringLiteral("La instrucción contiene un carácter nulo (posición %1).").arg(nulo + 1));
}

bool LectorTsql::Leer(Lexema& l) {
    const QString& s = s_;
    const qsizetype n = s.size();
    qsizetype& i = i_;
    if (i >= n) return false;
    const QChar c = s[i];
    const QChar c1 = i + 1 < n ? s[i + 1] : QChar();
    l = Lexema{TipoToken::Simbolo, i, i, i, false};
    if (c.isSpace()) {
        l.tipo = TipoToken::Espacio;
        for (; i < n && s[i].isSpace(); ++i) l.salto |= EsSalto(s[i]);
    } else if (c == QLatin1Char('-') && c1 == QLatin1Char('-')) {
        l.tipo = TipoToken::Comentario;  // up to CR or LF, as the server ends it
        while (i < n && !EsSalto(s[i])) ++i;
    } else if (c == QLatin1Char('/') && c1 == QLatin1Char('*')) {
        l.tipo = TipoToken::Comentario;
        CerrarComentario(s, i);
        l.salto = SaltoEntre(s, l.inicio, i);
    } else if (c == QLatin1Char('\'') || ((c == QLatin1Char('N') || c == QLatin1Char('n')) && c1 == QLatin1Char('\''))) {
        l.tipo = TipoToken::Texto;
        if (c != QLatin1Char('\'')) l.desde = ++i;
        Cerrar(s, i, QLatin1Char('\''));
    } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
        l.tipo = TipoToken::Citado;
        Cerrar(s, i, c == QLatin1Char('[') ? QLatin1Char(']') : c);
    } else if (c.isDigit() || (c == QLatin1Char('.') && c1.isDigit())) {
        l.tipo = TipoToken::Numero;
        while (i < n && EsNumero(s, i)) ++i;
    } else if (InicioPalabra(c)) {
        l.tipo = TipoToken::Palabra;
        while (i < n && SiguePalabra(s[i])) ++i;
    } else if (c == QLatin1Char('@') || c == QLatin1Char('?') ||
               ((c == QLatin1Char(':') || c == QLatin1Char('$')) && InicioPalabra(c1))) {
        l.tipo = TipoToken::Variable;
        ++i;
        while (i < n && SiguePalabra(s[i])) ++i;
    } else if (c == QLatin1Char('`')) {
        // The engine would read it as a name's quote; the server has no such character.
        Malformado(err::kSyntax, QStringLiteral("Sintaxis incorrecta cerca de '`': %1").arg(Desde(s, i)));
    } else {
        i += Doble(c, c1) ? 2 : 1;
    }
    l.fin = i;
    return true;
}

// Quoted names become `x`, N'...' plain '...' and a comment a blank (a line
// break where it held one): the engine ends a comment elsewhere than the
// server (a "--" only at LF, a "/*" at the first "*/"), so it never sees one.
std::vector<Token> Tokenizar(const QString& s) {
    std::vector<Token> t;
    t.reserve(static_cast<size_t>(s.size() / 4) + 4);
    LectorTsql lector(s);
    for (Lexema l; lector.Leer(l);) {
        const QStringView texto = QStringView(s).mid(l.desde, l.fin - l.desde);
        QString escrito;
        if (l.tipo == TipoToken::Citado) escrito = Nombre(texto);
        else if (l.tipo == TipoToken::Comentario) escrito = l.salto ? QStringLiteral("\n") : QStringLiteral(" ");
        else escrito = texto.toString();
        t.push_back(Token{l.tipo, std::move(escrito), {}, {}});
        t.back().salto = l.salto;
    }
    return t;
}

namespace {

bool DePalabra(QChar c) { return SiguePalabra(c) || c.isDigit(); }
bool EsComilla(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('`') || c == QLatin1Char('"'); }

// Whether the text ends in a number ("12", "1.", "1e5"): its word characters start with a digit.
bool TerminaEnNumero(const QString& r) {
    qsizetype i = r.size();
    while (i > 0 && (DePalabra(r[i - 1]) || r[i - 1] == QLatin1Char('.'))) --i;
    return i < r.size() && (r[i].isDigit() || r[i] == QLatin1Char('.'));
}

// Whether a text ending in a and one starting with b, written together,
// would read as one token (two words, two literals, a literal and a name,
// "--" or "/*", a two-character operator, a longer number, "?" and a number).
bool SeUnen(const QString& r, QChar b) {
    const QChar a = r.back();
    if (DePalabra(a) && (DePalabra(b) || EsComilla(b))) return true;
    if (EsComilla(a) && a == b) return true;
    if ((a == QLatin1Char('-') && b == QLatin1Char('-')) || (a == QLatin1Char('/') && b == QLatin1Char('*')))
        return true;
    if (a == QLatin1Char('?') && b.isDigit()) return true;
    if ((b == QLatin1Char('.') || (a == QLatin1Char('.') && b.isDigit())) && TerminaEnNumero(r)) return true;
    return Doble(a, b);
}

// Appends a piece of the output, with a blank where it would run into what precedes it.
void Juntar(QString& r, const QString& pieza) {
    if (pieza.isEmpty()) return;
    if (!r.isEmpty() && SeUnen(r, pieza.front())) r += QLatin1Char(' ');
    r += pieza;
}

}  // namespace

QString Escribir(const std::vector<Token>& tokens) {
    QString r;
    for (const Token& t : tokens) {
        Juntar(r, t.antes);
        if (!t.borrado) Juntar(r, t.texto);
        Juntar(r, t.despues);
    }
    return r;
}

}  // namespace vq::sqlite
