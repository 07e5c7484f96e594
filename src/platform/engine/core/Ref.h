#pragma once

#include <concepts>
#include <cstddef>
#include <new>
#include <utility>

namespace engine {

/// Base of every reference-counted object. A new object holds one reference, its maker's.
/// The count is not atomic: an object belongs to one thread at a time.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++references; }
    void release();
    /// Hands one reference to the pool, which drops it at the end of the frame. Engine thread only.
    void autorelease();
    int getReferenceCount() const { return references; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int references = 1;
};

/// Drops the references that the autorelease pool holds. The director calls it once a frame.
void drainAutoreleasePool();

/// Holds one reference to an object, and otherwise behaves as a plain pointer.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* held) : object(held) {
        if (object)
            object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object) {}
    RefPtr(RefPtr&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    template <std::derived_from<T> U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() {
        if (object)
            object->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object, other.object);
        return *this;
    }

    /// Takes over the reference that the caller holds.
    static RefPtr adopt(T* held) {
        RefPtr pointer;
        pointer.object = held;
        return pointer;
    }

    T* get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    operator T*() const { return object; }

private:
    T* object = nullptr;
};

/// Makes an object that only the returned pointer holds; any thread may call it.
/// The arguments go to `T::init` where there is one that takes them, else to the constructor.
/// Null when memory runs out or `init` answers false.
template <std::derived_from<Ref> T, class... Args>
RefPtr<T> makeOwned(Args&&... args) {
    if constexpr (requires(T * object) { object->init(std::forward<Args>(args)...); }) {
        auto object = RefPtr<T>::adopt(new (std::nothrow) T());
        if (object && !object->init(std::forward<Args>(args)...))
            return nullptr;
        return object;
    } else {
        return RefPtr<T>::adopt(new (std::nothrow) T(std::forward<Args>(args)...));
    }
}

/// As `makeOwned`, but the autorelease pool holds the object: it lives to the end of the frame
/// unless a parent or a `RefPtr` keeps it. Engine thread only.
template <std::derived_from<Ref> T, class... Args>
T* make(Args&&... args) {
    RefPtr<T> object = makeOwned<T>(std::forward<Args>(args)...);
    if (object) {
        object->retain();
        object->autorelease();
    }
    return object.get();
}

} // namespace engine
