#pragma once
// Growable text buffer: the text lives in one UTF-16 buffer that grows in
// whole chunks, so appending many small pieces does not copy the text each
// time. Sizes are kept in bytes (two per UTF-16 code unit) in 32-bit
// arithmetic; the members give and take characters.
#include <QString>
#include <cstdint>

class cStringBuilder {
public:
    int32_t Length() const { return used_ / 2; }
    int32_t Capacity() const { return capacity_ / 2; }
    int32_t ChunkSize() const { return chunk_ / 2; }
    // Growth step in characters. Raises error 5 for 0 or less (growth would
    // never reach the size needed) and error 6 when it does not fit in bytes.
    void ChunkSize(int32_t iChunkSize);

    QString toString() const;
    // Replaces the whole content; an empty text also releases the storage.
    void TheString(const QString& sThis);

    void Clear();
    void AppendNL(const QString& sThis);
    void Append(const QString& sThis);
    void AppendByVal(QString sThis) { Append(sThis); }
    // Inserts at a 0-based character offset; error 9 outside 0..Length.
    void Insert(int32_t iIndex, const QString& sThis);
    void InsertByVal(int32_t iIndex, QString sThis) { Insert(iIndex, sThis); }
    // Removes lLen characters from a 0-based offset; error 9 when the range
    // is not inside the text.
    void Remove(int32_t iIndex, int32_t lLen);
    // 1-based position of sToFind in the text from lStartIndex (1 when less
    // than 1), 0 when absent. compare: 0 binary, 1 text (case-insensitive).
    int32_t Find(const QString& sToFind, int32_t lStartIndex = 0, int compare = 0) const;
    // Releases spare chunks, leaving at most one.
    void HeapMinimize();

private:
    void Crecer(int32_t bytesNecesarios);
    void Copiar(int32_t offsetBytes, const QString& s);

    QString buffer_;            // Capacity() characters; blanks past the text
    int32_t used_ = 0;          // bytes
    int32_t capacity_ = 0;      // bytes
    int32_t chunk_ = 0x4000;    // bytes
};
