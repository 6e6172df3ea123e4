#pragma once

#include <cstdint>

namespace engine {

// Intrusive reference count. Objects start with one reference owned by their creator; create()
// factories hand that reference to the autorelease pool, which drops it at the end of the frame.
// The object is destroyed at its last release, at once, never batched.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned int _referenceCount = 1;
};

// Holds a reference for its lifetime: used around callbacks so that a target removing itself
// from inside its own callback stays alive until the callback returns.
template <typename T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) {
        if (_object)
            _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(other._object) { other._object = nullptr; }
    RefPtr& operator=(RefPtr other) noexcept {
        T* old = _object;
        _object = other._object;
        other._object = old;
        return *this;
    }
    ~RefPtr() {
        if (_object)
            _object->release();
    }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const RefPtr& other) const { return _object == other._object; }

private:
    T* _object = nullptr;
};

} // namespace engine

// Defines `static TYPE* create()`: constructs, runs init(), and hands the creator's reference to the
// autorelease pool; a failed init() releases the object and gives null.
#define ENGINE_CREATE_FUNC(TYPE)                                                                             \
    static TYPE* create() {                                                                                  \
        auto* object = new TYPE();                                                                           \
        if (!object->init()) {                                                                               \
            object->release();                                                                               \
            return nullptr;                                                                                  \
        }                                                                                                    \
        object->autorelease();                                                                               \
        return object;                                                                                       \
    }
