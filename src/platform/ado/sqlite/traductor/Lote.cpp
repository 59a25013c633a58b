// Local variables, IF ... ELSE and BEGIN ... END of a batch, read into steps.
#include "platform/ado/sqlite/traductor/Lote.h"

#include "platform/ado/sqlite/Sentencias.h"
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

#include <QHash>
#include <QStringList>

namespace vq::sqlite::tsql {

namespace {

using Tokens = std::vector<Token>;

void Agregar(Tokens& a, const Tokens& b) { a.insert(a.end(), b.begin(), b.end()); }

Tokens Tramo(const Tokens& t, size_t desde, size_t hasta) { return Tokens(t.begin() + desde, t.begin() + hasta); }

bool EsLocal(const Token& x) {
    return x.tipo == TipoToken::Variable && x.texto.startsWith(QLatin1Char('@')) &&
           !x.texto.startsWith(QLatin1String("@@"));
}

// SELECT CAST((expr) AS tipo): a value as its variable keeps it (a
// VARCHAR(3) keeps three characters, an INT set from '12' is 12, 'x' is 245).
Tokens Valor(const Tokens& expr, const QString& tipo) {
    Tokens r = Tokenizar(QStringLiteral("SELECT CAST(("));
    Agregar(r, expr);
    Agregar(r, Tokenizar(QStringLiteral(") AS %1)").arg(tipo)));
    return r;
}

// The significant token n places before the end of t (0: the last).
const Token& Anterior(const Tokens& t, int n) {
    static const Token ninguno{TipoToken::Espacio, {}, {}, {}};
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        if (it->Significativo() && n-- == 0) return *it;
    return ninguno;
}

// The significant token after index i of t.
const Token& Siguiente(const Tokens& t, size_t i) {
    static const Token ninguno{TipoToken::Espacio, {}, {}, {}};
    for (++i; i < t.size(); ++i)
        if (t[i].Significativo()) return t[i];
    return ninguno;
}

// Words that open a statement: they end an IF's condition, and a statement
// that another follows on the same line.
bool Inicia(const Token& x) {
    static const QSet<QString> palabras = {"SELECT", "INSERT",   "UPDATE", "DELETE", "SET",    "DECLARE",  "IF",
                                           "BEGIN",  "PRINT",    "WHILE",  "RETURN", "EXEC",   "EXECUTE",  "CREATE",
                                           "DROP",   "ALTER",    "TRUNCATE", "COMMIT", "ROLLBACK", "WITH", "MERGE",
                                           "RAISERROR", "GO",    "USE",    "BREAK",  "CONTINUE", "GOTO",
                                           "EXPLAIN",   "PRAGMA"};
    return x.tipo == TipoToken::Palabra && palabras.contains(x.texto.toUpper());
}

// Where a SELECT's list ends.
bool FinLista(Sentencia& st, int k) {
    for (const char* w : {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "EXCEPT", "INTERSECT", "INTO", "OPTION"})
        if (st.Es(k, w)) return true;
    return false;
}

class Variables {
public:
    void Olvidar() { tipos_.clear(); }

    // DECLARE @a tipo [= valor], ...: the steps of its initial values.
    std::vector<PasoLote> Declarar(const Tokens& t) {
        Sentencia st(t);
        std::vector<PasoLote> r;
        for (int k = 1;;) {
            if (!EsLocal(st.S(k))) SintaxisIncorrecta(102, st.S(k), t);
            const QString nombre = st.S(k).texto.toUpper();
            const int a = st.Es(k + 1, "AS") ? k + 2 : k + 1;
            if (st.Es(a, "TABLE") || st.Es(a, "CURSOR"))
                NoAdmitido(QStringLiteral("DECLARE ... %1").arg(st.S(a).texto.toUpper()), t);
            if (st.S(a).tipo != TipoToken::Palabra) SintaxisIncorrecta(102, st.S(a), t);
            const int b = st.Sim(a + 1, "(") && st.pareja[a + 1] > 0 ? st.pareja[a + 1] : a;
            QString tipo = st.TextoEntre(a, b);
            // A text type without a length declares one character.
            if (b == a && TipoTexto(tipo) && !st.Es(a, "TEXT") && !st.Es(a, "NTEXT")) tipo += QStringLiteral("(1)");
            if (tipos_.contains(nombre))
                ErrorDelServidor(134, QStringLiteral("El nombre de variable '%1' ya se ha declarado. Los nombres de "
                                                     "variable deben ser únicos en un lote de consultas o procedimiento "
                                                     "almacenado.").arg(st.S(k).texto));
            tipos_.insert(nombre, tipo);
            int sig = b + 1;
            if (st.Sim(sig, "=")) {
                int fin = sig + 1;
                while (fin < st.N() && !(st.abre[fin] < 0 && st.Sim(fin, ","))) ++fin;
                if (fin == sig + 1) SintaxisIncorrecta(102, st.S(fin), t);
                PasoLote p;
                p.clase = ClaseSentencia::Asignar;
                p.escrito = Escribir(t);
                p.asignadas = {nombre};
                p.tokens = Valor(Tramo(t, st.s[sig + 1], st.s[fin - 1] + 1), tipo);
                Marcar(p);
                r.push_back(std::move(p));
                sig = fin;
            }
            if (sig >= st.N()) return r;
            if (!st.Sim(sig, ",")) SintaxisIncorrecta(102, st.S(sig), t);
            k = sig + 1;
        }
    }

