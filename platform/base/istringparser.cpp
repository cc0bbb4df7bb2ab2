/*
 * Each field streamed in joins a pending list and is filled at once from the current position to
 * the end of the text, so a chain ending in a field still gets values. A pattern refills the
 * pending fields only up to its match, moves the position past it and clears the list. Fields
 * split on blanks and tabs, the last pending one taking the remainder.
 */
#include "platform/base/istringparser.h"

#include <string>

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
} // namespace

IStringParser::IStringParser(const IString& t) : text(t) {}

IStringParser& IStringParser::operator>>(IString& field) {
    // The field's address is kept until the next pattern, which may overwrite what this call
    // stored.
    pending.push_back(&field);
    fillPending(text.length());
    return *this;
}

IStringParser& IStringParser::operator>>(Command) {
    // A null entry takes a word's place but stores it nowhere.
    pending.push_back(nullptr);
    fillPending(text.length());
    return *this;
}

IStringParser& IStringParser::operator>>(const IString& pattern) {
    const std::string& s = text.str();
    // An empty pattern counts as not found: pending fields take the rest of the text and the
    // position moves to its end.
    std::size_t hit = pattern.isEmpty() ? std::string::npos : s.find(pattern.str(), position);
    if (hit == std::string::npos) {
        fillPending(s.size());
        position = s.size();
    } else {
        fillPending(hit);
        position = hit + pattern.length();
    }
    pending.clear();
    return *this;
}

IStringParser& IStringParser::operator>>(const char* pattern) {
    return *this >> static_cast<const IString&>(IString(pattern));
}

void IStringParser::fillPending(std::size_t end) {
    const std::string& s = text.str();
    std::size_t pos = position;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        IString* field = pending[i];
        if (i + 1 == pending.size()) {
            // Only a last field that follows others drops leading blanks: with "a b c", fields f1
            // then f2 get "a" and "b c", while f1 alone gets the whole text.
            if (i > 0)
                while (pos < end && isBlank(s[pos]))
                    ++pos;
            if (field)
                *field = IString(s.substr(pos, end - pos));
            break;
        }
        while (pos < end && isBlank(s[pos]))
            ++pos;
        std::size_t wordEnd = pos;
        while (wordEnd < end && !isBlank(s[wordEnd]))
            ++wordEnd;
        if (field)
            *field = IString(s.substr(pos, wordEnd - pos));
        pos = wordEnd;
    }
}

IStringParser operator>>(const IString& text, IString& field) {
    IStringParser parser(text);
    parser >> field;
    return parser;
}
IStringParser operator>>(const IString& text, IStringParser::Command command) {
    IStringParser parser(text);
    parser >> command;
    return parser;
}
IStringParser operator>>(const IString& text, const IString& pattern) {
    IStringParser parser(text);
    parser >> pattern;
    return parser;
}
IStringParser operator>>(const IString& text, const char* pattern) {
    IStringParser parser(text);
    parser >> pattern;
    return parser;
}
