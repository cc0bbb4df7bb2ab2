/*
 * Helpers for the image reader tests: they draw pictures, write and read binary netpbm files, run
 * netpbm tools through a shell, and compare PixelBuffers with Pictures channel by channel. They
 * also build files byte by byte with ByteWriter and makeTiff. matchesTool ties these together: it
 * writes the picture as PPM, runs one tool to convert it and another to decode it, then holds the
 * reader's result against the tool's decoding. Temporary files live in a TempDir whose destructor
 * deletes the whole tree, so each helper that needs files makes its own.
 */
#include "imagetesting.h"

#include "platform/base/iexception.h"
#include "platform/imageio/imagefile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace imagetesting {

Picture drawPicture(int width, int height, int colours) {
    Picture p{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < colours; ++i) {
        // Spread over the cube and distinct; 2 colours are black and white.
        unsigned r = (i * 97 + 13) % 256, g = (i * 57 + 200) % 256, b = (i * 151 + 71) % 256;
        if (colours == 2)
            r = g = b = i ? 255 : 0;
        palette.push_back(PixelBuffer::rgb(r, g, b));
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t& px = p.pixels[std::size_t(y) * width + x];
            // The index steps every 3 columns and 2 rows, and x*y/7 breaks up the stripes: at (4,
            // 3) it is 1 + 1 + 1 = 3, modulo the number of colours. With 0 colours, each pixel
            // gets a gradient colour instead, red across and green down.
            if (colours > 0)
                px = palette[(x / 3 + y / 2 + (x * y) / 7) % colours];
            else
                px = PixelBuffer::rgb(x * 255 / std::max(1, width - 1),
                                      y * 255 / std::max(1, height - 1), (x * 7 + y * 13) % 256);
        }
    return p;
}

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place and creates the directory, so the string must
    // be writable and end in exactly those characters.
    std::string tmpl = (std::filesystem::temp_directory_path() / "zeltor-imageio-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    dir = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(dir, ec);
}

void writePpm(const std::string& path, const Picture& picture) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
    for (std::uint32_t px : picture.pixels) {
        char rgb[3] = {char(PixelBuffer::red(px)), char(PixelBuffer::green(px)),
                       char(PixelBuffer::blue(px))};
        out.write(rgb, 3);
    }
}

Picture readNetpbm(const std::string& path) {
    std::vector<std::uint8_t> data = readBytes(path);
    std::size_t pos = 0;
    // Each call returns the next header word, skipping comments to the end of their line, and
    // consumes exactly one whitespace byte after the word. After the last field this leaves pos on
    // the raster's first byte, which may itself have a whitespace value.
    auto field = [&] {
        std::string word;
        while (pos < data.size()) {
            char c = char(data[pos]);
            if (c == '#') {
                while (pos < data.size() && data[pos] != '\n')
                    ++pos;
            } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                ++pos;
                if (!word.empty())
                    return word;
            } else {
                word += c;
                ++pos;
            }
        }
        return word;
    };
    std::string magic = field();
    Picture p;
    p.width = std::stoi(field());
    p.height = std::stoi(field());
    // P4 has no maxval field; 1 passes the 16-bit check and is never used to scale.
    int maxval = magic == "P4" ? 1 : std::stoi(field());
    if (maxval > 255)
        throw std::runtime_error("16-bit netpbm file: " + path);
    p.pixels.resize(std::size_t(p.width) * p.height);
    const std::uint8_t* s = data.data() + pos;
    // P4 packs 8 pixels into a byte, so a row of 37 pixels takes 5 bytes; P6 takes 3 bytes a pixel
    // and P5 takes one.
    std::size_t rowBytes = magic == "P4" ? (p.width + 7) / 8 : p.width * (magic == "P6" ? 3 : 1);
    if (data.size() - pos < rowBytes * p.height)
        throw std::runtime_error("short netpbm file: " + path);
    // Levels of a power of two widen as the readers do, by repeating the top bits.
    const int bits = std::bit_width(unsigned(maxval));
    // repeat holds when maxval is one less than a power of two: 15 & 16 is 0, while 100 & 101 is
    // not.
    const bool repeat = (maxval & (maxval + 1)) == 0;
    auto scale = [&](unsigned v) {
        if (repeat) {
            // The value moves to the top bits and is copied down until all 8 are filled. For
            // maxval 15, 8 becomes 0x80, then 0x88; for maxval 1, 1 becomes 0x80, 0xC0, 0xF0, then
            // 0xFF. Other maxvals round to the nearest level, so 50 of 100 gives 128.
            unsigned w = v << (8 - bits);
            for (int filled = bits; filled < 8; filled *= 2)
                w |= w >> filled;
            return static_cast<std::uint8_t>(w);
        }
        return static_cast<std::uint8_t>((v * 255 + maxval / 2) / maxval);
    };
    for (int y = 0; y < p.height; ++y, s += rowBytes)
        for (int x = 0; x < p.width; ++x) {
            std::uint32_t& px = p.pixels[std::size_t(y) * p.width + x];
            // In P4, a set bit is black, read from the most significant bit first.
            if (magic == "P4")
                px = (s[x / 8] >> (7 - x % 8)) & 1 ? PixelBuffer::rgb(0, 0, 0)
                                                   : PixelBuffer::rgb(255, 255, 255);
            else if (magic == "P5")
                px = PixelBuffer::rgb(scale(s[x]), scale(s[x]), scale(s[x]));
            else
                px = PixelBuffer::rgb(scale(s[3 * x]), scale(s[3 * x + 1]), scale(s[3 * x + 2]));
        }
    return p;
}

