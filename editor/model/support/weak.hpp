#pragma once

#include <memory>

namespace vumo::editor {

/// Base of the objects that a TWeak can point at.
class TTracked {
public:
    TTracked(const TTracked&) = delete;
    TTracked& operator=(const TTracked&) = delete;

protected:
    TTracked() = default;
    ~TTracked() = default;

    /// Empties every handle now, for an object whose teardown begins before its destructor runs.
    void ExpireHandles() { FLife.reset(); }

private:
    template <class T>
    friend class TWeak;

    /// Made on demand: most objects are never pointed at.
    const std::shared_ptr<char>& Life() const {
        if (!FLife) {
            FLife = std::make_shared<char>();
        }
        return FLife;
    }

    mutable std::shared_ptr<char> FLife;
};

/// A pointer that reads as null once its object is gone.
template <class T>
class TWeak {
public:
    TWeak() = default;
    TWeak(T* object) : FObject(object) {
        if (object) {
            FLife = object->Life();
        }
    }

    T* Get() const { return FLife.expired() ? nullptr : FObject; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !FLife.expired(); }

private:
    T* FObject = nullptr;
    std::weak_ptr<char> FLife;
};

} // namespace vumo::editor
