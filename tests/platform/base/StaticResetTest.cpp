/*
 * A static registers a callback that restores it, and resetAll has to run that callback.
 */
#include <gtest/gtest.h>

#include "platform/base/StaticReset.h"

namespace {

int g_counter = 4;
const eng::StaticReset g_counterReset{[] { g_counter = 4; }};

TEST(StaticReset, PutsEveryRegisteredStaticBackToItsStartValue) {
    g_counter = 99;
    eng::StaticReset::resetAll();
    EXPECT_EQ(g_counter, 4);
}

}  // namespace
