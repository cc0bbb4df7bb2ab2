#pragma once
// The class library's string parser: a text taken apart into IString fields,
// as in
//     label >> IStringParser::skipWord >> width >> "x" >> height;
// A pattern (a literal text) cuts the text at its next occurrence, searched
// from where the parse stands, or at the end when it does not occur. The
// fields before a pattern share the text up to it: each takes one
// blank-delimited word, the last the rest, less the blanks that part it from
// the words before; a field alone takes its part exactly. skipWord takes a
// word and drops it. Every field is set as soon as it is named, so the
// fields are final when the expression ends.

#include "platform/base/istring.h"

#include <cstddef>
#include <vector>

class IStringParser {
public:
    enum Command { skipWord };

    explicit IStringParser(const IString& text);

    IStringParser& operator>>(IString& field);
    IStringParser& operator>>(Command command);
    // A non-const IString is a field; a pattern is a literal or a const text.
    IStringParser& operator>>(const IString& pattern);
    IStringParser& operator>>(const char* pattern);

private:
    void fillPending(std::size_t end);

    IString text;
    std::size_t position = 0;      // 0-based: where the next part begins
    std::vector<IString*> pending; // fields since the last pattern; null: skipped
};

IStringParser operator>>(const IString& text, IString& field);
IStringParser operator>>(const IString& text, IStringParser::Command command);
IStringParser operator>>(const IString& text, const IString& pattern);
IStringParser operator>>(const IString& text, const char* pattern);
