#pragma once
// The characters of Windows-1252 bytes, one by one (Cp1252.h in the suite
// holds the texts and files). The five bytes the code page leaves undefined
// map to the C1 characters of the same value.
#include <QtGlobal>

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

}  // namespace vq
