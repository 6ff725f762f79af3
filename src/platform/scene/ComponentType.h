#pragma once
// Component classes by number. Each class (and each interface a component may carry) gets a
// small id the first time it is named; every component knows its own class's id. A lookup by
// type then compares ids instead of trying a cast on each component in turn: whether a class
// is a kind of the one asked for is learnt by one cast the first time that pair comes up, and
// read from a table after.
//
// The ids are facts about the program's classes, fixed for the process; the table of what is
// a kind of what is only what those casts said, so a reset may drop it (it is learnt again).
#include <cstdint>
#include <vector>

#include "platform/base/StaticReset.h"

namespace eng {

using ComponentTypeId = std::uint32_t;

namespace detail {
ComponentTypeId newComponentTypeId();
}

template <class T>
ComponentTypeId componentTypeId() {
    static const ComponentTypeId id = detail::newComponentTypeId();
    return id;
}

class ComponentTypes {
public:
    enum Answer : std::int8_t { kUnknown = 0, kNo = 1, kYes = 2 };

    // Whether components of class `concrete` are a `query`, as far as is known.
    static Answer known(ComponentTypeId concrete, ComponentTypeId query) {
        if (concrete >= rows_.size()) return kUnknown;
        const std::vector<std::int8_t>& row = rows_[concrete];
        return query < row.size() ? static_cast<Answer>(row[query]) : kUnknown;
    }
    static void learn(ComponentTypeId concrete, ComponentTypeId query, bool isA);

private:
    static inline std::vector<std::vector<std::int8_t>> rows_;
    static inline const StaticReset rowsReset_{[] { rows_.clear(); }};
};

}  // namespace eng