    // SET @v = valor and SELECT @a = x, @b = y [FROM ...] become a SELECT of
    // the values, each cast to its variable's type.
    void Asignacion(PasoLote& p) const {
        const Tokens& t = p.tokens;
        Sentencia st(t);
        if (st.Es(0, "SET") && st.S(1).tipo == TipoToken::Variable) {
            if (!EsLocal(st.S(1))) NoAdmitido(QStringLiteral("SET %1").arg(st.S(1).texto.toUpper()), t);
            const QString tipo = Tipo(st.S(1), t);
            if (!st.Sim(2, "=")) NoAdmitido(QStringLiteral("SET %1 %2").arg(st.S(1).texto, st.S(2).texto), t);
            if (st.N() < 4) SintaxisIncorrecta(102, st.S(3), t);
            p.asignadas = {st.S(1).texto.toUpper()};
            p.tokens = Valor(Tramo(t, st.s[3], t.size()), tipo);
            p.clase = ClaseSentencia::Asignar;
            return;
        }
        if (!st.Es(0, "SELECT")) return;
        const int ini = InicioLista(st, 0);
        std::vector<std::pair<int, int>> items;
        int a = ini, k = ini;
        for (; k < st.N(); ++k) {
            if (st.abre[k] >= 0) continue;
            if (FinLista(st, k)) break;
            if (st.Sim(k, ",")) items.push_back({a, k - 1}), a = k + 1;
        }
        items.push_back({a, k - 1});
        bool desde = false;
        for (int m = k; m < st.N(); ++m) desde |= st.abre[m] < 0 && st.Es(m, "FROM");
        size_t asignan = 0;
        for (const auto& [i, f] : items) asignan += EsLocal(st.S(i)) && st.Sim(i + 1, "=") && f > i + 1;
        if (asignan == 0) return;
        if (asignan != items.size())
            ErrorDelServidor(141, QStringLiteral("Una instrucción SELECT que asigna un valor a una variable no debe "
                                                 "combinarse con operaciones de recuperación de datos."));
        Tokens r;
        int copiado = 0;
        for (const auto& [i, f] : items) {
            const QString nombre = st.S(i).texto.toUpper();
            const QString tipo = Tipo(st.S(i), t);
            // Row by row the server would add each row's value to the last.
            for (int m = i + 2; desde && m <= f; ++m)
                if (st.S(m).tipo == TipoToken::Variable && st.S(m).texto.toUpper() == nombre)
                    NoAdmitido(QStringLiteral("SELECT %1 = ... %1 ... FROM (un valor que se acumula fila a fila)")
                                   .arg(st.S(i).texto), t);
            Agregar(r, Tramo(t, copiado, st.s[i]));
            Agregar(r, Tokenizar(QStringLiteral("CAST((")));
            Agregar(r, Tramo(t, st.s[i + 2], st.s[f] + 1));
            Agregar(r, Tokenizar(QStringLiteral(") AS %1)").arg(tipo)));
            copiado = st.s[f] + 1;
            p.asignadas.push_back(nombre);
        }
        Agregar(r, Tramo(t, copiado, t.size()));
        p.tokens = std::move(r);
        p.clase = ClaseSentencia::Asignar;
    }

