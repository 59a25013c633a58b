#pragma once
// A statement's tokens as the translator's passes read and edit them, and the
// readings of operands, columns and types that several passes share.
#include "platform/ado/sqlite/Tokenizador.h"
#include "platform/ado/sqlite/Traductor.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vq::sqlite::tsql {

// Refuses the statement, naming what cannot be translated faithfully.
[[noreturn]] void NoTraducible(const QString& motivo, const std::vector<Token>& tokens);
// Refuses a construct the embedded database has no faithful form of, by its
// name as the statement writes it ("OUTER APPLY").
[[noreturn]] void NoAdmitido(const QString& construccion, const std::vector<Token>& tokens);
// The server's syntax error `nativo` (102, or 156 at a keyword) near the token `cerca`.
[[noreturn]] void SintaxisIncorrecta(long nativo, const Token& cerca, const std::vector<Token>& tokens);
// An object the server does not have: its error 208.
[[noreturn]] void ObjetoNoValido(const QString& nombre);
// A function the server does not have either: its own error 195.
[[noreturn]] void FuncionDesconocida(const QString& nombre);
// The server's error `nativo` with its text, for a statement it refuses when
// it compiles or runs it (8120, 544, ...).
[[noreturn]] void ErrorDelServidor(long nativo, const QString& texto);

bool EsClave(const Token& t);

// S positions kept per significant token. Read at a position past either end
// it is -1, as for a token with none: a pass that looks a few tokens ahead
// never reads past the statement.
class Posiciones {
public:
    void push_back(int v) { v_.push_back(v); }
    void assign(size_t n, int v) { v_.assign(n, v); }
    size_t size() const { return v_.size(); }
    int operator[](int k) const { return k >= 0 && k < static_cast<int>(v_.size()) ? v_[k] : -1; }
    int& operator[](int k) {
        fuera_ = -1;
        return k >= 0 && k < static_cast<int>(v_.size()) ? v_[k] : fuera_;
    }

private:
    std::vector<int> v_;
    int fuera_ = -1;
};

// A statement's tokens with the positions of its significant tokens
// ("S positions") and of its parentheses.
class Sentencia {
public:
    explicit Sentencia(std::vector<Token> tokens) : t(std::move(tokens)) {
        std::vector<int> pila, casos;
        for (int i = 0; i < static_cast<int>(t.size()); ++i) {
            if (!t[i].Significativo()) continue;
            const int k = static_cast<int>(s.size());
            s.push_back(i);
            comas_.push_back(t[i].EsSimbolo(","));
            abre.push_back(pila.empty() ? -1 : pila.back());
            pareja.push_back(-1);
            if (t[i].EsSimbolo("(")) pila.push_back(k);
            else if (t[i].EsSimbolo(")") && !pila.empty()) {
                pareja[k] = pila.back();
                pareja[pila.back()] = k;
                pila.pop_back();
                abre[k] = pila.empty() ? -1 : pila.back();
            }
        }
        caso.assign(s.size(), -1);
        for (int k = 0; k < N(); ++k) {
            if (Es(k, "CASE")) casos.push_back(k);
            else if (Es(k, "END") && !casos.empty()) caso[k] = casos.back(), caso[casos.back()] = k, casos.pop_back();
        }
    }

    int N() const { return static_cast<int>(s.size()); }
    bool Dentro(int k0, int k1) const { return k0 >= 0 && k0 <= k1 && k1 < N(); }
    // The token at S position k; past either end an empty one, whose edits go nowhere.
    Token& S(int k) { return T(s[k]); }
    // The token at index i of t, bounded as S.
    Token& T(int i) {
        if (i >= 0 && i < static_cast<int>(t.size())) return t[i];
        fuera_ = Token{TipoToken::Espacio, {}, {}, {}};
        return fuera_;
    }
    bool Es(int k, const char* w) { return k >= 0 && k < N() && S(k).Es(w); }
    bool Sim(int k, const char* x) { return k >= 0 && k < N() && S(k).EsSimbolo(x); }
    // A "," the statement wrote (not one a pass wrote for an operator: vq_dividir(a, b)).
    bool ComaEscrita(int k) const { return k >= 0 && k < N() && comas_[static_cast<size_t>(k)]; }
    int Profundidad(int k) const {
        int d = 0;
        for (int a = abre[k]; a >= 0; a = abre[a]) ++d;
        return d;
    }
    QString TextoEntre(int k0, int k1) {  // tokens of S positions k0..k1 as written
        if (k1 < k0) return {};  // an empty argument: DATEDIFF( , a, b)
        if (!Dentro(k0, k1)) return {};
        return Escribir(std::vector<Token>(t.begin() + s[k0], t.begin() + s[k1] + 1)).trimmed();
    }

