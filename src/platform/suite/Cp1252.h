#pragma once
// Windows-1252, the single-byte code page of every file the suite shares
// (settings, error log, registered connections, query masks). Qt here has no
// codec for it. The five bytes the code page leaves undefined map to the C1
// characters of the same value, so every byte sequence survives a round trip.
// The character-level functions are inline so that the ui layer can use them
// too (key press codes) without linking this library.
#include <QByteArray>
#include <QString>

namespace vq {

namespace cp1252 {
// Characters of the bytes 0x80 to 0x9F; the rest of the code page equals
// Unicode's first 256 code points.
inline constexpr char16_t kAlto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace cp1252

// The character of a Windows-1252 byte.
inline char16_t CaracterCp1252(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? cp1252::kAlto[b - 0x80] : static_cast<char16_t>(b);
}

// The Windows-1252 byte of a character; -1 when the code page lacks it.
inline int ByteCp1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (cp1252::kAlto[i] == c) return 0x80 + i;
    return -1;
}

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
