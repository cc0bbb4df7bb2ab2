#pragma once
// Reference counting as the class library does it: an object starts with one
// reference and deletes itself when the count drops to zero.

#include <atomic>

class IRefCounted {
public:
    IRefCounted() = default;
    IRefCounted(const IRefCounted&) = delete;
    IRefCounted& operator=(const IRefCounted&) = delete;

    void addRef() { count.fetch_add(1, std::memory_order_relaxed); }
    void removeRef() {
        if (count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    unsigned long useCount() const { return count.load(); }

protected:
    virtual ~IRefCounted() = default;

private:
    std::atomic<unsigned long> count{1};
};

// A counted reference: takes a reference on construction and copy, drops it
// on destruction.
template <class T> class IReference {
public:
    IReference() = default;
    IReference(T* object) : p(object) {
        if (p)
            p->addRef();
    }
    IReference(const IReference& other) : IReference(other.p) {}
    IReference& operator=(const IReference& other) {
        IReference copy(other);
        std::swap(p, copy.p);
        return *this;
    }
    ~IReference() {
        if (p)
            p->removeRef();
    }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
    T* valueOf() const { return p; }
    explicit operator bool() const { return p != nullptr; }

private:
    T* p = nullptr;
};
