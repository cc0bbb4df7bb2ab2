#pragma once
// A cursor over the bytes of an image file. Every read is checked against the
// end, so a truncated file throws instead of reading past its buffer.

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::imageio {

class ByteReader {
public:
    // format names the file kind in the error texts ("BMP", "PCX" ...).
    ByteReader(std::span<const std::uint8_t> bytes, const char* format)
        : data(bytes), kind(format) {}

    std::size_t size() const { return data.size(); }
    std::size_t position() const { return pos; }
    std::size_t remaining() const { return data.size() - pos; }
    bool atEnd() const { return pos >= data.size(); }
    std::span<const std::uint8_t> all() const { return data; }

    std::uint8_t u8() {
        need(1);
        return data[pos++];
    }
    std::uint16_t u16le();
    std::uint16_t u16be();
    std::uint32_t u32le();
    std::uint32_t u32be();
    std::int32_t i32le() { return static_cast<std::int32_t>(u32le()); }

    // The next count bytes; the cursor moves past them.
    std::span<const std::uint8_t> bytes(std::size_t count) {
        need(count);
        auto s = data.subspan(pos, count);
        pos += count;
        return s;
    }
    void skip(std::size_t count) {
        need(count);
        pos += count;
    }
    void seek(std::size_t offset) {
        if (offset > data.size())
            truncated();
        pos = offset;
    }
    void need(std::size_t count) const {
        if (count > data.size() - pos)
            truncated();
    }

    [[noreturn]] void truncated() const;
    [[noreturn]] void malformed(const char* what) const;

private:
    std::span<const std::uint8_t> data;
    const char* kind;
    std::size_t pos = 0;
};

} // namespace platform::imageio
