#pragma once
// The LZW stage of GIF: codes of 3 to 12 bits, least significant bit first,
// carried in the image's data sub-blocks.

#include "platform/imageio/bytereader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::imageio {

class GifLzwDecoder {
public:
    // The codes the image's data can use: 2 to 11 bits of pixel values.
    static constexpr int kMinCodeSize = 2;
    static constexpr int kMaxCodeSize = 11;

    // r stands at the image's first data sub-block; codeSize is the byte
    // before it, within kMinCodeSize to kMaxCodeSize.
    GifLzwDecoder(ByteReader& r, int codeSize);

    // The next count pixel values, each below 2 to the code size. Throws
    // when the file ends, when a code is invalid, and when the data ends
    // before count values.
    void read(std::uint16_t* values, std::size_t count);
    // Passes over the rest of the data, up to its terminating empty sub-block.
    void finish();

private:
    static constexpr int kMaxCodes = 4096;

    int nextByte();
    int nextCode();
    void reset();
    void expand(int code); // pushes the values of code onto the stack

    ByteReader& r;
    std::span<const std::uint8_t> block;
    std::size_t blockAt = 0;
    bool dataEnded = false; // the empty sub-block was read

    const int codeSize;
    const int clear;
    const int end;
    int width = 0;
    int next = 0;
    int previous = -1;
    bool ended = false; // the end code was read
    std::uint32_t bits = 0;
    int bitCount = 0;

    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint16_t, kMaxCodes> suffix{};
    std::array<std::uint16_t, kMaxCodes> first{};
    std::array<std::uint16_t, kMaxCodes> stack{};
    int stacked = 0;
};

} // namespace platform::imageio