::testing::AssertionResult run(const std::string& command) {
    // Stderr joins stdout so that a failing tool's message lands in the failure text.
    std::string full = "(" + command + ") 2>&1";
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe)
        return ::testing::AssertionFailure() << "cannot run: " << command;
    std::string output;
    std::array<char, 512> buf;
    // The output is read to its end before pclose, so a command that prints a lot cannot stall on
    // a full pipe.
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe))
        output.append(buf.data(), n);
    int status = pclose(pipe);
    if (status != 0)
        return ::testing::AssertionFailure() << "failed (" << status << "): " << command << "\n"
                                             << output;
    return ::testing::AssertionSuccess();
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Picture pictureOf(const PixelBuffer& image) {
    Picture p{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        p.pixels.insert(p.pixels.end(), image.row(y), image.row(y) + image.width());
    return p;
}

::testing::AssertionResult samePixels(const PixelBuffer& image, const Picture& expected,
                                      int tolerance) {
    // near compares all four 8-bit channels, alpha included, each within tolerance.
    auto near = [tolerance](std::uint32_t a, std::uint32_t b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    };
    if (image.width() != expected.width || image.height() != expected.height)
        return ::testing::AssertionFailure()
               << "size " << image.width() << "x" << image.height() << ", expected "
               << expected.width << "x" << expected.height;
    int wrong = 0;
    std::ostringstream first;
    // wrong counts every differing pixel, but wrong++ == 0 holds only for the first one, so only
    // that pixel is described.
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (!near(image.at(x, y), expected.at(x, y)) && wrong++ == 0)
                first << std::hex << "at (" << std::dec << x << "," << y << ") " << std::hex
                      << image.at(x, y) << ", expected " << expected.at(x, y);
    if (wrong)
        return ::testing::AssertionFailure() << wrong << " pixels differ, first " << first.str();
    return ::testing::AssertionSuccess();
}

namespace {
PixelBuffer toBuffer(const Picture& picture) {
    PixelBuffer buffer(picture.width, picture.height);
    std::copy(picture.pixels.begin(), picture.pixels.end(), buffer.pixels());
    return buffer;
}

std::string substitute(std::string command, const TempDir& dir, const std::string& ext) {
    // Every occurrence of {in}, {out} and {ref} becomes a quoted path in dir. The out file takes
    // the given extension, which is how readImageFile later picks its reader.
    const std::pair<std::string, std::string> names[] = {{"{in}", dir.path("in.ppm")},
                                                         {"{out}", dir.path("out." + ext)},
                                                         {"{ref}", dir.path("ref.pnm")}};
    for (const auto& [key, value] : names)
        for (std::size_t at; (at = command.find(key)) != std::string::npos;)
            command.replace(at, key.size(), "'" + value + "'");
    return command;
}
} // namespace

::testing::AssertionResult matchesTool(const Picture& picture, const std::string& ext,
                                       const std::string& writeCommand,
                                       const std::string& referenceCommand, bool exact,
                                       int tolerance) {
    TempDir dir;
    writePpm(dir.path("in.ppm"), picture);
    if (auto ok = run(substitute(writeCommand, dir, ext)); !ok)
        return ok;
    if (auto ok = run(substitute(referenceCommand, dir, ext)); !ok)
        return ok;
    Picture reference = readNetpbm(dir.path("ref.pnm"));
    // With exact set, the tool's decoding is first held against the drawn picture, so a failure
    // here blames the tool's round trip rather than the reader.
    if (exact) {
        if (auto same = samePixels(toBuffer(picture), reference); !same)
            return same << " (the tool's decoding differs from the picture)";
    }
    try {
        // The reader is reached through readImageFile, so the out file's extension chooses it; its
        // exceptions become a failure that carries their name and text.
        return samePixels(platform::imageio::readImageFile(dir.path("out." + ext).c_str()),
                          reference, tolerance);
    } catch (const IException& e) {
        return ::testing::AssertionFailure() << e.name() << ": " << e.text();
    }
}

::testing::AssertionResult toolDecodes(const std::vector<std::uint8_t>& file,
                                       const std::string& ext, const std::string& referenceCommand,
                                       const Picture& expected, int tolerance) {
    TempDir dir;
    // Here the tool, not the reader, is checked: a hand-made file must decode to expected.
    writeBytes(dir.path("out." + ext), file);
    if (auto ok = run(substitute(referenceCommand, dir, ext)); !ok)
        return ok;
    PixelBuffer reference = toBuffer(readNetpbm(dir.path("ref.pnm")));
    return samePixels(reference, expected, tolerance) << " (the tool's decoding)";
}

void expectRefused(const Decoder& decode, const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        try {
            // Only IException counts as a refusal; any other exception escapes the loop and the
            // test.
            decode(c.file);
            ADD_FAILURE() << c.label << ": no exception";
        } catch (const IException& e) {
            EXPECT_NE(std::string(e.text()).find(c.text), std::string::npos)
                << c.label << ": " << e.text();
        }
    }
}