    // Drops the tokens of S positions k0..k1 and what lies between them,
    // leaving one blank where the neighbours would otherwise touch.
    void Quitar(int k0, int k1, bool separar = true) {
        if (!Dentro(k0, k1)) return;
        for (int i = s[k0]; i <= s[k1]; ++i) t[i].borrado = true;
        const int antes = s[k0] - 1, despues = s[k1] + 1;
        const bool espAntes = antes >= 0 && t[antes].tipo == TipoToken::Espacio;
        const bool espDespues = despues < static_cast<int>(t.size()) && t[despues].tipo == TipoToken::Espacio;
        if (espDespues && (espAntes || antes < 0)) t[despues].borrado = true;
        else if (espAntes && despues >= static_cast<int>(t.size())) t[antes].borrado = true;
        else if (separar && !espAntes && !espDespues && antes >= 0 && despues < static_cast<int>(t.size()))
            t[s[k0]].antes += QLatin1Char(' ');
    }

    // Drops the tokens of S positions k0..k1 and the blank before them: the
    // end of a call whose value stays.
    void QuitarCola(int k0, int k1) {
        if (!Dentro(k0, k1)) return;
        for (int i = s[k0]; i <= s[k1]; ++i) t[i].borrado = true;
        if (s[k0] > 0 && t[s[k0] - 1].tipo == TipoToken::Espacio && !t[s[k0] - 1].salto) t[s[k0] - 1].borrado = true;
    }

    // Text written after the token at S position k once every call around it
    // is closed (an alias, a LIMIT).
    void AlFinal(int k, const QString& texto) { finales.push_back({k, texto}); }
    void EscribirFinales() {
        for (const auto& [k, texto] : finales) S(k).despues += texto;
    }
    // Text written after the token at S position k once every other pass
    // wrote there, the conversions of what a write stores too (the end of a
    // statement that another one now encloses).
    void AlFinalDeTodo(int k, const QString& texto) { ultimos.push_back({k, texto}); }
    void EscribirUltimos() {
        for (const auto& [k, texto] : ultimos) S(k).despues += texto;
    }

    std::vector<Token> t;
    std::vector<std::pair<int, QString>> finales, ultimos;
    Posiciones s;       // token index of each significant token
    Posiciones pareja;  // S position of the matching parenthesis, -1
    Posiciones abre;    // S position of the enclosing "(", -1 at the top
    Posiciones caso;    // S position of the matching CASE or END, -1
    QString propia;           // an own function the text now calls (a stored object cannot)
    // The faster text (SentenciaTraducida::rapido): the edits that give it
    // from this one, and the checks that must find no row.
    struct Rapida {
        int token;
        bool despues;    // in the token's despues, else in its antes:
        QString quitar;  // the first of this (empty: the start)
        QString poner;   // gives way to this
        bool mostrar = false;
    };
    std::vector<Rapida> rapidas;
    QStringList guardas;
    std::vector<int> sinNombre;  // result columns without a name on the server
    // TOP n PERCENT or TOP (n) WITH TIES of the statement's SELECT (S
    // positions: the SELECT, the end of its rows, its ORDER BY or -1, its
    // end): a LIMIT by a count of its rows, written by EscribirTopContado
    // once every pass wrote the query it copies.
    struct TopContado {
        int sel = -1, hasta = -1, orden = -1, fin = -1;
        QString n;
        bool empates = false;
    } topContado;

private:
    Token fuera_{TipoToken::Espacio, {}, {}, {}};
    std::vector<bool> comas_;
};

struct Contexto {
    const QSet<QString>& columnasFecha;
    const TablasDeclaradas& tablas;  // the file's, and those the batch creates
};

