#pragma once
// Ref<T>: the only way to hold on to another object across frames. It reads as absent once
// the target is destroyed. Dereferencing an absent Ref throws MissingReference, which the
// engine catches at the callback boundary and logs, so one broken link never stops the frame.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/Object.h"

namespace eng {

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void throwMissingReference(const std::type_info& type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = p->lifeToken();
    }
    Ref(T& p) : Ref(&p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.get()) {
        if (ptr_) token_ = other.token();
    }

    T* get() const { return (token_ && token_->self) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    // Same as ->, for call sites that read better with a name.
    T& require() const { return *checked(); }

    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    T* checked() const {
        T* p = get();
        if (!p) throwMissingReference(typeid(T));
        return p;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace eng
