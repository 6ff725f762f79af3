/*
 * Gives a component its view of the object it sits on and passes its requests on: enable changes
 * go to the object's world, routines and delayed calls to that world's scheduler. Named operations
 * are kept in the component itself as name and function pairs, looked up by linear search.
 */
#include "platform/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/World.h"

namespace eng {

Transform& Component::transform() const {
    return go_->transform();
}
const std::string& Component::name() const {
    return go_->name();
}
const std::string& Component::tag() const {
    return go_->tag();
}
bool Component::compareTag(std::string_view t) const {
    return go_->compareTag(t);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && go_ && go_->activeInHierarchy() && !destroying_;
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the world is told, so a nested setEnabled() with the same value returns at the
    // first test instead of switching twice.
    enabled_ = value;
    // In these cases only the flag changes and the world is not called; isActiveAndEnabled() still
    // reads the new value.
    if (pendingBatch_ || !go_ || !go_->activeInHierarchy() || !awoken_) return;
    if (value)
        go_->world_->enableComponent(*this);
    else
        go_->world_->disableComponent(*this);
}

Scheduler* Component::scheduler() const {
    // Null for a component without an object, which turns the stop, invoke and cancel calls below
    // into no-ops.
    return go_ ? go_->world_->scheduler() : nullptr;
}

RoutineId Component::startRoutine(Routine routine) {
    Scheduler* s = scheduler();
    if (!s) {
        Log::error("{}: no scheduler is running; routine not started", typeName());
        return 0;
    }
    // enabled_ is not tested: a disabled component on an active object can still start routines. A
    // refused start returns 0, as it does without a scheduler.
    if (!go_->activeInHierarchy() || destroying_) {
        Log::warn("{} on '{}' cannot start a routine while its object is inactive", typeName(), name());
        return 0;
    }
    return s->start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (Scheduler* s = scheduler()) s->stop(id);
}

void Component::stopAllRoutines() {
    if (Scheduler* s = scheduler()) s->stopAll(*this);
}

void Component::invoke(std::string_view operation, float delaySeconds) {
    if (Scheduler* s = scheduler()) s->invoke(*this, std::string(operation), delaySeconds);
}

void Component::cancelInvoke(std::string_view operation) {
    // The overload without a name passes an empty one to cancel everything, so an empty name from
    // a caller must stop here.
    if (operation.empty()) return;
    if (Scheduler* s = scheduler()) s->cancelInvoke(*this, operation);
}

void Component::cancelInvoke() {
    if (Scheduler* s = scheduler()) s->cancelInvoke(*this, {});
}

bool Component::isInvoking(std::string_view operation) const {
    Scheduler* s = scheduler();
    return s && s->isInvoking(*this, operation);
}

void Component::defineOperation(std::string opName, std::function<void()> fn) {
    for (auto& [n, f] : operations_)
        if (n == opName) {
            // Redefining replaces the function in place, so a name occurs once and lookups can
            // stop at the first match.
            f = std::move(fn);
            return;
        }
    operations_.emplace_back(std::move(opName), std::move(fn));
}

bool Component::hasOperation(std::string_view opName) const {
    for (auto& [n, f] : operations_)
        if (n == opName) return true;
    return false;
}

bool Component::callOperation(std::string_view opName) {
    for (auto& [n, f] : operations_)
        if (n == opName) {
            auto fn = f;  // the operation may redefine itself
            fn();
            return true;
        }
    return false;
}

std::string Component::typeName() const {
    const char* raw = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free() below; on failure it
    // returns null, the raw name is used and free(nullptr) does nothing.
    char* d = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : raw;
    std::free(d);
    // Drop namespaces: "game::StackController" reads as "StackController".
    auto pos = out.rfind("::");
    return pos == std::string::npos ? out : out.substr(pos + 2);
}

}  // namespace eng
