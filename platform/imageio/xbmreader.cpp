// X bitmaps: C source with the size as #defines and the bits as an array of
// bytes (X11) or of 16-bit words (X10), least significant bit leftmost.

#include "platform/imageio/imageerror.h"
#include "platform/imageio/readers.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform::imageio {
namespace {

// The format name given to every error this reader throws.
constexpr const char* kFormat = "XBM";

// Covers C identifier and number characters, so a literal such as 0x1F comes out as one word.
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Splits C source into words and single punctuation characters, dropping
// blanks and comments.
class Tokens {
public:
    // The view refers to the caller's bytes, which must outlive the Tokens.
    explicit Tokens(std::string_view source) : text(source) {}

    // An empty view at the end of the text.
    std::string_view next() {
        for (;;) {
            // Every byte up to and including space counts as blank, control characters too.
            while (pos < text.size() && static_cast<unsigned char>(text[pos]) <= ' ')
                ++pos;
            // A comment that is never closed consumes the rest of the text.
            if (text.substr(pos, 2) == "/*") {
                std::size_t end = text.find("*/", pos + 2);
                pos = end == std::string_view::npos ? text.size() : end + 2;
                continue;
            }
            if (text.substr(pos, 2) == "//") {
                std::size_t end = text.find('\n', pos);
                // Stops on the newline, which the next pass skips as blank.
                pos = end == std::string_view::npos ? text.size() : end;
                continue;
            }
            break;
        }
        std::size_t start = pos;
        // Returns either a run of word characters or exactly one other character.
        if (pos < text.size() && isWordChar(text[pos])) {
            while (pos < text.size() && isWordChar(text[pos]))
                ++pos;
        } else if (pos < text.size()) {
            ++pos;
        }
        return text.substr(start, pos - start);
    }

private:
    std::string_view text;
    std::size_t pos = 0;
};

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A C integer literal (decimal, 0x hex or octal); false when the word is not one.
bool parseNumber(std::string_view word, unsigned long& value) {
    // The word must start with a digit, which refuses names and signs. strtoul with base 0 reads
    // decimal, 0x hex or leading-0 octal. The whole word must be consumed, so "12u" fails.
    if (word.empty() || word.size() > 20 || word[0] < '0' || word[0] > '9')
        return false;
    std::string s(word);
    char* end = nullptr;
    value = std::strtoul(s.c_str(), &end, 0);
    return end == s.c_str() + s.size();
}

} // namespace

// Reads the header up to the array's opening brace, then reads the array's values row by row with
// the same tokenizer.
PixelBuffer readXbm(Bytes file) {
    Tokens tokens(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    long long width = -1;
    long long height = -1;
    bool words = false; // X10: 16-bit values
    std::string_view token = tokens.next();
    for (; !token.empty() && token != "{"; token = tokens.next()) {
        if (token == "#") {
            // Only "# define NAME number" counts. Other directives, and defines whose value is not
            // a number, are passed over.
            if (tokens.next() != "define")
                continue;
            std::string_view name = tokens.next();
            unsigned long value = 0;
            if (!parseNumber(tokens.next(), value))
                continue;
            // Caps values above 2^31 so that width times height cannot overflow 64 bits in the
            // check below.
            long long v = value > (1ul << 31) ? (1ll << 31) : static_cast<long long>(value);
            // The first matching define wins; later ones with the same suffix are ignored.
            if (endsWith(name, "_width") && width < 0)
                width = v;
            else if (endsWith(name, "_height") && height < 0)
                height = v;
        } else if (token == "short") {
            words = true;
        } else if (token == ";") {
            words = false;
        }
    }
    if (token.empty())
        throwMalformed(kFormat, "there is no bits array");
    if (width < 0 || height < 0)
        throwMalformed(kFormat, "the width or height is missing");
    if (width == 0 || height == 0)
        throwMalformed(kFormat, "the image has no pixels");
    if (static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) >
        kMaxImagePixels)
        throwTooLarge();

    const unsigned unitBits = words ? 16 : 8;
    // Every row starts on a fresh unit: a width of 10 in bytes takes 2 units per row, and the last
    // 6 bits are unused.
    const std::size_t perRow = (width + unitBits - 1) / unitBits;
    // Each value takes at least two characters: a digit and a comma.
    if (perRow * height * 2 > file.size() + 1)
        throwTruncated(kFormat);
    PixelBuffer out = allocateImage(kFormat, width, height, file.size(), 8);

    const std::uint32_t black = PixelBuffer::rgb(0, 0, 0);
    const std::uint32_t white = PixelBuffer::rgb(255, 255, 255);
    for (int y = 0; y < out.height(); ++y) {
        std::uint32_t* d = out.row(y);
        for (std::size_t unit = 0; unit < perRow; ++unit) {
            token = tokens.next();
            // The first value follows "{" directly; every later one must come after a comma.
            if (unit > 0 || y > 0) {
                if (token != ",")
                    throwTruncated(kFormat);
                token = tokens.next();
            }
            unsigned long value = 0;
            if (token.empty() || token == "}")
                throwTruncated(kFormat);
            if (!parseNumber(token, value))
                throwMalformed(kFormat, "the bits array holds something other than numbers");
            int x0 = static_cast<int>(unit * unitBits);
            int n = std::min<int>(unitBits, out.width() - x0);
            // Bit i of a unit is pixel x0+i, a set bit is black, and n cuts off the padding bits
            // of a row's last unit.
            for (int i = 0; i < n; ++i)
                d[x0 + i] = (value >> i) & 1 ? black : white;
        }
    }
    return out;
}

} // namespace platform::imageio