    // Each variable, @@ROWCOUNT, @@IDENTITY and SCOPE_IDENTITY() becomes
    // CAST(?n AS its type), the n-th of the step's parameters.
    void Marcar(PasoLote& p) const {
        const Tokens& t = p.tokens;
        Tokens r;
        QStringList nombres;
        const Token* primero = nullptr;
        for (size_t i = 0; i < t.size(); ++i) {
            const Token& x = t[i];
            if (x.Significativo() && !primero) primero = &x;
            QString nombre, tipo;
            size_t hasta = i;
            if (x.tipo == TipoToken::Variable) {
                nombre = x.texto.toUpper();
                if (!nombre.startsWith(QLatin1Char('@')))
                    NoAdmitido(QStringLiteral("la variable o parámetro %1").arg(x.texto), t);
                if (nombre == QLatin1String("@@ROWCOUNT")) tipo = QStringLiteral("INT");
                else if (nombre == QLatin1String("@@IDENTITY")) tipo = QStringLiteral("BIGINT");
                else if (nombre.startsWith(QLatin1String("@@"))) NoAdmitido(nombre, t);
                else tipo = Tipo(x, t);
                if (primero && primero->Es("UPDATE") && (Anterior(r, 0).Es("SET") || Anterior(r, 0).EsSimbolo(",")) &&
                    Siguiente(t, i).EsSimbolo("="))
                    NoAdmitido(QStringLiteral("UPDATE ... SET %1 = ...").arg(x.texto), t);
            } else if (x.Es("SCOPE_IDENTITY")) {
                size_t a = i + 1, c;
                while (a < t.size() && !t[a].Significativo()) ++a;
                for (c = a + 1; c < t.size() && !t[c].Significativo(); ++c) {
                }
                if (c >= t.size() || !t[a].EsSimbolo("(") || !t[c].EsSimbolo(")")) {
                    r.push_back(x);
                    continue;
                }
                nombre = QStringLiteral("SCOPE_IDENTITY");
                tipo = QStringLiteral("BIGINT");
                hasta = c;
            } else {
                r.push_back(x);
                continue;
            }
            // A stored object keeps no value of a batch.
            if (primero && (primero->Es("CREATE") || primero->Es("ALTER")))
                NoAdmitido(QStringLiteral("%1 en %2").arg(x.texto, primero->texto.toUpper()), t);
            qsizetype n = nombres.indexOf(nombre);
            if (n < 0) {
                n = nombres.size();
                nombres << nombre;
                Parametro v;
                v.tipo = Parametro::Nulo;
                v.variable = nombre;
                p.parametros.push_back(std::move(v));
            }
            // TOP (@n): the count alone, which the LIMIT copies.
            const bool cuenta = Anterior(r, 0).EsSimbolo("(") && Anterior(r, 1).Es("TOP");
            if (!cuenta) Agregar(r, Tokenizar(QStringLiteral("CAST(")));
            r.push_back(Token{TipoToken::Variable, QStringLiteral("?%1").arg(n + 1), {}, {}});
            if (!cuenta) Agregar(r, Tokenizar(QStringLiteral(" AS %1)").arg(tipo)));
            i = hasta;
        }
        p.tokens = std::move(r);
    }

private:
    // The declared type of a variable; the server's 137 for one never declared.
    const QString& Tipo(const Token& x, const Tokens&) const {
        const auto it = tipos_.constFind(x.texto.toUpper());
        if (it == tipos_.cend())
            ErrorDelServidor(137, QStringLiteral("Debe declarar la variable escalar \"%1\".").arg(x.texto));
        return *it;
    }

    QHash<QString, QString> tipos_;  // "@NOMBRE" -> its type as written
};

// Reads the batch's blocks, IFs and statements into steps.
class Lector {
public:
    explicit Lector(Tokens t) : t_(std::move(t)) {}

    std::vector<PasoLote> Leer() {
        Bloque(false);
        return std::move(pasos_);
    }

private:
    size_t Sig(size_t k) const {
        while (k < t_.size() && !t_[k].Significativo()) ++k;
        return k;
    }
    bool Es(size_t k, const char* w) const { return k < t_.size() && t_[k].Es(w); }
    // BEGIN at k opens a block (BEGIN TRAN opens a transaction).
    bool AbreBloque(size_t k) const {
        if (!Es(k, "BEGIN")) return false;
        const size_t s = Sig(k + 1);
        return !(Es(s, "TRAN") || Es(s, "TRANSACTION") || Es(s, "DISTRIBUTED"));
    }
    [[noreturn]] void AlFinal() const { SintaxisIncorrecta(102, Token{TipoToken::Espacio, {}, {}, {}}, t_); }

    void Bloque(bool hastaEnd) {
        for (;;) {
            const size_t k = Sig(i_);
            if (k >= t_.size()) {
                if (hastaEnd) AlFinal();
                return;
            }
            if (hastaEnd && Es(k, "END")) {
                i_ = k + 1;
                return;
            }
            if (t_[k].EsSimbolo(";")) {
                i_ = k + 1;
                continue;
            }
            Una(false);
        }
    }

