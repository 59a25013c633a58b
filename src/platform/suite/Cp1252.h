#pragma once
// Windows-1252, the single-byte code page of every file the suite shares
// (settings, error log, registered connections, query masks). Qt here has no
// codec for it. The five bytes the code page leaves undefined map to the C1
// characters of the same value, so every byte sequence survives a round trip.
// The character-level functions (Cp1252Caracteres.h) are inline, in the
// lowest layer, so that the ui layer and the embedded database use them too.
#include "platform/tipos/Cp1252Caracteres.h"

#include <QByteArray>
#include <QString>

namespace vq {

// Text to bytes; a character outside the code page becomes "?" (one per
// character, surrogate pairs included).
QByteArray ACp1252(const QString& texto);
QString DeCp1252(const QByteArray& bytes);

// Settings and list files hold a few kilobytes and are read in time linear
// in their size (a key of a 50 MB settings file in an eighth of a second);
// one past this size is refused rather than read: a runaway writer's, it
// would keep the operator waiting.
inline constexpr qint64 kLimiteArchivoTexto = 64LL * 1024 * 1024;
// The operator's message refusing a file past kLimiteArchivoTexto; empty
// when the file is within it or missing. The name is matched without
// regard to case.
QString MensajeArchivoExcesivo(const QString& ruta);

// Reads a whole Windows-1252 file; false when it cannot be read. The file
// name is matched without regard to case.
bool LeerArchivoCp1252(const QString& ruta, QString& texto);
// Writes (replaces) a whole file; false on failure.
bool EscribirArchivoCp1252(const QString& ruta, const QString& texto);
// Appends the text exactly as given (no line end added); false on failure.
bool AgregarTextoCp1252(const QString& ruta, const QString& texto);
// Appends one line ended by CR LF in a single write. Line breaks inside the
// text become blanks, so the record stays one line. False on failure.
bool AgregarLineaCp1252(const QString& ruta, const QString& linea);

}  // namespace vq
