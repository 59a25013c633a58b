#include "platform/ado/Fechas.h"

#include <algorithm>

namespace vq {

namespace {

bool Digitos(const char* p, int n, int& v) {
    v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
        v = v * 10 + (p[i] - '0');
    }
    return true;
}

bool LeerHora(const char* p, int n, QTime& hora) {
    int h, m, s = 0, ms = 0;
    if (n < 5 || !Digitos(p, 2, h) || p[2] != ':' || !Digitos(p + 3, 2, m)) return false;
    int i = 5;
    if (i < n && p[i] == ':') {
        if (n < 8 || !Digitos(p + 6, 2, s)) return false;
        i = 8;
        if (i < n && p[i] == '.') {
            int f = 0, dig = 0;
            for (++i; i < n && p[i] >= '0' && p[i] <= '9'; ++i)
                if (dig < 3) f = f * 10 + (p[i] - '0'), ++dig;
            while (dig < 3) f *= 10, ++dig;
            ms = f;
        }
    }
    if (i != n) return false;
    hora = QTime(h, m, s, ms);
    return hora.isValid();
}

}  // namespace

namespace {

// The day of a date text and where its time of day starts; false when the
// text starts with no valid day.
bool LeerDia(const char* p, int n, int& y, int& mo, int& d, int& resto) {
    if (n >= 10 && p[4] == '-' && p[7] == '-') {
        if (!Digitos(p, 4, y) || !Digitos(p + 5, 2, mo) || !Digitos(p + 8, 2, d)) return false;
        resto = 10;
    } else if (n >= 8 && Digitos(p, 4, y) && Digitos(p + 4, 2, mo) && Digitos(p + 6, 2, d)) {
        resto = 8;
    } else {
        return false;
    }
    return QDate::isValid(y, mo, d);
}

// The time of day after the day, if any.
bool LeerResto(const char* p, int n, int resto, QTime& hora) {
    hora = QTime(0, 0);
    if (resto == n) return true;
    if (p[resto] != ' ' && p[resto] != 'T') return false;
    return LeerHora(p + resto + 1, n - resto - 1, hora);
}

}  // namespace

bool LeerFecha(const char* p, int n, QDate& fecha, QTime& hora) {
    int y, mo, d, resto;
    if (!LeerDia(p, n, y, mo, d, resto) || !LeerResto(p, n, resto, hora)) return false;
    fecha = QDate(y, mo, d);
    return true;
}

namespace {

// A number of one or more digits at p[i]; i past it.
bool Cifras(const char* p, int n, int& i, int maximo, int& v) {
    const int desde = i;
    v = 0;
    for (; i < n && i - desde < maximo && p[i] >= '0' && p[i] <= '9'; ++i) v = v * 10 + (p[i] - '0');
    return i > desde;
}

// The order of a date's three numbers.
enum class Orden { Dma, Mda, Amd };

// Three numbers split by one of / - . in the given order, then an optional
// time; a two-digit year before 50 in this century.
bool LeerEnOrden(const char* p, int n, Orden orden, QDate& fecha, QTime& hora) {
    int i = 0, v[3], largo[3];
    char sep = 0;
    for (int k = 0; k < 3; ++k) {
        const int desde = i;
        if (!Cifras(p, n, i, 4, v[k])) return false;
        largo[k] = i - desde;
        if (k == 2) break;
        if (i >= n || (p[i] != '/' && p[i] != '-' && p[i] != '.') || (sep && p[i] != sep)) return false;
        sep = p[i++];
    }
    const int a = orden == Orden::Amd ? 0 : 2;
    if (largo[a] != 2 && largo[a] != 4) return false;
    for (int k = 0; k < 3; ++k)
        if (k != a && largo[k] > 2) return false;
    int y = v[a], m = v[orden == Orden::Mda ? 0 : 1], d = v[orden == Orden::Dma ? 0 : orden == Orden::Mda ? 1 : 2];
    if (largo[a] == 2) y += y < 50 ? 2000 : 1900;
    fecha = QDate(y, m, d);
    hora = QTime(0, 0);
    if (!fecha.isValid()) return false;
    if (i == n) return true;
    return p[i] == ' ' && LeerHora(p + i + 1, n - i - 1, hora);
}

// 'yymmdd', as the server reads six digits.
bool LeerSeisCifras(const char* p, int n, QDate& fecha, QTime& hora) {
    int y, m, d;
    if (n < 6 || !Digitos(p, 2, y) || !Digitos(p + 2, 2, m) || !Digitos(p + 4, 2, d)) return false;
    fecha = QDate(y + (y < 50 ? 2000 : 1900), m, d);
    return fecha.isValid() && LeerResto(p, n, 6, hora);
}

// A time of day alone ('10:30', '9:05:30'), on the server's day zero.
bool LeerSoloHora(const char* p, int n, QDate& fecha, QTime& hora) {
    if (n >= 2 && p[1] == ':') {
        char dos[16];
        if (n > 14) return false;
        dos[0] = '0';
        std::copy(p, p + n, dos + 1);
        return LeerSoloHora(dos, n + 1, fecha, hora);
    }
    fecha = QDate(1900, 1, 1);
    return LeerHora(p, n, hora);
}

void QuitarBlancos(const char*& p, int& n) {
    while (n > 0 && p[0] == ' ') ++p, --n;
    while (n > 0 && p[n - 1] == ' ') --n;
}

}  // namespace

