#include "platform/ado/Fechas.h"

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

bool LeerFecha(const char* p, int n, QDate& fecha, QTime& hora) {
    int y, mo, d, resto;
    if (n >= 10 && p[4] == '-' && p[7] == '-') {
        if (!Digitos(p, 4, y) || !Digitos(p + 5, 2, mo) || !Digitos(p + 8, 2, d)) return false;
        resto = 10;
    } else if (n >= 8 && Digitos(p, 4, y) && Digitos(p + 4, 2, mo) && Digitos(p + 6, 2, d)) {
        resto = 8;
    } else {
        return false;
    }
    fecha = QDate(y, mo, d);
    if (!fecha.isValid()) return false;
    hora = QTime(0, 0);
    if (resto == n) return true;
    if (p[resto] != ' ' && p[resto] != 'T') return false;
    return LeerHora(p + resto + 1, n - resto - 1, hora);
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

QString FormatoEstilo(const QDate& f, const QTime& h, int estilo) {
    const char* formato = nullptr;
    switch (estilo) {
    case 1: formato = "MM/dd/yy"; break;
    case 101: formato = "MM/dd/yyyy"; break;
    case 2: formato = "yy.MM.dd"; break;
    case 102: formato = "yyyy.MM.dd"; break;
    case 3: formato = "dd/MM/yy"; break;
    case 103: formato = "dd/MM/yyyy"; break;
    case 4: formato = "dd.MM.yy"; break;
    case 104: formato = "dd.MM.yyyy"; break;
    case 5: formato = "dd-MM-yy"; break;
    case 105: formato = "dd-MM-yyyy"; break;
    case 8:
    case 108: return h.toString(QStringLiteral("HH:mm:ss"));
    case 11: formato = "yy/MM/dd"; break;
    case 111: formato = "yyyy/MM/dd"; break;
    case 12: formato = "yyMMdd"; break;
    case 112: formato = "yyyyMMdd"; break;
    case 20:
    case 120: return f.toString(QStringLiteral("yyyy-MM-dd")) + h.toString(QStringLiteral(" HH:mm:ss"));
    case 21:
    case 121: return f.toString(QStringLiteral("yyyy-MM-dd")) + h.toString(QStringLiteral(" HH:mm:ss.zzz"));
    case 23: formato = "yyyy-MM-dd"; break;
    case 126: return f.toString(QStringLiteral("yyyy-MM-dd")) + h.toString(QStringLiteral("'T'HH:mm:ss.zzz"));
    default: return {};
    }
    return f.toString(QLatin1String(formato));
}

}  // namespace vq
