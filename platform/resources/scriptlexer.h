#pragma once
// Splits a resource script into tokens: words, numbers, quoted strings and
// the punctuation ',' '|' '{' '}'. Comments are /* ... */ and // to the end
// of the line.

#include "platform/base/istring.h"

#include <cstdint>
#include <string>
#include <string_view>

struct ScriptToken {
    enum Kind { end, word, number, string, comma, bar, openBrace, closeBrace };

    Kind kind = end;
    std::string text; // the word, the string's characters after escapes, the number as written
    std::int64_t value = 0; // numbers
    bool isLong = false;    // a number with an L suffix
    unsigned long line = 0;
};

class ScriptLexer {
public:
    // Errors throw IInvalidParameter with "<scriptName>, line <n>: ...".
    ScriptLexer(std::string_view text, const IString& scriptName);

    const ScriptToken& peek();
    ScriptToken next();

    // Throws the script's error, naming the line.
    [[noreturn]] void fail(unsigned long line, const std::string& message) const;

private:
    ScriptToken scan();
    void skipBlanksAndComments();
    ScriptToken scanString();
    ScriptToken scanNumber();

    std::string_view src;
    std::size_t pos = 0;
    unsigned long line = 1;
    IString name;
    ScriptToken ahead;
    bool hasAhead = false;
};

// How a token looks in a message: 'MENU', "text", end of script.
std::string describe(const ScriptToken& token);
