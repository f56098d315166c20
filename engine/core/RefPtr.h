/*
 * Keeps a Ref alive for as long as a handle points to it, by pairing each retain with one release.
 * Copies add a reference, while moves hand over the existing one without touching the count.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

namespace reef {

/// Owning handle for a Ref: retains on construction and copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference instead of taking over the creator's: a new Ref held this way has a count
    // of 2 until its creator releases its own or the pool does.
    RefPtr(T* p) : ptr(p) {
        if (ptr) ptr->retain();
    }
    RefPtr(const RefPtr& o) : ptr(o.ptr) {
        if (ptr) ptr->retain();
    }
    RefPtr(RefPtr&& o) noexcept : ptr(o.ptr) { o.ptr = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : ptr(o.get()) {
        if (ptr) ptr->retain();
    }
    ~RefPtr() {
        if (ptr) ptr->release();
    }

    RefPtr& operator=(const RefPtr& o) {
        reset(o.ptr);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = ptr;
            ptr = o.ptr;
            o.ptr = nullptr;
            // Released last, because the old object's destructor may run here and should find this
            // handle already updated.
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    /// Retains the new object before releasing the old one, so resetting to the same object is
    /// safe.
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = ptr;
        ptr = p;
        if (old) old->release();
    }

    T* get() const { return ptr; }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }

    friend bool operator==(const RefPtr& l, const RefPtr& r) { return l.ptr == r.ptr; }
    friend bool operator==(const RefPtr& l, const T* r) { return l.ptr == r; }
    friend bool operator==(const RefPtr& l, std::nullptr_t) { return l.ptr == nullptr; }

private:
    T* ptr = nullptr;
};

}  // namespace reef

// Hashes the address, in line with operator==, so handles to one object find the same entry.
template <class T>
struct std::hash<reef::RefPtr<T>> {
    size_t operator()(const reef::RefPtr<T>& p) const noexcept { return std::hash<T*>()(p.get()); }
};
