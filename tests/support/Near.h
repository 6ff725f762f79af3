#pragma once
// Vectors compared component by component within a tolerance, each component its own failure.
#include <gtest/gtest.h>

#include "platform/base/Math.h"

namespace test {

inline void expectNear(const eng::Vec3& a, const eng::Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace test
