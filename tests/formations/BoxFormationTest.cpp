// Grid formation points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "formations/BoxFormation.h"
#include "platform/base/Noise.h"
#include "support/TestEngine.h"

using namespace game;

namespace {

// Checks the points of a BoxFormation against positions worked out by hand. They come column by
// column, so column x and row z are at index x * depth + z. Each starts at its grid place less
// half the grid size, may take a row shift along x, gets one noise value on both axes, and is then
// scaled by Spread.
struct Formation : ::testing::Test {
    test::TestEngine t{false};
    BoxFormation* f = nullptr;
    void SetUp() override {
        t.start();
        f = GameObject::create("army")->addComponent<BoxFormation>();
    }
};

// y must be exactly 0, while x and z are sums of floats and need a small tolerance.
void expectPoint(const Vec3& p, float x, float z) {
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_NEAR(p.z, z, 1e-5f);
}

TEST_F(Formation, TwoByTwoInColumnOrderWithTheNoiseAtTheOrigin) {
    f->_unitWidth = f->_unitDepth = 2;
    // At frequency 0 every point samples the noise at the origin, so one value n is added
    // everywhere and the grid itself can be checked exactly.
    f->_noise = 0.0f;
    float n = eng::Noise::perlin(0, 0);
    auto pts = f->EvaluatePoints();
    ASSERT_EQ(pts.size(), 4u);
    // Half of 2 is 1, so the columns stand at -1 and 0. The grid is not centred on its points: it
    // reaches one step further to the negative side.
    expectPoint(pts[0], -1 + n, -1 + n);
    expectPoint(pts[1], -1 + n, 0 + n);
    expectPoint(pts[2], 0 + n, -1 + n);
    expectPoint(pts[3], 0 + n, 0 + n);
}

TEST_F(Formation, OddRowsShiftAndSpreadScalesEverything) {
    f->_unitWidth = f->_unitDepth = 3;
    f->_nthOffset = 0.5f;
    f->_noise = 0.0f;
    float n = eng::Noise::perlin(0, 0);
    auto pts = f->EvaluatePoints();
    // Column 0: rows 0, 1, 2; row 1 is shifted by 0.5 along x.
    expectPoint(pts[0], -1.5f + n, -1.5f + n);
    // Half of 3 is 1.5, so column 0 starts at -1.5, and the odd row's shift of 0.5 brings x to
    // -1.0. z is not shifted.
    expectPoint(pts[1], -1.0f + n, -0.5f + n);
    expectPoint(pts[2], -1.5f + n, 0.5f + n);
    // Spread multiplies the finished point, noise and shift included. If the noise were added
    // after scaling, the points would not be exactly doubled.
    f->Spread = 2.0f;
    auto wide = f->EvaluatePoints();
    for (std::size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(wide[i].x, pts[i].x * 2, 1e-5f);
        EXPECT_NEAR(wide[i].z, pts[i].z * 2, 1e-5f);
    }
}

TEST_F(Formation, HollowGridAndEmptyGrids) {
    f->_unitWidth = 4;
    f->_unitDepth = 3;
    f->_hollow = true;
    // 4 by 3 has 12 places, and the inside of the ring is 2 by 1, which leaves 10.
    EXPECT_EQ(f->EvaluatePoints().size(), 10u);
    f->_hollow = false;
    EXPECT_EQ(f->EvaluatePoints().size(), 12u);
    // A grid without columns gives no points at all, so callers have to cope with an empty list.
    f->_unitWidth = 0;
    EXPECT_TRUE(f->EvaluatePoints().empty());
}

// Not square: the offset is half the width along x and half the depth along z, in floats.
TEST_F(Formation, ARectangularGridIsOffByHalfItsOwnSizeOnEachAxis) {
    struct Case {
        int w, d;
    };
    f->_noise = 0.0f;
    const float n = eng::Noise::perlin(0, 0);
    for (const Case& k : {Case{4, 3}, Case{5, 2}, Case{1, 4}}) {
        f->_unitWidth = k.w;
        f->_unitDepth = k.d;
        auto pts = f->EvaluatePoints();
        ASSERT_EQ(pts.size(), static_cast<std::size_t>(k.w * k.d)) << k.w << "x" << k.d;
        // For 4 by 3 the offsets are 2 and 1.5. Halving in integers would give 1 for the depth and
        // move every row by half a step; using the width for both axes would go wrong on all three
        // grids.
        const float mx = k.w * 0.5f, mz = k.d * 0.5f;
        for (int x = 0; x < k.w; ++x)
            for (int z = 0; z < k.d; ++z) {
                SCOPED_TRACE(testing::Message() << k.w << "x" << k.d << " column " << x << " row " << z);
                expectPoint(pts[static_cast<std::size_t>(x * k.d + z)], x - mx + n, z - mz + n);
            }
    }
}

// The noise is one value per point, added to x and z alike; it varies from point to point,
// but neighbouring points differ by little (about the frequency per unit step at most).
TEST_F(Formation, NoiseMovesPointsSmoothly) {
    constexpr int W = 6, D = 4;
    f->_unitWidth = W;
    f->_unitDepth = D;
    f->_noise = 0.35f;
    auto pts = f->EvaluatePoints();
    ASSERT_EQ(pts.size(), static_cast<std::size_t>(W * D));
    float noise[W][D];
    for (int x = 0; x < W; ++x)
        for (int z = 0; z < D; ++z) {
            const Vec3& p = pts[static_cast<std::size_t>(x * D + z)];
            // Taking away the grid place leaves just the noise. It has to be the same on both
            // axes, so points move along the diagonal only.
            const float nx = p.x - (x - W * 0.5f), nz = p.z - (z - D * 0.5f);
            EXPECT_EQ(p.y, 0.0f);
            EXPECT_NEAR(nx, nz, 1e-5f) << "column " << x << " row " << z;
            EXPECT_GE(nx, 0.0f);
            EXPECT_LE(nx, 1.0f);
            noise[x][z] = nx;
        }
    float largest = 0.0f;
    for (int x = 0; x < W; ++x)
        for (int z = 0; z < D; ++z) {
            // Compares each point with its next neighbour along both axes; the bounds checks skip
            // the outer edge, which has none.
            if (x + 1 < W) largest = std::max(largest, std::fabs(noise[x + 1][z] - noise[x][z]));
            if (z + 1 < D) largest = std::max(largest, std::fabs(noise[x][z + 1] - noise[x][z]));
        }
    // Without a lower bound, constant noise would pass the smoothness check. The upper bound is
    // the frequency, 0.35, for one grid step.
    EXPECT_GT(largest, 0.02f);      // it does vary
    EXPECT_LE(largest, f->_noise);  // smoothly
}

}  // namespace