void makeFifo(const std::string& path) {
    if (mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed: " + path);
}

::testing::AssertionResult returnsWithoutBlocking(const std::function<void()>& work,
                                                  const std::string& fifo) {
    auto done = std::async(std::launch::async, work);
    // After 30 seconds the work is taken to be stuck opening the FIFO. Opening it read-write
    // without blocking gives that open its other end, so it returns and get can join the thread.
    if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready) {
        // get waits for the work to finish and rethrows anything it threw.
        done.get();
        return ::testing::AssertionSuccess();
    }
    ::close(::open(fifo.c_str(), O_RDWR | O_NONBLOCK));
    done.get();
    return ::testing::AssertionFailure() << "blocked on " << fifo;
}

ByteWriter& ByteWriter::u8(unsigned v) {
    bytes.push_back(std::uint8_t(v));
    return *this;
}
// The little-endian writers put the low byte, or low half, first; the big-endian ones put the high
// part first.
ByteWriter& ByteWriter::u16le(unsigned v) {
    return u8(v & 0xFF).u8(v >> 8);
}
ByteWriter& ByteWriter::u32le(std::uint32_t v) {
    return u16le(v & 0xFFFF).u16le(v >> 16);
}
ByteWriter& ByteWriter::u16be(unsigned v) {
    return u8(v >> 8).u8(v & 0xFF);
}
ByteWriter& ByteWriter::u32be(std::uint32_t v) {
    return u16be(v >> 16).u16be(v & 0xFFFF);
}
ByteWriter& ByteWriter::text(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
}
ByteWriter& ByteWriter::append(const std::vector<std::uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
}
ByteWriter& ByteWriter::fill(std::size_t count, std::uint8_t v) {
    bytes.insert(bytes.end(), count, v);
    return *this;
}
// put32le and put32be overwrite 4 bytes already written, as form does for the FORM size; at()
// throws std::out_of_range if they reach past the end.
ByteWriter& ByteWriter::put32le(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = std::uint8_t(v >> (8 * i));
    return *this;
}
ByteWriter& ByteWriter::put32be(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = std::uint8_t(v >> (24 - 8 * i));
    return *this;
}