bool LeerFechaServidor(const char* p, int n, QDate& fecha, QTime& hora) {
    QuitarBlancos(p, n);
    if (n == 0) {  // the server's day zero
        fecha = QDate(1900, 1, 1);
        hora = QTime(0, 0);
        return true;
    }
    return LeerFecha(p, n, fecha, hora) || LeerEnOrden(p, n, Orden::Dma, fecha, hora) ||
           LeerSeisCifras(p, n, fecha, hora) || LeerSoloHora(p, n, fecha, hora);
}

bool LeerFechaEstilo(const char* p, int n, int estilo, QDate& fecha, QTime& hora) {
    QuitarBlancos(p, n);
    switch (estilo % 100) {
    case 1:
    case 10: return LeerFecha(p, n, fecha, hora) || LeerEnOrden(p, n, Orden::Mda, fecha, hora);
    case 2:
    case 11: return LeerFecha(p, n, fecha, hora) || LeerEnOrden(p, n, Orden::Amd, fecha, hora);
    case 12: return LeerFecha(p, n, fecha, hora) || LeerSeisCifras(p, n, fecha, hora);
    default: return LeerFechaServidor(p, n, fecha, hora);  // day first, or ISO
    }
}

QDateTime FechaLocal(const QDate& fecha, const QTime& hora) {
    QDateTime d(fecha, hora);
    if (!d.isValid()) d = QDateTime(fecha, hora, Qt::UTC);  // a local time skipped by a clock change
    return d;
}

Variant ValorFecha(const Variant& v) {
    if (v.Type() != VarType::String && v.Type() != VarType::Long) return v;
    const QByteArray b = v.ToString().toLatin1();
    QDate f;
    QTime h;
    if (!LeerFecha(b.constData(), static_cast<int>(b.size()), f, h)) return v;
    return Variant(FechaLocal(f, h));
}

namespace {

// The date written by its pattern ("dd/MM/yyyy", "yy.MM.dd", ...) digit by
// digit into `destino` (10 bytes at most); its length, or -1 for a year
// beyond four digits. The calendar's own formatting reads its pattern again
// on every call, and a converted column calls it once per row.
int Componer(int anio, int mes, int dia, const char* patron, char* destino) {
    if (anio < 0 || anio > 9999) return -1;
    char* d = destino;
    const auto cifras = [&d](int n, int div) {
        for (; div > 0; div /= 10) *d++ = static_cast<char>('0' + n / div % 10);
    };
    for (const char* p = patron; *p;) {
        // Compared a character at a time (the text ends in a zero): a call per row and field adds up.
        if (p[0] == 'y' && p[1] == 'y' && p[2] == 'y' && p[3] == 'y') {
            cifras(anio, 1000);
            p += 4;
        } else if ((p[0] == 'y' || p[0] == 'M' || p[0] == 'd') && p[1] == p[0]) {
            cifras(*p == 'y' ? anio % 100 : *p == 'M' ? mes : dia, 10);
            p += 2;
        } else {
            *d++ = *p++;
        }
    }
    return static_cast<int>(d - destino);
}

// The pattern of a style that writes the date alone; null for the others.
const char* PatronFecha(int estilo) {
    switch (estilo) {
    case 1: return "MM/dd/yy";
    case 101: return "MM/dd/yyyy";
    case 2: return "yy.MM.dd";
    case 102: return "yyyy.MM.dd";
    case 3: return "dd/MM/yy";
    case 103: return "dd/MM/yyyy";
    case 4: return "dd.MM.yy";
    case 104: return "dd.MM.yyyy";
    case 5: return "dd-MM-yy";
    case 105: return "dd-MM-yyyy";
    case 10: return "MM-dd-yy";
    case 110: return "MM-dd-yyyy";
    case 11: return "yy/MM/dd";
    case 111: return "yyyy/MM/dd";
    case 12: return "yyMMdd";
    case 112: return "yyyyMMdd";
    case 23: return "yyyy-MM-dd";
    default: return nullptr;
    }
}

}  // namespace

int FechaEstilo(const QDate& fecha, int estilo, char* destino) {
    const char* patron = PatronFecha(estilo);
    int anio = 0, mes = 0, dia = 0;
    fecha.getDate(&anio, &mes, &dia);  // each of year(), month(), day() works the calendar out again
    return patron ? Componer(anio, mes, dia, patron, destino) : -1;
}

int FechaEstilo(const char* texto, int largo, int estilo, char* destino) {
    const char* patron = PatronFecha(estilo);
    int y, mo, d, resto;
    QTime hora;
    if (!patron || !LeerDia(texto, largo, y, mo, d, resto)) return -1;
    // A day alone (a date column's common value) has no time to check.
    if (resto != largo && !LeerResto(texto, largo, resto, hora)) return -1;
    return Componer(y, mo, d, patron, destino);
}

QString FormatoEstilo(const QDate& f, const QTime& h, int estilo) {
    char texto[16];
    if (const int n = FechaEstilo(f, estilo, texto); n >= 0) return QString::fromLatin1(texto, n);
    if (const char* patron = PatronFecha(estilo)) return f.toString(QLatin1String(patron));
    switch (estilo) {
    case 8:
    case 108: return h.toString(QStringLiteral("HH:mm:ss"));
    case 20:
    case 120: return f.toString(QStringLiteral("yyyy-MM-dd")) + h.toString(QStringLiteral(" HH:mm:ss"));
    case 21:
    case 121: return f.toString(QStringLiteral("yyyy-MM-dd")) + h.toString(QStringLiteral(" HH:mm:ss.zzz"));
    case 126: return f.toString(QStringLiteral("yyyy-MM-dd")) + h.toString(QStringLiteral("'T'HH:mm:ss.zzz"));
    default: return {};
    }
}

}  // namespace vq
