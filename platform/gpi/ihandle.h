#pragma once
// Handles of the class library: a platform handle wrapped in a type that says
// what it names.

class IHandle {
public:
    using Value = unsigned long;
    explicit constexpr IHandle(Value value = 0) : handle(value) {}
    constexpr Value asUnsigned() const { return handle; }
    constexpr operator Value() const { return handle; }
    constexpr bool isValid() const { return handle != 0; }

private:
    Value handle;
};

class IBitmapHandle : public IHandle {
public:
    explicit constexpr IBitmapHandle(Value value = 0) : IHandle(value) {}
};

class IPresSpaceHandle : public IHandle {
public:
    explicit constexpr IPresSpaceHandle(Value value = 0) : IHandle(value) {}
};