std::vector<std::uint8_t> makeTiff(const TiffLayout& t) {
    struct Entry {
        unsigned tag;
        unsigned type; // 3 SHORT, 4 LONG, 5 RATIONAL (values in pairs)
        std::vector<std::uint32_t> values;
    };
    // With planar 2, each sample has its own plane and strip; otherwise one strip holds all
    // samples. Each strip covers every row and takes an equal share of the pixel bytes.
    const unsigned planes = t.planar == 2 ? t.samples : 1;
    const std::uint32_t planeBytes = std::uint32_t(t.pixels.size() / planes);
    std::vector<Entry> entries = {
        {256, 4, {std::uint32_t(t.width)}},
        {257, 4, {std::uint32_t(t.height)}},
        {258, 3, std::vector<std::uint32_t>(t.samples, t.bitsPerSample)},
        {259, 3, {t.compression}},
        {262, 3, {t.photometric}},
        {273, 4, std::vector<std::uint32_t>(planes)}, // strip offsets, set below
        {277, 3, {t.samples}},
        {278, 4, {std::uint32_t(t.height)}}, // rows a strip
        {279, 4, std::vector<std::uint32_t>(planes, planeBytes)},
        {284, 3, {t.planar}},
    };
    for (const auto& [tag, values] : t.shorts)
        entries.push_back({tag, 3, std::vector<std::uint32_t>(values.begin(), values.end())});
    if (!t.whitePoint.empty()) {
        Entry white{318, 5, {}};
        for (double v : t.whitePoint)
            white.values.insert(white.values.end(), {std::uint32_t(v * 1e6 + 0.5), 1000000});
        entries.push_back(white);
    }
    // Directory entries must be in ascending tag order, which the extra shorts and the white point
    // would otherwise break.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.tag < b.tag; });

    // A rational counts as two stored values, so one rational takes 8 bytes and goes out of line.
    auto bytesOf = [](const Entry& e) { return e.values.size() * (e.type == 3 ? 2 : 4); };
    // Values of more than 4 bytes follow the directory, then the pixels.
    std::uint32_t at = std::uint32_t(8 + 2 + 12 * entries.size() + 4);
    std::vector<std::uint32_t> valuesAt;
    for (const Entry& e : entries) {
        valuesAt.push_back(at);
        if (bytesOf(e) > 4)
            at += std::uint32_t(bytesOf(e));
    }
    // The pixels start at the final value of at, one plane after another. The strip offsets' own
    // size depends only on the number of planes, so setting them now moves nothing.
    for (Entry& e : entries)
        if (e.tag == 273)
            for (unsigned p = 0; p < planes; ++p)
                e.values[p] = at + p * planeBytes;

    ByteWriter w;
    w.text("II").u16le(42).u32le(8).u16le(unsigned(entries.size()));
    auto values = [&](const Entry& e) {
        for (std::uint32_t v : e.values)
            e.type == 3 ? w.u16le(v) : w.u32le(v);
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // The count is in values of the entry's type, so rationals count pairs.
        const std::uint32_t count = std::uint32_t(e.values.size() / (e.type == 5 ? 2 : 1));
        w.u16le(e.tag).u16le(e.type).u32le(count);
        if (bytesOf(e) > 4) {
            w.u32le(valuesAt[i]);
        } else {
            // Values of up to 4 bytes sit in the entry itself, padded with zeros to 4.
            values(e);
            w.fill(4 - bytesOf(e), 0);
        }
    }
    w.u32le(0);
    // Out-of-line values are written in the same sorted order used to compute valuesAt, so each
    // lands at its recorded offset.
    for (const Entry& e : entries)
        if (bytesOf(e) > 4)
            values(e);
    return w.append(t.pixels).bytes;
}

} // namespace imagetesting
