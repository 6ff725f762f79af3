// A dense list of members: joining order kept, leaving during a walk skips the member, joining
// during a walk waits for the next walk.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/DenseList.h"

namespace {

struct Item {
    explicit Item(int i) : id(i) {}
    int id;
    eng::DenseList<Item>::Slot slot;
};

std::vector<int> walked(eng::DenseList<Item>& list) {
    std::vector<int> out;
    list.walk([&](Item& i) { out.push_back(i.id); });
    return out;
}

TEST(DenseList, ChangesDuringAWalkTakeEffectAsTheWalkReachesThem) {
    Item a{1}, b{2}, c{3}, d{4};
    eng::DenseList<Item> list(&Item::slot);
    list.add(a);
    list.add(b);
    list.add(c);
    list.add(a);  // already in: nothing changes
    std::vector<int> seen;
    list.walk([&](Item& i) {
        seen.push_back(i.id);
        if (i.id == 1) {
            list.remove(b);  // ahead of the walk: skipped
            list.add(d);     // joins now, visited from the next walk on
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(walked(list), (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(list.contains(b));
    EXPECT_EQ(list.size(), 3u);
    list.remove(b);  // not in: nothing changes
    list.remove(a);
    EXPECT_EQ(walked(list), (std::vector<int>{3, 4}));
    list.clear();
    EXPECT_FALSE(list.contains(c));
    EXPECT_TRUE(walked(list).empty());
}

}  // namespace