    // The next statement: an IF, a block, or (sola) one statement, else
    // every statement up to the next IF, block, ELSE or END.
    void Una(bool sola) {
        const size_t k = Sig(i_);
        if (k >= t_.size()) AlFinal();
        // Each level is a call: a bound keeps the stack of a text of nested blocks.
        constexpr int kNiveles = 128;
        if (niveles_ >= kNiveles) NoAdmitido(QStringLiteral("más de %1 bloques o IF anidados").arg(kNiveles), t_);
        ++niveles_;
        Una(k, sola);
        --niveles_;
    }

    void Una(size_t k, bool sola) {
        if (Es(k, "IF")) return Si(k);
        if (AbreBloque(k)) {
            i_ = k + 1;
            return Bloque(true);
        }
        if (Es(k, "WHILE"))
            NoAdmitido(QStringLiteral("WHILE (un lote admite variables, IF ... ELSE y BEGIN ... END, no bucles)"), t_);
        if (Es(k, "ELSE") || Es(k, "END")) SintaxisIncorrecta(156, t_[k], t_);
        Simples(k, sola);
    }

    // IF condición paso [ELSE paso]: the condition, a jump past the ELSE's step.
    void Si(size_t k) {
        size_t fin = k + 1;
        for (int nivel = 0, casos = 0; fin < t_.size(); ++fin) {
            const Token& y = t_[fin];
            if (!y.Significativo()) continue;
            if (nivel == 0 && casos == 0 && Inicia(y)) break;
            if (y.EsSimbolo("(")) ++nivel;
            else if (y.EsSimbolo(")")) --nivel;
            else if (y.Es("CASE")) ++casos;
            else if (y.Es("END") && casos > 0) --casos;
        }
        if (fin >= t_.size()) AlFinal();
        if (Sig(k + 1) == fin) SintaxisIncorrecta(156, t_[fin], t_);
        PasoLote c;
        c.clase = ClaseSentencia::Condicion;
        c.escrito = Escribir(Tramo(t_, k, fin));
        c.tokens = Tokenizar(QStringLiteral("SELECT CASE WHEN "));
        Agregar(c.tokens, Tramo(t_, k + 1, fin));
        Agregar(c.tokens, Tokenizar(QStringLiteral(" THEN 1 ELSE 0 END")));
        variables_.Marcar(c);
        const size_t si = pasos_.size();
        pasos_.push_back(std::move(c));
        i_ = fin;
        Una(true);
        size_t e = Sig(i_);
        if (e < t_.size() && t_[e].EsSimbolo(";") && Es(Sig(e + 1), "ELSE")) e = Sig(e + 1);
        if (!Es(e, "ELSE")) {
            pasos_[si].salto = static_cast<int>(pasos_.size());
            return;
        }
        const size_t salta = pasos_.size();
        PasoLote saltar;
        saltar.clase = ClaseSentencia::Saltar;
        pasos_.push_back(std::move(saltar));
        pasos_[si].salto = static_cast<int>(pasos_.size());
        i_ = e + 1;
        Una(true);
        pasos_[salta].salto = static_cast<int>(pasos_.size());
    }

    // Statements from k up to the next ";", IF, DECLARE, block, ELSE or END
    // at the top level (a trigger's body is its CREATE's), split as always.
    void Simples(size_t k, bool sola) {
        const bool crea = Es(k, "CREATE");
        // An expression's end: no statement word stands in one outside parentheses.
        const bool valor = Es(k, "DECLARE") || (Es(k, "SET") && Sig(k + 1) < t_.size() &&
                                                t_[Sig(k + 1)].tipo == TipoToken::Variable);
        size_t fin = k, previo = k;
        for (int nivel = 0, casos = 0, bloques = 0; fin < t_.size(); ++fin) {
            const Token& y = t_[fin];
            if (!y.Significativo()) continue;
            if (fin != k && nivel == 0 && casos == 0 && bloques == 0) {
                const bool si = y.Es("IF") && !(Es(previo, "TABLE") || Es(previo, "VIEW") || Es(previo, "INDEX") ||
                                                Es(previo, "TRIGGER"));
                if (y.EsSimbolo(";") || y.Es("ELSE") || y.Es("END") || y.Es("DECLARE") || y.Es("WHILE") || si ||
                    (!crea && AbreBloque(fin)) || (valor && Inicia(y)))
                    break;
            }
            if (y.EsSimbolo("(")) ++nivel;
            else if (y.EsSimbolo(")")) --nivel;
            else if (y.Es("CASE")) ++casos;
            else if (y.Es("END") && casos > 0) --casos;
            else if (crea && y.Es("BEGIN")) ++bloques;
            else if (crea && y.Es("END") && bloques > 0) --bloques;
            previo = fin;
        }
        std::vector<Tokens> sentencias = DividirSentencias(Tramo(t_, k, fin));
        i_ = fin < t_.size() && t_[fin].EsSimbolo(";") ? fin + 1 : fin;
        if (sola && sentencias.size() > 1) {
            // The IF's one statement: the rest follow the IF.
            size_t n = std::count_if(sentencias[0].begin(), sentencias[0].end(), [](const Token& x) {
                return x.Significativo();
            });
            for (i_ = k; n > 0; ++i_) n -= t_[i_].Significativo();
            sentencias.resize(1);
        }
        for (Tokens& s : sentencias) Instruccion(std::move(s));
    }

