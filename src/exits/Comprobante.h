#pragma once
// The transfer document ("TRP") of the main window: its numbering, the
// statements of its header and the keys of the command line.
#include <QString>
#include <cstdint>
#include <optional>

class DB_Dll;

namespace comprobante {
const QString& TC();  // "TRP"
const QString& SucursalFija();  // "0001"
const QString& LetraFija();     // "X"
}  // namespace comprobante

// The highest TRP number. With `bloquear` the read also locks the rows on a
// server (the statement of a save transaction); the embedded database is
// already locked by the transaction itself.
QString SentenciaUltimoNumero(bool bloquear = false);
// The number the header proposes: the highest TRP number + 1 (1 when none
// can be read); it is not reserved.
QString ProponerNumero(DB_Dll& db);
// The number following n, as the header shows it: eight digits.
QString NumeroSiguiente(int64_t ultimo);
// Format(value, "0000") of a whole number (rounded half away from zero);
// a negative value keeps its sign in front of the zeros.
QString FormatoCeros(double valor, int digitos);

// The movement rows of a saved TRP document that are not cancelled (the
// recall on the letter: a deleted document is not shown again).
QString SentenciaComprobante(const DB_Dll& db, const QString& sucursal, const QString& numero, const QString& letra);
// The first deposit of the user's business unit, by code.
QString SentenciaDepositoUsuario(const DB_Dll& db, const QString& usuario);
// The deposit look-up list of the user's business unit.
QString SentenciaListaDepositos(const DB_Dll& db, const QString& usuario);

// The value of one command-line key ("@TC", "@IDCOMPROBANTE", "@DEPOSITO"):
// the text after the key up to the next ";", without its "=" separator and
// blanks; nullopt when the key is absent or its value empty. The key is
// matched whole and without regard to case, so "@TC" never reads "@TCX=".
// A key whose value has no ";" after it raises error 5.
std::optional<QString> ValorClave(const QString& linea, const QString& clave);

// The source document id "@IDCOMPROBANTE" split into branch (characters
// 1-4), number (5-12) and letter (13); a shorter value fills less.
struct IdComprobante {
    QString sucursal, numero, letra;
};
IdComprobante PartirIdComprobante(const QString& valor);
