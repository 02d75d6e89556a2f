#pragma once
// Intrusive reference counting for every engine object, and the small smart handle that holds one.

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    void retain() { ++m_refs; }
    void release();
    int refCount() const { return m_refs; }
    // Keeps the object alive until the end of the current frame, then drops that reference.
    void autorelease();

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    int m_refs = 0;
};

template <class T> class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : m_p(p) { grab(); }
    Ptr(const Ptr& o) : m_p(o.m_p) { grab(); }
    Ptr(Ptr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    template <class U> Ptr(const Ptr<U>& o) : m_p(o.get()) { grab(); }
    ~Ptr() { drop(); }

    Ptr& operator=(Ptr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const Ptr& o) const { return m_p == o.m_p; }
    bool operator==(const T* p) const { return m_p == p; }
    void reset() { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(m_p, o.m_p); }

private:
    void grab() {
        if (m_p)
            m_p->retain();
    }
    void drop() {
        if (m_p)
            m_p->release();
    }
    T* m_p = nullptr;
};

template <class T, class... A> Ptr<T> make(A&&... args) {
    return Ptr<T>(new T(std::forward<A>(args)...));
}

// Objects handed to autorelease() are released when the director ends a frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* r) { m_objects.push_back(r); }
    void drain();
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

} // namespace eng
