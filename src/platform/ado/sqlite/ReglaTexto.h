#pragma once
// The one rule for texts, as the server's case-insensitive, accent-sensitive
// Spanish collation compares them. Two texts are equal when their folds are:
// A-Z and ñ á é í ó ú ü taken to capitals, trailing blanks dropped (leading
// blanks count: codes are right-justified). They sort in the Spanish order:
// letters first without their accents (ñ its own letter between n and o),
// then the accents (a before á before b), then the folded characters.
// The fold is written once, in C++ for a literal and as SQL in the engine's
// built-in functions (which the stock sqlite3 shell evaluates too) for a
// stored object; the program's collation vq_texto orders by the same rule.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace vq::sqlite {

inline constexpr char kColacionTexto[] = "vq_texto";

QString Plegar(const QString& texto);
// A hash of Plegar(texto), made without building it: equal folds, equal hashes.
uint64_t HashPliegue(const QString& texto);
// The SQL text of the fold of `expresion` (upper, replace and rtrim only).
QString PliegueSql(const QString& expresion);

// The rule's order of two UTF-8 texts: negative, 0 or positive.
int CompararTextos(std::string_view a, std::string_view b);
void RegistrarColacionTexto(sqlite3* db);
// UTF-8 to code points, each through `plegar` (a malformed byte stands for itself).
void LeerUtf8(const unsigned char* p, int n, std::u32string& r, char32_t (*plegar)(char32_t));

QString LiteralSql(QString valor);  // 'valor' with its quotes doubled
QString ValorLiteral(const QString& literal);  // 'it''s' -> it's: the one reading of a literal's value

// SQL that holds, under the engine's BINARY and NOCASE collations alike,
// every spelling the rule takes for `valor` (its letters in either case,
// then any trailing blanks or, with `prefijo`, anything) as the value of
// `expresion`: ranges an index on it can search (two, split at the first
// letter beyond A-Z, whose capital and small letter lie far apart). With
// `mayusculas` the expression is the engine's upper(x) (A-Z already
// capitals). It serves an index; the rule itself must still decide.
QString AcotarSql(const QString& expresion, const QString& valor, bool prefijo = false, bool mayusculas = false);

}  // namespace vq::sqlite
