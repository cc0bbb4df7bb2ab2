#pragma once
// The class library's string: a byte string whose positions count from 1,
// with the conversions the program formats its texts with.

#include <cstddef>
#include <string>
#include <string_view>

using Boolean = bool;

class IString {
public:
    IString() = default;
    IString(const char* text);
    IString(const char* text, std::size_t length);
    IString(const std::string& text) : s(text) {}
    IString(std::string&& text) : s(std::move(text)) {}
    IString(char c) : s(1, c) {}
    IString(int n);
    IString(unsigned n);
    IString(long n);
    IString(unsigned long n);
    IString(long long n);
    IString(unsigned long long n);
    IString(double d); // "%.*g" with 15 significant digits

    operator const char*() const { return s.c_str(); }
    const char* c_str() const { return s.c_str(); }
    const std::string& str() const { return s; }
    std::size_t length() const { return s.size(); }
    std::size_t size() const { return s.size(); }
    Boolean isEmpty() const { return s.empty(); }

    // 1-based access, as the class library counts.
    char& operator[](std::size_t index1);
    char operator[](std::size_t index1) const;

    IString& operator+=(const IString& other);
    friend IString operator+(const IString& a, const IString& b);
    friend IString operator+(const IString& a, const char* b);
    friend IString operator+(const char* a, const IString& b);
    friend bool operator==(const IString& a, const IString& b) { return a.s == b.s; }
    friend bool operator==(const IString& a, const char* b) { return a.s == (b ? b : ""); }
    friend auto operator<=>(const IString& a, const IString& b) { return a.s <=> b.s; }

    // Position of the first (last) occurrence, from 1; 0 when absent.
    std::size_t indexOf(const IString& what, std::size_t startPos = 1) const;
    std::size_t indexOf(char c, std::size_t startPos = 1) const;
    std::size_t lastIndexOf(char c) const;
    // From position startPos (1-based) on, at most length characters.
    IString subString(std::size_t startPos) const;
    IString subString(std::size_t startPos, std::size_t length, char pad = ' ') const;

    // Inserts text behind position index (0 puts it in front), padding with
    // pad when index lies beyond the end.
    IString& insert(const IString& text, std::size_t index = 0, char pad = ' ');
    IString& strip(char c);
    IString& stripLeading(char c);
    IString& stripTrailing(char c);
    IString& strip(); // blanks
    IString& change(const IString& from, const IString& to);
    IString& rightJustify(std::size_t length, char pad = ' ');
    IString& leftJustify(std::size_t length, char pad = ' ');
    // d2c: the decimal number the text holds becomes its bytes, most
    // significant first; c2x: each byte becomes two upper-case hex digits.
    IString& d2c();
    IString& c2x();

    long asInt() const;
    unsigned long asUnsigned() const;
    Boolean isDigits() const;

private:
    std::string s;
};
