/*
 * Decodes GIF LZW into pixel values on demand. nextByte draws bytes from the length-prefixed
 * sub-blocks, and nextCode packs them least significant bit first into codes of the current width.
 * read turns each code into its string through the prefix, suffix and first tables, pushing the
 * string reversed onto a stack and popping values out, so a string may span calls. finish consumes
 * the remaining sub-blocks so the reader stands after the image data.
 */
#include "platform/imageio/giflzw.h"

#include "platform/imageio/imageerror.h"

namespace platform::imageio {
namespace {

constexpr const char* kFormat = "GIF";
constexpr int kMaxWidth = 12;

} // namespace

GifLzwDecoder::GifLzwDecoder(ByteReader& reader, int size)
    : r(reader), codeSize(size), clear(1 << size), end(clear + 1) {
    // Codes below clear stand for single values; clear and end take the next two codes, so new
    // strings start at clear + 2.
    for (int v = 0; v < clear; ++v)
        suffix[std::size_t(v)] = first[std::size_t(v)] = std::uint16_t(v);
    reset();
}

void GifLzwDecoder::reset() {
    // Codes start one bit wider than the value size. A code size of 2 gives 3-bit codes: values
    // 0–3, clear 4, end 5, first new string 6.
    width = codeSize + 1;
    next = clear + 2;
    previous = -1;
}

int GifLzwDecoder::nextByte() {
    while (blockAt == block.size()) {
        if (dataEnded)
            return -1;
        const std::uint8_t length = r.u8();
        if (length == 0) {
            dataEnded = true;
            return -1;
        }
        block = r.bytes(length);
        blockAt = 0;
    }
    return block[blockAt++];
}

// -1 when the sub-blocks end first.
int GifLzwDecoder::nextCode() {
    while (bitCount < width) {
        const int byte = nextByte();
        if (byte < 0)
            return -1;
        // bitCount is below width, at most 12, before a byte is added, so the buffer holds at most
        // 19 bits.
        bits |= std::uint32_t(byte) << bitCount;
        bitCount += 8;
    }
    const int code = int(bits & ((1u << width) - 1));
    bits >>= width;
    bitCount -= width;
    return code;
}

void GifLzwDecoder::expand(int code) {
    // Walks from the string's last value back to its first, so the stack holds it reversed and
    // popping in read yields it in order.
    while (code >= clear) {
        stack[std::size_t(stacked++)] = suffix[std::size_t(code)];
        code = prefix[std::size_t(code)];
    }
    stack[std::size_t(stacked++)] = std::uint16_t(code);
}

void GifLzwDecoder::read(std::uint16_t* values, std::size_t count) {
    std::size_t done = 0;
    for (;;) {
        while (stacked > 0 && done < count)
            values[done++] = stack[std::size_t(--stacked)];
        if (done == count)
            return;
        // Once the end code is read no further codes are taken, so a request for more values fails
        // as data ending early.
        const int code = ended ? -1 : nextCode();
        if (code < 0)
            throwMalformed(kFormat, "the image data ends before the image does");
        if (code == clear) {
            reset();
            continue;
        }
        if (code == end) {
            ended = true;
            continue;
        }
        if (previous < 0) {
            // The first code after a clear must be a single value; a code above clear would name a
            // string that is not in the table yet.
            if (code > clear)
                throwMalformed(kFormat, "the image data is defective");
            stack[std::size_t(stacked++)] = std::uint16_t(code);
            previous = code;
            continue;
        }
        // A code one past the table stands for the previous string and its
        // own first value.
        std::uint16_t head;
        if (code < next) {
            expand(code);
            head = first[std::size_t(code)];
        } else if (code == next) {
            // If previous stands for "ab", this code stands for "aba"; pushing its repeated first
            // value before expanding puts that value last.
            stack[std::size_t(stacked++)] = first[std::size_t(previous)];
            expand(previous);
            head = first[std::size_t(previous)];
        } else {
            throwMalformed(kFormat, "the image data is defective");
        }
        // A full table takes no more strings until the next clear code.
        if (next < kMaxCodes) {
            prefix[std::size_t(next)] = std::uint16_t(previous);
            suffix[std::size_t(next)] = head;
            first[std::size_t(next)] = first[std::size_t(previous)];
            ++next;
            // When next reaches 2 to the width, the next code no longer fits, so codes grow a bit;
            // at 12 bits they stay, and next stops at 4096.
            if (next == (1 << width) && width < kMaxWidth)
                ++width;
        }
        previous = code;
    }
}

void GifLzwDecoder::finish() {
    // Discards the rest of each block so that nextByte moves on, until the empty sub-block has
    // been read.
    while (nextByte() >= 0)
        blockAt = block.size();
}

} // namespace platform::imageio
