/*
 * Turns resource script text into tokens on demand. peek scans one token and keeps it; next hands
 * the kept token over and clears it, so the parser looks at most one token ahead. scan skips
 * blanks and comments, counting newlines into line, then dispatches on the first character to the
 * string, number or word scanner, or to one-character punctuation. Every error goes through fail,
 * which throws with the script's name and the line number.
 */
#include "platform/resources/scriptlexer.h"

#include "platform/base/iexception.h"

#include <cctype>
#include <limits>

namespace {

bool isWordStart(char c) {
    // The cast keeps bytes above 127 from reaching isalpha as negative values, which the <cctype>
    // functions do not allow.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

// File names are words too, so '.' and '-' may continue one.
bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
}

} // namespace

ScriptLexer::ScriptLexer(std::string_view text, const IString& scriptName)
    : src(text), name(scriptName) {}

// Builds the message as a std::string and throws it as IInvalidParameter. It never returns, so
// callers can use it as the last step of a branch.
void ScriptLexer::fail(unsigned long atLine, const std::string& message) const {
    std::string text =
        std::string(name.c_str()) + ", line " + std::to_string(atLine) + ": " + message;
    throw IInvalidParameter(text.c_str());
}

const ScriptToken& ScriptLexer::peek() {
    if (!hasAhead) {
        ahead = scan();
        hasAhead = true;
    }
    return ahead;
}

ScriptToken ScriptLexer::next() {
    // peek fills ahead if it is empty. Clearing hasAhead makes the following peek scan a fresh
    // token, while the returned copy keeps this one.
    peek();
    hasAhead = false;
    return ahead;
}

void ScriptLexer::skipBlanksAndComments() {
    // Stops at the first character that is neither blank nor inside a comment, or at the end of
    // the text. Only '\n' advances line, so a "\r\n" pair counts once.
    while (pos < src.size()) {
        char c = src[pos];
        if (c == '\n') {
            ++line;
            ++pos;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++pos;
        } else if (src.compare(pos, 2, "//") == 0) {
            // A line comment leaves its newline to the loop, which then counts it.
            while (pos < src.size() && src[pos] != '\n')
                ++pos;
        } else if (src.compare(pos, 2, "/*") == 0) {
            // A comment that is never closed is reported at the line where it opened, not at the
            // end of the script.
            unsigned long startLine = line;
            pos += 2;
            while (pos < src.size() && src.compare(pos, 2, "*/") != 0) {
                if (src[pos] == '\n')
                    ++line;
                ++pos;
            }
            if (pos >= src.size())
                fail(startLine, "comment is not closed");
            pos += 2;
        } else {
            return;
        }
    }
}

ScriptToken ScriptLexer::scan() {
    skipBlanksAndComments();
    ScriptToken t;
    t.line = line;
    // At the end of the text the token keeps its default kind end and empty text, carrying the
    // line of the last newline seen.
    if (pos >= src.size())
        return t;
    char c = src[pos];
    switch (c) {
    case ',':
        t.kind = ScriptToken::comma;
        break;
    case '|':
        t.kind = ScriptToken::bar;
        break;
    case '{':
        t.kind = ScriptToken::openBrace;
        break;
    case '}':
        t.kind = ScriptToken::closeBrace;
        break;
    case '"':
        return scanString();
    default:
        // A '-' always starts a number, so no word or punctuation can begin with one; a lone '-'
        // fails as "expected a number".
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-')
            return scanNumber();
        if (isWordStart(c)) {
            std::size_t start = pos;
            while (pos < src.size() && isWordChar(src[pos]))
                ++pos;
            t.kind = ScriptToken::word;
            t.text = std::string(src.substr(start, pos - start));
            return t;
        }
        // fail throws, so the shared code after the switch runs only for the four punctuation
        // characters.
        fail(line, std::string("unexpected character '") + c + "'");
    }
    t.text = std::string(1, c);
    ++pos;
    return t;
}

ScriptToken ScriptLexer::scanString() {
    ScriptToken t;
    t.kind = ScriptToken::string;
    t.line = line;
    ++pos; // opening quote
    for (;;) {
        if (pos >= src.size() || src[pos] == '\n')
            fail(t.line, "string is not closed");
        char c = src[pos++];
        if (c == '"') {
            if (pos < src.size() && src[pos] == '"') { // "" stands for one quote
                t.text += '"';
                ++pos;
                continue;
            }
            return t;
        }
        if (c != '\\') {
            t.text += c;
            continue;
        }
        if (pos >= src.size())
            fail(t.line, "string is not closed");
        char e = src[pos++];
        switch (e) {
        case 't':
            t.text += '\t';
            break;
        case 'n':
            t.text += '\n';
            break;
        case '\\':
            t.text += '\\';
            break;
        case '"':
            t.text += '"';
            break;
        default:
            fail(t.line, std::string("unknown escape '\\") + e + "' in string");
        }
    }
}

// Reads an optional '-', an optional 0x or 0X, the digits of that base, then an optional L or l.
// The text must not run on into word characters. For example "0x1FL" gives value 31 with isLong
// set, and "12ab" stops at 'a' and fails as a malformed number.
ScriptToken ScriptLexer::scanNumber() {
    ScriptToken t;
    t.kind = ScriptToken::number;
    t.line = line;
    std::size_t start = pos;
    bool negative = false;
    if (src[pos] == '-') {
        negative = true;
        ++pos;
    }
    int base = 10;
    if (src.compare(pos, 2, "0x") == 0 || src.compare(pos, 2, "0X") == 0) {
        base = 16;
        pos += 2;
    }
    std::size_t digitsStart = pos;
    std::uint64_t v = 0;
    // The check runs after each digit, so magnitudes up to 0xFFFFFFFF pass and the 64-bit
    // accumulator cannot overflow first. A negative number has the same magnitude limit.
    constexpr std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
    while (pos < src.size() && std::isxdigit(static_cast<unsigned char>(src[pos]))) {
        char c = src[pos];
        if (base == 10 && !std::isdigit(static_cast<unsigned char>(c)))
            break;
        // In base 10 a hex letter has already broken the loop, so d is always below base here.
        int d = std::isdigit(static_cast<unsigned char>(c))
                    ? c - '0'
                    : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        v = v * base + d;
        if (v > limit)
            fail(line, "number is too large");
        ++pos;
    }
    if (pos == digitsStart)
        fail(line, "expected a number");
    if (pos < src.size() && (src[pos] == 'L' || src[pos] == 'l')) {
        t.isLong = true;
        ++pos;
    }
    if (pos < src.size() && isWordChar(src[pos])) {
        while (pos < src.size() && isWordChar(src[pos]))
            ++pos;
        fail(line, "malformed number '" + std::string(src.substr(start, pos - start)) + "'");
    }
    t.text = std::string(src.substr(start, pos - start));
    // Negation is applied after the digits, so "-0x10" gives -16. Values range from -4294967295 to
    // 4294967295.
    t.value = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    return t;
}

std::string describe(const ScriptToken& token) {
    switch (token.kind) {
    case ScriptToken::end:
        return "end of script";
    case ScriptToken::string:
        // Strings are shown in double quotes and all other tokens in single quotes, so a word and
        // a string with the same text can be told apart.
        return "\"" + token.text + "\"";
    default:
        return "'" + token.text + "'";
    }
}