bool EsOperando(const Token& x);
bool TerminaOperando(Sentencia& st, int k);
// First S position of the operand that ends at k; -1 when it cannot be told.
int InicioOperando(Sentencia& st, int k);
// Last S position of the operand that starts at k; -1 when it cannot be told.
int FinOperando(Sentencia& st, int k);
// The top-level arguments of the call whose "(" is at S position a.
std::vector<std::pair<int, int>> Argumentos(Sentencia& st, int a);
bool EsFecha(Sentencia& st, int ini, int fin);  // GETDATE()

// A column name (a, t.a, "a").
bool NombreSolo(Sentencia& st, int a, int b);
bool Aritmetico(Sentencia& st, int k);
// A column name alone, between the operators around it.
bool EsColumna(Sentencia& st, int a, int b);
QString NombreColumna(const Token& x);
bool ColumnaFecha(Sentencia& st, const Contexto& cx, int a, int b);
// A column (S a..b) that every table or view of the statement declaring it
// declares as a number or a date: the text rule changes nothing in its
// comparisons and order, and would cost them the column's index.
bool ColumnaNoTexto(Sentencia& st, const Contexto& cx, int a, int b);

// First S position of the select list of the SELECT at k (past DISTINCT,
// ALL and TOP n [PERCENT] [WITH TIES]).
int InicioLista(Sentencia& st, int k);
// The "(" of the query (sub)statement around S position k; -1 at the top.
int NivelConsulta(Sentencia& st, int k);
// The column a..b (c, t.c) as the table or view the query around it reads
// declares it, and that table as its FROM names it; nullptr when it cannot
// be told (a derived or temporary table, a table the file does not know,
// two tables that declare the column).
// `origen`, when given, gets the S position of that table's name in the FROM.
const ColumnaDeclarada* ColumnaDeTabla(Sentencia& st, const Contexto& cx, int a, int b, QString& tabla,
                                       int* origen = nullptr);
// A name written for the engine: "name", its quotes doubled.
QString NombreCitado(const Token& x);

// ORDER BY ... OFFSET n ROW[S] [FETCH FIRST|NEXT m ROW[S] ONLY] at S
// position k (the OFFSET), refused unless the server reads it so: the S
// positions of n and m (-1 without FETCH) and of its last word.
struct ClausulaOffset {
    int filas, tomar, fin;
};
ClausulaOffset LeerOffset(Sentencia& st, int k);

// The type (its name) that every table or view of the statement declaring
// the lone column a..b declares for it; empty when none does or they differ.
QString TipoDeclarado(Sentencia& st, const Contexto& cx, int a, int b);

bool TipoTexto(const QString& t);
bool TipoNumero(const QString& t);
bool TipoDinero(const QString& t);   // MONEY, SMALLMONEY
bool TipoDecimal(const QString& t);  // DECIMAL, NUMERIC
bool TipoFechaDeclarado(const QString& t);  // DATETIME, SMALLDATETIME, DATE, DATETIME2
// The scale of the lone column a..b declared DECIMAL(p,s), NUMERIC or MONEY
// (4) by the table the query reads it from; -1 for any other or unknown.
int EscalaDeclarada(Sentencia& st, const Contexto& cx, int a, int b);
// The server's type of the expression a..b, as far as the statement tells
// (literals, declared columns, conversions, COUNT, LEN, arithmetic of whole
// numbers).
struct TipoValor {
    enum Clase { Desconocido, Nulo, Entero, Grande, Decimal, Dinero, Flotante, Texto } clase = Desconocido;
    int escala = 0;     // Decimal
    int largo = -1;     // Texto: n of CHAR(n) or VARCHAR(n), -1 when not written
    bool fijo = false;  // CHAR(n), NCHAR(n)
    int bytes = 4;      // Entero: 1 tinyint, 2 smallint, 4 int
    bool EsEntero() const { return clase == Entero || clase == Grande; }
};
TipoValor TipoDe(Sentencia& st, const Contexto& cx, int a, int b);
// The type named by CAST(x AS tipo[(n)]) whose "(" is at a.
QString TipoCast(Sentencia& st, int a);
// An expression that gives a date: DATEADD, GETDATE, a conversion to a date.
bool FechaCalculada(Sentencia& st, int a, int b);
// The whole operand a..b is a date on the server: a date column, a computed
// date, or ISNULL/COALESCE typed by one of them.
bool ExpresionFecha(Sentencia& st, const Contexto& cx, int a, int b);

}  // namespace vq::sqlite::tsql
