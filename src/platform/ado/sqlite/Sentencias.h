#pragma once
// Splits a T-SQL text into its statements. T-SQL lets statements follow each
// other on new lines without ";", so a line break ends a statement only where
// the next line starts a new one (a multi-line SELECT, an INSERT ... SELECT or
// a trigger body stays whole).
#include "platform/ado/sqlite/Tokenizador.h"

namespace vq::sqlite {

std::vector<std::vector<Token>> DividirSentencias(const std::vector<Token>& tokens);

}  // namespace vq::sqlite
