/*
 * Tracks the one running engine through a global pointer, which construction sets and detach()
 * clears, and owns the modules plugged into it.
 */
#include "platform/runtime/Runtime.h"

#include <stdexcept>

namespace eng {
namespace {
Runtime* g_runtime = nullptr;
}  // namespace

Runtime::Runtime() {
    if (g_runtime) throw std::logic_error("only one Engine may run at a time");
    g_runtime = this;
}

Runtime::~Runtime() {
    detach();
}

void Runtime::detach() {
    // The destructor calls this again after an early detach(); the test keeps that from clearing a
    // newer runtime.
    if (g_runtime == this) g_runtime = nullptr;
}

Runtime& Runtime::current() {
    if (!g_runtime) throw std::logic_error("no Engine is running");
    return *g_runtime;
}

Runtime* Runtime::currentOrNull() {
    return g_runtime;
}

void Runtime::addModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
}

}  // namespace eng
