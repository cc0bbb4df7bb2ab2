#pragma once
// Helpers of the image reader tests: pictures the tests draw, files made by
// Debian's own tools (netpbm, ImageMagick) and their reference decodings, and
// a writer for hand-made files.

#include "platform/base/pixelbuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace imagetesting {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xFFRRGGBB, rows from the top
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// A picture of varied colours: at most `colours` distinct ones when given,
// otherwise smooth gradients in all three channels.
Picture drawPicture(int width, int height, int colours = 0);

// A folder of its own for each test, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path(const std::string& name) const { return (dir / name).string(); }

private:
    std::filesystem::path dir;
};

void writePpm(const std::string& path, const Picture& picture);
// P4, P5 or P6 with a maxval of at most 255.
Picture readNetpbm(const std::string& path);
// Runs a shell command in dir; a failure fails the test with its output.
::testing::AssertionResult run(const std::string& command);

std::vector<std::uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

Picture pictureOf(const PixelBuffer& image);

// tolerance: how far each channel may be off.
::testing::AssertionResult samePixels(const PixelBuffer& image, const Picture& expected,
                                      int tolerance = 0);

// Has a tool write `picture` as a file of extension `ext` (writeCommand:
// {in} is a PPM of the picture, {out} the file), reads that file with
// platform::imageio::readImageFile and compares it with the tool's own decoding
// (referenceCommand writes {ref}, a netpbm file, from {out}). With
// exact, the reference must also equal the picture.
::testing::AssertionResult matchesTool(const Picture& picture, const std::string& ext,
                                       const std::string& writeCommand,
                                       const std::string& referenceCommand, bool exact = true,
                                       int tolerance = 0);

// Has a tool decode a file made in the test (referenceCommand writes {ref},
// a netpbm file, from {out}, the file with extension ext) and compares its
// decoding with expected: the check that a hand-made file means what the
// test says it does.
::testing::AssertionResult toolDecodes(const std::vector<std::uint8_t>& file,
                                       const std::string& ext, const std::string& referenceCommand,
                                       const Picture& expected, int tolerance = 0);

// A file a reader must refuse, and a part of the refusal's text.
struct Refusal {
    std::string label;
    std::vector<std::uint8_t> file;
    std::string text;
};
using Decoder = std::function<PixelBuffer(const std::vector<std::uint8_t>&)>;
// Each file is refused with an IException whose text holds the case's text.
void expectRefused(const Decoder& decode, const std::vector<Refusal>& cases);

// A named pipe at path that nobody writes to.
void makeFifo(const std::string& path);
// Runs work on a thread of its own and fails when it has not returned after
// a long while; a work that waits on the named pipe fifo is then let go (the
// pipe is opened and closed once), so that the tests go on.
::testing::AssertionResult returnsWithoutBlocking(const std::function<void()>& work,
                                                  const std::string& fifo);

// Little- and big-endian fields for hand-made files.
struct ByteWriter {
    std::vector<std::uint8_t> bytes;
    ByteWriter& u8(unsigned v);
    ByteWriter& u16le(unsigned v);
    ByteWriter& u32le(std::uint32_t v);
    ByteWriter& u16be(unsigned v);
    ByteWriter& u32be(std::uint32_t v);
    ByteWriter& text(const std::string& s);
    ByteWriter& append(const std::vector<std::uint8_t>& more);
    ByteWriter& fill(std::size_t count, std::uint8_t v);
    // Overwrites a 32-bit field written earlier.
    ByteWriter& put32le(std::size_t at, std::uint32_t v);
    ByteWriter& put32be(std::size_t at, std::uint32_t v);
    std::size_t size() const { return bytes.size(); }
};

// An uncompressed little-endian TIFF whose pixels are stored as given, in one
// strip, or in one strip a plane when planar is 2.
struct TiffLayout {
    int width = 1;
    int height = 1;
    unsigned bitsPerSample = 8;
    unsigned samples = 3;
    unsigned photometric = 2; // RGB
    unsigned planar = 1;
    unsigned compression = 1; // the pixels are stored uncompressed all the same
    std::vector<std::uint8_t> pixels = {};
    // Further fields of SHORT values, such as {274, {6}} for an orientation.
    std::vector<std::pair<unsigned, std::vector<unsigned>>> shorts = {};
    // The white point's chromaticity x and y, when the file gives one.
    std::vector<double> whitePoint = {};
};
std::vector<std::uint8_t> makeTiff(const TiffLayout& layout);

} // namespace imagetesting
