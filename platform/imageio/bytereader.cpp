/*
 * Out-of-line fixed-width reads of ByteReader. Each one first calls need, which throws through
 * truncated when too few bytes remain, then builds the value in the stated byte order and moves
 * the cursor past it.
 */
#include "platform/imageio/bytereader.h"

#include "platform/imageio/imageerror.h"

namespace platform::imageio {

std::uint16_t ByteReader::u16le() {
    need(2);
    // For the bytes 0x34 0x12 this gives 0x1234; both bytes are promoted to int before the shift,
    // so the high byte keeps its bits.
    std::uint16_t v = data[pos] | (data[pos + 1] << 8);
    pos += 2;
    return v;
}

std::uint16_t ByteReader::u16be() {
    need(2);
    std::uint16_t v = (data[pos] << 8) | data[pos + 1];
    pos += 2;
    return v;
}

std::uint32_t ByteReader::u32le() {
    need(4);
    // Each byte is widened to 32 bits before its shift, so a top byte of 0x80 or more reaches bit
    // 31 without overflowing a signed int.
    std::uint32_t v = std::uint32_t(data[pos]) | (std::uint32_t(data[pos + 1]) << 8) |
                      (std::uint32_t(data[pos + 2]) << 16) | (std::uint32_t(data[pos + 3]) << 24);
    pos += 4;
    return v;
}

std::uint32_t ByteReader::u32be() {
    need(4);
    std::uint32_t v = (std::uint32_t(data[pos]) << 24) | (std::uint32_t(data[pos + 1]) << 16) |
                      (std::uint32_t(data[pos + 2]) << 8) | std::uint32_t(data[pos + 3]);
    pos += 4;
    return v;
}

void ByteReader::truncated() const {
    throwTruncated(kind);
}

void ByteReader::malformed(const char* what) const {
    throwMalformed(kind, what);
}

} // namespace platform::imageio
