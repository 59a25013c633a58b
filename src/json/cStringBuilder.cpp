/*
 * Keeps a growable text in one QString padded with blanks, with byte counts for the used and
 * allocated sizes. Each writer first computes the new byte size with arithmetic that raises error
 * 6 on overflow. It then calls Crecer to widen the buffer in whole chunks and copies characters
 * into place with memcpy or memmove. Length, toString and Find look only at the used part.
 */
#include "json/cStringBuilder.h"

#include "platform/tipos/VbError.h"

#include <cstring>

namespace {

vq::VbError Desborde() { return vq::VbError(6, QStringLiteral("Overflow")); }
vq::VbError FueraDeRango() { return vq::VbError(9, QStringLiteral("Subscript out of range")); }

// Any sum past INT32_MAX raises error 6 instead of wrapping.
int32_t Sumar(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw Desborde();
    return r;
}

// Byte size of a text; raises error 6 when it would exceed INT32_MAX.
int32_t BytesDe(const QString& s) {
    if (s.size() > INT32_MAX / 2) throw Desborde();
    return static_cast<int32_t>(s.size()) * 2;
}

}  // namespace

void cStringBuilder::ChunkSize(int32_t iChunkSize) {
    if (iChunkSize <= 0)
        throw vq::VbError(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("cStringBuilder"));
    int32_t bytes;
    if (__builtin_mul_overflow(iChunkSize, 2, &bytes)) throw Desborde();
    chunk_ = bytes;
}

QString cStringBuilder::toString() const {
    // The buffer is padded to capacity, so only the first used_/2 characters are text.
    return used_ < 1 ? QString() : buffer_.left(used_ / 2);
}

// Grows from the current capacity in steps of chunk_ and never shrinks. For example, capacity 0, a
// chunk of 0x4000 bytes and 20000 bytes needed give 32768 bytes, which is 16384 characters.
void cStringBuilder::Crecer(int32_t bytesNecesarios) {
    int32_t nueva = capacity_;
    while (nueva < bytesNecesarios) nueva = Sumar(nueva, chunk_);
    if (nueva == capacity_) return;
    // New characters are blanks, matching the padding rule of buffer_.
    buffer_.resize(nueva / 2, QLatin1Char(' '));
    capacity_ = nueva;
}

void cStringBuilder::Copiar(int32_t offsetBytes, const QString& s) {
    if (s.isEmpty()) return;
    // Offsets are in bytes and are halved to a character index. The caller must already have grown
    // the buffer to fit.
    std::memcpy(buffer_.data() + offsetBytes / 2, s.constData(), static_cast<size_t>(s.size()) * sizeof(QChar));
}

void cStringBuilder::TheString(const QString& sThis) {
    const int32_t n = BytesDe(sThis);
    if (n == 0) { Clear(); return; }
    // A shorter new text keeps the existing capacity; only used_ changes.
    Crecer(n);
    Copiar(0, sThis);
    used_ = n;
}

void cStringBuilder::Clear() {
    buffer_.clear();
    used_ = 0;
    capacity_ = 0;
}

void cStringBuilder::AppendNL(const QString& sThis) {
    Append(sThis);
    Append(QStringLiteral("\r\n"));
}

void cStringBuilder::Append(const QString& sThis) {
    const int32_t necesarios = Sumar(used_, BytesDe(sThis));
    Crecer(necesarios);
    Copiar(used_, sThis);
    used_ = necesarios;
}

void cStringBuilder::Insert(int32_t iIndex, const QString& sThis) {
    if (iIndex < 0 || iIndex > Length()) throw FueraDeRango();
    const int32_t n = BytesDe(sThis);
    const int32_t necesarios = Sumar(used_, n);
    Crecer(necesarios);
    QChar* datos = buffer_.data();
    // Shifts the tail right by the inserted length. The pointers move by characters, while
    // memmove's count is in bytes.
    std::memmove(datos + iIndex + n / 2, datos + iIndex, static_cast<size_t>(used_ - iIndex * 2));
    Copiar(iIndex * 2, sThis);
    used_ = necesarios;
}

void cStringBuilder::Remove(int32_t iIndex, int32_t lLen) {
    if (iIndex < 0 || lLen < 0 || iIndex > Length()) throw FueraDeRango();
    // Added in 64 bits so a huge lLen cannot wrap past the check.
    if (static_cast<int64_t>(iIndex) + lLen > Length()) throw FueraDeRango();
    QChar* datos = buffer_.data();
    const int32_t desde = (iIndex + lLen) * 2;
    std::memmove(datos + iIndex, datos + iIndex + lLen, static_cast<size_t>(used_ - desde));
    used_ -= lLen * 2;
}

int32_t cStringBuilder::Find(const QString& sToFind, int32_t lStartIndex, int compare) const {
    // Converts the 1-based start to a 0-based offset. For example, on "abcabc", Find("c", 4)
    // searches from offset 3, finds index 5 and returns 6.
    const qsizetype desde = lStartIndex < 1 ? 0 : lStartIndex - 1;
    if (desde > Length()) return 0;
    const QStringView texto(buffer_.constData(), Length());
    const qsizetype i = texto.indexOf(sToFind, desde, compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return i < 0 ? 0 : static_cast<int32_t>(i + 1);
}

void cStringBuilder::HeapMinimize() {
    if (capacity_ - used_ <= chunk_) return;
    while (capacity_ - used_ > chunk_) capacity_ -= chunk_;
    buffer_.truncate(capacity_ / 2);
}
