#include "platform/base/StaticReset.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {
// A function-local list: registrations run during static initialisation, in any order of files.
std::vector<const StaticReset*>& registry() {
    static std::vector<const StaticReset*> list;
    return list;
}
}  // namespace

StaticReset::StaticReset(std::function<void()> reset) : reset_(std::move(reset)) {
    registry().push_back(this);
}

StaticReset::~StaticReset() {
    auto& list = registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void StaticReset::resetAll() {
    for (const StaticReset* r : registry())
        if (r->reset_) r->reset_();
}

std::size_t StaticReset::count() {
    return registry().size();
}

}  // namespace eng
