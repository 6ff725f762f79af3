/*
 * Hands out class ids and stores the cast results that Component::as looks up.
 */
#include "platform/scene/ComponentType.h"

namespace eng {

namespace detail {
ComponentTypeId newComponentTypeId() {
    static ComponentTypeId next = 0;
    return next++;
}
}  // namespace detail

void ComponentTypes::learn(ComponentTypeId concrete, ComponentTypeId query, bool isA) {
    if (concrete >= rows_.size()) rows_.resize(concrete + 1);
    std::vector<std::int8_t>& row = rows_[concrete];
    // Ids skipped over here read as kUnknown, so their first lookup still casts.
    if (query >= row.size()) row.resize(query + 1, kUnknown);
    row[query] = isA ? kYes : kNo;
}

}  // namespace eng
