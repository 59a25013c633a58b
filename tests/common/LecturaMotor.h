#pragma once
// How the engine reads a translated text: '' doubles a quote, "--" ends at
// LF only, "/*" at the first "*/", x'..' is a blob, [..] `..` ".." are names.
// The translator's property test and its fuzz target hold translations to it:
// literals kept, no comment, no clause word lost, no restricted name.
#include <QString>
#include <QStringList>

namespace prueba {

struct LecturaMotor {
    QStringList literales;  // as written, quotes included
    QStringList palabras;   // unquoted words
    QStringList nombres;    // quoted names, without their quotes
    int comentarios = 0;
};

inline LecturaMotor ComoMotor(const QString& s) {
    LecturaMotor r;
    auto hasta = [&](qsizetype i, QChar cierre) {  // past the closing character, doubled ones standing for themselves
        for (++i; i < s.size(); ++i)
            if (s[i] == cierre && !(i + 1 < s.size() && s[i + 1] == cierre && ++i)) return i + 1;
        return s.size();
    };
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        const QStringView resto = QStringView(s).mid(i);
        qsizetype j = i + 1;
        if (resto.startsWith(u"--")) {
            j = s.indexOf(QLatin1Char('\n'), i);
            ++r.comentarios;
        } else if (resto.startsWith(u"/*")) {
            j = s.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? -1 : j + 2;
            ++r.comentarios;
        } else if (c == u'\'' || ((c == u'x' || c == u'X') && i + 1 < s.size() && s[i + 1] == u'\'')) {
            j = hasta(c == u'\'' ? i : i + 1, QLatin1Char('\''));
            r.literales << s.mid(i, j - i);
        } else if (c == u'`' || c == u'"') {
            j = hasta(i, c);
            r.nombres << s.mid(i + 1, j - i - 2);
        } else if (c == u'[') {
            j = s.indexOf(QLatin1Char(']'), i) + 1;
            if (j > 0) r.nombres << s.mid(i + 1, j - i - 2);
        } else if (c.isLetterOrNumber() || c == u'_') {
            while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'$')) ++j;
            r.palabras << s.mid(i, j - i);
        }
        i = j <= 0 ? s.size() : j;
    }
    return r;
}

}  // namespace prueba