    void Instruccion(Tokens t) {
        Sentencia st(t);
        if (st.N() == 1 && st.Es(0, "GO")) variables_.Olvidar();  // a batch of its own follows
        if (st.Es(0, "DECLARE")) {
            for (PasoLote& p : variables_.Declarar(t)) pasos_.push_back(std::move(p));
            return;
        }
        PasoLote p;
        const QString escrito = Escribir(t);
        p.tokens = std::move(t);
        variables_.Asignacion(p);
        variables_.Marcar(p);
        if (p.clase != ClaseSentencia::Sql || !p.parametros.empty()) p.escrito = escrito;
        pasos_.push_back(std::move(p));
    }

    Tokens t_;
    size_t i_ = 0;
    int niveles_ = 0;
    Variables variables_;
    std::vector<PasoLote> pasos_;
};

// A batch that needs its steps read: a variable or SCOPE_IDENTITY(), or a
// statement that opens with IF, DECLARE, WHILE, a block, ELSE or END.
bool ConControl(const std::vector<Tokens>& sentencias) {
    for (const Tokens& s : sentencias) {
        const Token* primero = nullptr;
        const Token* segundo = nullptr;
        for (const Token& x : s) {
            if (!x.Significativo()) continue;
            if (x.tipo == TipoToken::Variable || x.Es("SCOPE_IDENTITY")) return true;
            if (!primero) primero = &x;
            else if (!segundo) segundo = &x;
        }
        for (const char* w : {"IF", "DECLARE", "WHILE", "ELSE", "END"})
            if (primero && primero->Es(w)) return true;
        if (primero && primero->Es("BEGIN") &&
            !(segundo && (segundo->Es("TRAN") || segundo->Es("TRANSACTION") || segundo->Es("DISTRIBUTED"))))
            return true;
    }
    return false;
}

}  // namespace

std::vector<PasoLote> PasosLote(std::vector<Token> tokens) {
    std::vector<Tokens> sentencias = DividirSentencias(tokens);
    if (ConControl(sentencias)) return Lector(std::move(tokens)).Leer();
    std::vector<PasoLote> r(sentencias.size());
    for (size_t i = 0; i < sentencias.size(); ++i) r[i].tokens = std::move(sentencias[i]);
    return r;
}

void ComoEscrito(const FalloProveedor& f, const QString& escrito) {
    static const QString kCita = QStringLiteral(". Instrucción: ");
    if (escrito.isEmpty() || f.Errores().size() != 1) throw f;
    const Error& e = f.Errores()[0];
    const qsizetype i = e.Description().indexOf(kCita);
    if (i < 0) throw f;
    QString texto = escrito.simplified();
    if (texto.size() > 200) texto = texto.left(200) + QStringLiteral("...");
    throw FalloProveedor(f.Number(), {Error(e.Number(), e.Description().left(i + kCita.size()) + texto, e.SQLState(),
                                            e.NativeError(), e.Source())});
}

SentenciaTraducida::Insercion Insercion(Sentencia& st, const TablasDeclaradas& tablas,
                                        const std::optional<QString>& tabla) {
    using I = SentenciaTraducida::Insercion;
    if (!st.Es(0, "INSERT")) return I::Ninguna;
    const auto it = tabla ? tablas.constFind(*tabla) : tablas.cend();
    const bool identidad = it != tablas.cend() && std::any_of(it->begin(), it->end(), [](const ColumnaDeclarada& c) {
                               return c.identidad;
                           });
    return identidad ? I::ConIdentidad : I::SinIdentidad;
}

}  // namespace vq::sqlite::tsql
