#pragma once
// Liveness tracking shared by everything a weak reference or a channel subscription can point at.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

// Shared between an object and every handle to it; `self` is cleared when the object is
// destroyed, so handles read as absent without touching freed memory.
struct LifeToken {
    const void* self = nullptr;
    bool alive() const { return self != nullptr; }
};

class Trackable {
public:
    Trackable() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    // A copy is a different object with its own life.
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { token_->self = nullptr; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool alive() const { return token_->alive(); }

protected:
    // Called when destruction takes effect, before the memory goes away.
    void markDead() { token_->self = nullptr; }

private:
    std::shared_ptr<LifeToken> token_;
};

// Base of scene objects and components.
class Object : public Trackable {
public:
    Object();
    std::uint64_t instanceId() const { return id_; }
    virtual const std::string& name() const = 0;

private:
    std::uint64_t id_;
};

}  // namespace eng
