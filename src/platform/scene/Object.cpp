/*
 * Gives each Object a distinct id from 1 up, across threads too.
 */
#include "platform/scene/Object.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<std::uint64_t> g_nextId{1};
}
Object::Object() : id_(g_nextId.fetch_add(1)) {}
}  // namespace eng
