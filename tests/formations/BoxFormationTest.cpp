// Grid formation points.
#include <gtest/gtest.h>

#include "formations/BoxFormation.h"
#include "platform/base/Noise.h"
#include "support/TestEngine.h"

using namespace game;

namespace {

struct Formation : ::testing::Test {
    test::TestEngine t{false};
    BoxFormation* f = nullptr;
    void SetUp() override {
        t.start();
        f = GameObject::create("army")->addComponent<BoxFormation>();
    }
};

void expectPoint(const Vec3& p, float x, float z) {
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_NEAR(p.z, z, 1e-5f);
}

TEST_F(Formation, TwoByTwoInColumnOrderWithTheNoiseAtTheOrigin) {
    f->_unitWidth = f->_unitDepth = 2;
    f->_noise = 0.0f;
    float n = eng::Noise::perlin(0, 0);
    auto pts = f->EvaluatePoints();
    ASSERT_EQ(pts.size(), 4u);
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
    expectPoint(pts[1], -1.0f + n, -0.5f + n);
    expectPoint(pts[2], -1.5f + n, 0.5f + n);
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
    EXPECT_EQ(f->EvaluatePoints().size(), 10u);
    f->_hollow = false;
    EXPECT_EQ(f->EvaluatePoints().size(), 12u);
    f->_unitWidth = 0;
    EXPECT_TRUE(f->EvaluatePoints().empty());
}

TEST_F(Formation, NoiseMovesPointsSmoothly) {
    f->_unitWidth = 6;
    f->_unitDepth = 4;
    f->_noise = 0.35f;
    auto pts = f->EvaluatePoints();
    ASSERT_EQ(pts.size(), 24u);
    for (auto& p : pts) {
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_GE(p.x, -3.0f);  // noise adds [0, 1] to both axes
        EXPECT_LE(p.x, 3.5f);
    }
}

}  // namespace
