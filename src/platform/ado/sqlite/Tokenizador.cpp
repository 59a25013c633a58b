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
        for (; i < n && s[i].isSpace(); ++i) l.salto |= s[i] == QLatin1Char('\r') || s[i] == QLatin1Char('\n');
    } else if (c == QLatin1Char('-') && c1 == QLatin1Char('-')) {
        l.tipo = TipoToken::Comentario;
        while (i < n && s[i] != QLatin1Char('\r') && s[i] != QLatin1Char('\n')) ++i;
    } else if (c == QLatin1Char('/') && c1 == QLatin1Char('*')) {
        l.tipo = TipoToken::Comentario;
        const qsizetype fin = s.indexOf(QLatin1String("*/"), i + 2);
        if (fin < 0)
            Malformado(kComentarioSinCerrar, QStringLiteral("Falta cerrar el comentario que abre en: %1").arg(Desde(s, i)));
        i = fin + 2;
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
    } else {
        i += Doble(c, c1) ? 2 : 1;
    }
    l.fin = i;
    return true;
}

// Quoted names become `x` and N'...' plain '...': the only changes made here.
std::vector<Token> Tokenizar(const QString& s) {
    std::vector<Token> t;
    t.reserve(static_cast<size_t>(s.size() / 4) + 4);
    LectorTsql lector(s);
    for (Lexema l; lector.Leer(l);) {
        const QStringView texto = QStringView(s).mid(l.desde, l.fin - l.desde);
        t.push_back(Token{l.tipo, l.tipo == TipoToken::Citado ? Nombre(texto) : texto.toString(), {}, {}});
        t.back().salto = l.salto;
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
