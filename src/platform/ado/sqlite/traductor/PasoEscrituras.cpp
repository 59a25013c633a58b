// Writes as the server does them: an IDENTITY column numbers itself (an
// explicit value for it is refused), and a value written into an integer,
// decimal, date or sized text column is converted, or refused, as the server
// converts it.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

#include <QStringList>
#include <algorithm>

namespace vq::sqlite::tsql {

namespace {

// The server's name of an integer type, whose range vq_entero checks; empty
// for another type.
QString TipoEntero(const QString& tipo) {
    if (tipo == QLatin1String("INT") || tipo == QLatin1String("INTEGER")) return QStringLiteral("int");
    for (const char* t : {"SMALLINT", "TINYINT", "BIGINT"})
        if (tipo == QLatin1String(t)) return tipo.toLower();
    return {};
}

// The S position of the last part of the dotted name that starts at k
// (dbo.T, `T`), -1 when no name starts there.
int FinNombre(Sentencia& st, int k) {
    if (k >= st.N() || (st.S(k).tipo != TipoToken::Palabra && st.S(k).tipo != TipoToken::Citado) || EsClave(st.S(k)))
        return -1;
    while (st.Sim(k + 1, ".") && k + 2 < st.N()) k += 2;
    return k;
}

const ColumnaDeclarada* Buscar(const std::vector<ColumnaDeclarada>& columnas, const QString& nombre) {
    for (const ColumnaDeclarada& c : columnas)
        if (c.nombre == nombre) return &c;
    return nullptr;
}

bool TieneIdentidad(const std::vector<ColumnaDeclarada>& columnas) {
    return std::any_of(columnas.begin(), columnas.end(), [](const ColumnaDeclarada& c) { return c.identidad; });
}

// ------------------------------------------------------- CREATE TABLE

// A column definition [i, f] with IDENTITY at k: an INTEGER PRIMARY KEY
// AUTOINCREMENT, which numbers itself from 1 by 1 and never reuses a number.
void Identidad(Sentencia& st, int i, int f, int k, bool otraClave) {
    int finIdentidad = k;
    if (st.Sim(k + 1, "(")) {
        finIdentidad = st.pareja[k + 1];
        const auto args = Argumentos(st, k + 1);
        const bool unoYUno = args.size() == 2 && std::all_of(args.begin(), args.end(), [&](std::pair<int, int> a) {
            return a.first == a.second && st.S(a.first).texto == QLatin1String("1");
        });
        if (!unoYUno) NoAdmitido(st.TextoEntre(k, finIdentidad), st.t);
    }
    const QString tipo = st.S(i + 1).texto.toUpper();
    if (tipo != QLatin1String("INT") && tipo != QLatin1String("INTEGER") && tipo != QLatin1String("BIGINT"))
        NoAdmitido(QStringLiteral("IDENTITY en una columna %1").arg(tipo), st.t);
    int clave = -1;
    for (int m = i; m < f; ++m)
        if (st.Es(m, "PRIMARY") && st.Es(m + 1, "KEY")) clave = m + 1;
    if (clave < 0 && otraClave) NoAdmitido(QStringLiteral("IDENTITY en una columna que no es la clave primaria"), st.t);
    st.S(i + 1).texto = QStringLiteral("INTEGER");
    st.Quitar(k, finIdentidad);
    if (clave < 0) {
        st.S(f).despues += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    } else {
        if (st.Es(clave + 1, "CLUSTERED")) st.Quitar(clave + 1, clave + 1);
        st.S(clave).despues += QStringLiteral(" AUTOINCREMENT");
    }
}

// CREATE TABLE name (definitions): its IDENTITY columns, and its columns as
// the file will declare them.
void CrearTabla(Sentencia& st, TablasDeclaradas& tablas) {
    const int fin = FinNombre(st, 2);
    if (fin < 0 || !st.Sim(fin + 1, "(") || st.pareja[fin + 1] < 0) return;
    auto definiciones = Argumentos(st, fin + 1);
    if (!definiciones.empty() && definiciones.back().first > definiciones.back().second) {
        st.Quitar(definiciones.back().first - 1, definiciones.back().first - 1, false);  // (a INT, b INT,)
        definiciones.pop_back();
    }
    int claves = 0;
    for (const auto& [i, f] : definiciones)
        for (int m = i; m < f; ++m) claves += st.Es(m, "PRIMARY") && st.Es(m + 1, "KEY");
    std::vector<ColumnaDeclarada> columnas;
    int identidades = 0;
    for (const auto& [i, f] : definiciones)
        for (int k = i + 1; k <= f; ++k) identidades += st.Es(k, "IDENTITY");
    if (identidades > 1)
        ErrorDelServidor(2744, QStringLiteral("Se especificaron varias columnas de identidad para la tabla '%1'. Solo se "
                                              "permite una columna de identidad por tabla.").arg(st.S(fin).texto));
    for (const auto& [i, f] : definiciones) {
        if (st.Es(i, "CONSTRAINT") || st.Es(i, "PRIMARY") || st.Es(i, "UNIQUE") || st.Es(i, "FOREIGN") ||
            st.Es(i, "CHECK") || st.Es(i, "INDEX"))
            continue;
        ColumnaDeclarada c;
        c.nombre = NombreColumna(st.S(i));
        c.tipo = i < f ? st.S(i + 1).texto.toUpper() : QString();
        if (i + 2 < f && st.Sim(i + 2, "(") && st.pareja[i + 2] > 0)
            c.medida = st.TextoEntre(i + 3, st.pareja[i + 2] - 1).remove(QLatin1Char(' '));
        for (int k = i + 1; k <= f; ++k)
            if (st.Es(k, "IDENTITY")) {
                bool propia = false;
                for (int m = i; m < f; ++m) propia |= st.Es(m, "PRIMARY") && st.Es(m + 1, "KEY");
                Identidad(st, i, f, k, claves > (propia ? 1 : 0));
                c.tipo = QStringLiteral("INTEGER");
                c.identidad = true;
                break;
            }
        columnas.push_back(std::move(c));
    }
    tablas.insert(NombreColumna(st.S(fin)), std::move(columnas));
}

// ------------------------------------------------- INSERT and UPDATE

// The conversion of what is written into a column of that type.
bool ConversionDe(const ColumnaDeclarada* c, QString& abre, QString& cierra) {
    if (!c) return false;
    if (const QString entero = TipoEntero(c->tipo); !entero.isEmpty()) {
        abre = QStringLiteral("vq_entero(");
        cierra = QStringLiteral(", '%1')").arg(entero);
        return true;
    }
    if (TipoDinero(c->tipo)) {
        abre = QStringLiteral("vq_dinero(");
        cierra = QStringLiteral(")");
        return true;
    }
    if (TipoDecimal(c->tipo)) {  // DECIMAL(p[,s]) rounds to its scale; the server's default is (18,0)
        const QStringList medida = c->medida.split(QLatin1Char(','));
        abre = QStringLiteral("vq_decimal(");
        cierra = QStringLiteral(", %1, %2)").arg(c->medida.isEmpty() ? QStringLiteral("18") : medida[0],
                                                 medida.size() > 1 ? medida[1] : QStringLiteral("0"));
        return true;
    }
    if (TipoTexto(c->tipo)) {  // VARCHAR(n), CHAR(n): a longer text is the server's 8152, a CHAR padded
        bool largo = false;
        const int n = c->medida.toInt(&largo);
        if (!largo || n <= 0) return false;  // VARCHAR(MAX), TEXT
        const bool fijo = c->tipo == QLatin1String("CHAR") || c->tipo == QLatin1String("NCHAR");
        abre = QStringLiteral("vq_columna(");
        cierra = QStringLiteral(", %1, %2)").arg(n).arg(fijo ? 1 : 0);
        return true;
    }
    if (!TipoFechaDeclarado(c->tipo)) return false;
    abre = QStringLiteral("vq_guardarfecha(");
    cierra = QStringLiteral(")");
    return true;
}

void Agregar(std::vector<Conversion>& r, int desde, int hasta, const ColumnaDeclarada* c) {
    Conversion x{desde, hasta, {}, {}};
    if (ConversionDe(c, x.abre, x.cierra)) r.push_back(std::move(x));
}

// The number of items in the select list of the SELECT that starts at k
// (WITH ... SELECT, (SELECT ...)); -1 for "*" or when it cannot be told.
int ElementosSelect(Sentencia& st, int k) {
    while (k < st.N() && !st.Es(k, "SELECT")) ++k;
    int n = 1;
    for (int m = k + 1; m < st.N(); ++m) {
        if (st.abre[m] != st.abre[k]) continue;
        if (st.Sim(m, "*") && (st.Es(m - 1, "SELECT") || st.Sim(m - 1, ",") || st.Sim(m - 1, "."))) return -1;
        if (st.Sim(m, ",")) ++n;
        if (st.Es(m, "FROM") || st.Es(m, "UNION") || st.Es(m, "WHERE") || st.Es(m, "ORDER")) break;
    }
    return k < st.N() ? n : -1;
}

// The columns an INSERT without a column list fills: all of them, or all
// but the identity when the values leave it out (which then are named, as
// the engine would give the first value to the identity).
std::vector<const ColumnaDeclarada*> ColumnasImplicitas(Sentencia& st, int nombre,
                                                        const std::vector<ColumnaDeclarada>& tabla, int valores) {
    std::vector<const ColumnaDeclarada*> r;
    if (TieneIdentidad(tabla) && valores == static_cast<int>(tabla.size()))
        ErrorDelServidor(8101, QStringLiteral("Solo se puede especificar un valor explícito para la columna de identidad "
                                              "de la tabla '%1' cuando se usa una lista de columnas e IDENTITY_INSERT es ON.")
                                   .arg(st.S(nombre).texto));
    const bool sinIdentidad = TieneIdentidad(tabla) && valores == static_cast<int>(tabla.size()) - 1;
    QStringList nombres;
    for (const ColumnaDeclarada& c : tabla) {
        if (sinIdentidad && c.identidad) continue;
        r.push_back(&c);
        nombres << CitarNombre(c.nombre);
    }
    if (sinIdentidad) st.S(nombre).despues += QStringLiteral(" (%1)").arg(nombres.join(QStringLiteral(", ")));
    return r;
}

void ConversionesInsert(Sentencia& st, const TablasDeclaradas& tablas, std::vector<Conversion>& r) {
    const int nombre = FinNombre(st, st.Es(1, "INTO") ? 2 : 1);
    if (nombre < 0) return;
    const auto tabla = tablas.constFind(NombreColumna(st.S(nombre)));
    if (tabla == tablas.cend()) return;
    int k = nombre + 1;
    if (st.Es(k, "WITH") && st.Sim(k + 1, "(") && SoloPistas(st, k + 1, st.pareja[k + 1]))
        k = st.pareja[k + 1] + 1;  // INSERT INTO T WITH (TABLOCK) (...)
    std::vector<const ColumnaDeclarada*> columnas;
    const bool lista = st.Sim(k, "(") && st.pareja[k] > 0 && !st.Es(k + 1, "SELECT") && !st.Es(k + 1, "WITH");
    if (lista) {
        for (const auto& [i, f] : Argumentos(st, k)) columnas.push_back(Buscar(*tabla, NombreColumna(st.S(f))));
        k = st.pareja[k] + 1;
        // The server numbers the column itself (IDENTITY_INSERT is not admitted).
        for (const ColumnaDeclarada* c : columnas)
            if (c && c->identidad)
                ErrorDelServidor(544, QStringLiteral("No se puede insertar un valor explícito en la columna de identidad "
                                                     "de la tabla '%1' cuando IDENTITY_INSERT es OFF.")
                                          .arg(st.S(nombre).texto));
    }
    if (st.Es(k, "VALUES")) {
        bool primera = true;
        for (int a = k + 1; st.Sim(a, "(") && st.pareja[a] > 0; a = st.pareja[a] + 2) {
            const auto valores = Argumentos(st, a);
            if (!lista && std::exchange(primera, false))
                columnas = ColumnasImplicitas(st, nombre, *tabla, static_cast<int>(valores.size()));
            if (valores.size() != columnas.size()) return;  // the engine names the mismatch
            for (size_t v = 0; v < valores.size(); ++v) Agregar(r, valores[v].first, valores[v].second, columnas[v]);
            if (!st.Sim(st.pareja[a] + 1, ",")) break;
        }
        return;
    }
    if (!st.Es(k, "SELECT") && !st.Es(k, "WITH") && !st.Sim(k, "(")) return;
    int ultimo = st.N() - 1;
    if (st.Sim(ultimo, ";")) --ultimo;
    if (!lista) columnas = ColumnasImplicitas(st, nombre, *tabla, ElementosSelect(st, k));
    // The rows of the SELECT, whatever its form, by position: each value
    // converted as it is written.
    QStringList nombres, valores;
    bool alguna = false;
    for (size_t c = 0; c < columnas.size(); ++c) {
        const QString n = QStringLiteral("c%1").arg(c + 1);
        QString abre, cierra;
        const bool convierte = ConversionDe(columnas[c], abre, cierra);
        alguna |= convierte;
        nombres << n;
        valores << (convierte ? abre + n + cierra : n);
    }
    if (!alguna) return;
    r.push_back({k, ultimo, QStringLiteral("WITH vq_origen(%1) AS (").arg(nombres.join(QStringLiteral(", "))),
                 QStringLiteral(") SELECT %1 FROM vq_origen").arg(valores.join(QStringLiteral(", ")))});
}

// UPDATE T SET a = x, b = y [FROM ...] [WHERE ...].
void ConversionesUpdate(Sentencia& st, const TablasDeclaradas& tablas, std::vector<Conversion>& r) {
    int set = 1;
    while (set < st.N() && !(st.Es(set, "SET") && st.abre[set] == -1)) ++set;
    const int nombre = FinNombre(st, 1);
    if (set >= st.N() || nombre != set - 1) return;
    const auto tabla = tablas.constFind(NombreColumna(st.S(nombre)));
    if (tabla == tablas.cend()) return;
    int inicio = set + 1;
    for (int m = set + 1; m <= st.N(); ++m) {
        const bool fin = m == st.N() || (st.abre[m] == -1 && (st.Es(m, "FROM") || st.Es(m, "WHERE") ||
                                                             st.Es(m, "OPTION") || st.Sim(m, ";")));
        if (!fin && !(st.abre[m] == -1 && st.Sim(m, ","))) continue;
        int igual = inicio;
        while (igual < m && !st.Sim(igual, "=")) ++igual;
        if (igual > inicio && igual + 1 < m && FinNombre(st, inicio) == igual - 1) {
            const ColumnaDeclarada* c = Buscar(*tabla, NombreColumna(st.S(igual - 1)));
            if (c && c->identidad)
                ErrorDelServidor(8102, QStringLiteral("No se puede actualizar la columna de identidad '%1'.")
                                           .arg(st.S(igual - 1).texto));
            Agregar(r, igual + 1, m - 1, c);
        }
        if (fin) break;
        inicio = m + 1;
    }
}

}  // namespace

void TraducirIdentidad(Sentencia& st, TablasDeclaradas& tablas, std::optional<QString>& ultimaInsercion) {
    if (st.Es(0, "CREATE") && st.Es(1, "TABLE")) CrearTabla(st, tablas);
    if (st.Es(0, "INSERT")) {
        const int nombre = FinNombre(st, st.Es(1, "INTO") ? 2 : 1);
        ultimaInsercion = nombre < 0 ? QString() : NombreColumna(st.S(nombre));
    }
}

namespace {

// ALTER TABLE T ADD c INT|BIGINT IDENTITY[(1,1)] [NOT NULL]: the S positions
// of T and c, or false.
bool FormaAgregarIdentidad(Sentencia& st, int& nombre, int& columna) {
    nombre = FinNombre(st, 2);
    columna = nombre + 2;
    if (nombre < 0 || !st.Es(nombre + 1, "ADD") || FinNombre(st, columna) != columna || !st.Es(columna + 2, "IDENTITY"))
        return false;
    const QString tipo = st.S(columna + 1).texto.toUpper();
    if (tipo != QLatin1String("INT") && tipo != QLatin1String("INTEGER") && tipo != QLatin1String("BIGINT")) return false;
    int fin = columna + 2;
    if (st.Sim(fin + 1, "(")) {
        const auto args = Argumentos(st, fin + 1);
        if (args.size() != 2 || std::any_of(args.begin(), args.end(), [&](std::pair<int, int> a) {
                return a.first != a.second || st.S(a.first).texto != QLatin1String("1");
            }))
            return false;
        fin = st.pareja[fin + 1];
    }
    if (st.Es(fin + 1, "NOT") && st.Es(fin + 2, "NULL")) fin += 2;
    if (st.Sim(fin + 1, ";")) ++fin;
    return fin == st.N() - 1;
}

}  // namespace

// A step the backend runs (IdentidadAgregada.h), which rebuilds the table
// numbering its rows; a table that has an identity already is the server's
// 2744; another form with IDENTITY (another type or seed, more columns) is
// refused by name.
bool AgregarIdentidad(Sentencia& st, TablasDeclaradas& tablas, SentenciaTraducida& out) {
    if (!st.Es(0, "ALTER") || !st.Es(1, "TABLE")) return false;
    int nombre = -1, columna = -1;
    if (!FormaAgregarIdentidad(st, nombre, columna)) {
        for (int m = 2; m < st.N(); ++m)
            if (st.Es(m, "IDENTITY"))
                NoAdmitido(QStringLiteral("ALTER TABLE ... ADD ... IDENTITY salvo una columna INT o BIGINT "
                                          "IDENTITY(1,1)"), st.t);
        return false;
    }
    std::vector<ColumnaDeclarada>* tabla = nullptr;
    if (const auto it = tablas.find(NombreColumna(st.S(nombre))); it != tablas.end()) tabla = &*it;
    if (tabla && TieneIdentidad(*tabla))
        ErrorDelServidor(2744, QStringLiteral("Se especificaron varias columnas de identidad para la tabla '%1'. Solo se "
                                              "permite una columna de identidad por tabla.").arg(st.S(nombre).texto));
    ColumnaDeclarada c;
    c.nombre = NombreColumna(st.S(columna));
    c.tipo = QStringLiteral("INTEGER");
    c.identidad = true;
    if (tabla) tabla->push_back(c);
    out.clase = ClaseSentencia::AgregarIdentidad;
    out.texto = NombreColumna(st.S(nombre));
    QString escrita = st.S(columna).texto;
    if (st.S(columna).tipo == TipoToken::Citado) escrita = escrita.mid(1, escrita.size() - 2);
    out.asignadas = {escrita};
    return true;
}

std::vector<Conversion> ConversionesAlEscribir(Sentencia& st, const TablasDeclaradas& tablas) {
    std::vector<Conversion> r;
    if (st.Es(0, "INSERT")) ConversionesInsert(st, tablas, r);
    else if (st.Es(0, "UPDATE")) ConversionesUpdate(st, tablas, r);
    return r;
}

// Around everything the other passes wrote there: these conversions are the
// outermost call of each value.
void AplicarConversiones(Sentencia& st, const std::vector<Conversion>& conversiones) {
    for (const Conversion& c : conversiones) {
        if (c.siLibre && !QString(st.S(c.desde).antes).remove(c.abre).isEmpty()) continue;
        st.S(c.desde).antes.prepend(c.abre);
        st.S(c.hasta).despues += c.cierra;
    }
}

}  // namespace vq::sqlite::tsql
