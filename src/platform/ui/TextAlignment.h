#pragma once
// Where a text sits inside its rectangle.
namespace eng {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float horizontalFraction(TextAlignment a) {
    int i = static_cast<int>(a) % 3;
    return static_cast<float>(i) * 0.5f;
}
// 0 bottom, 0.5 middle, 1 top.
inline float verticalFraction(TextAlignment a) {
    int i = static_cast<int>(a) / 3;
    return 1.0f - static_cast<float>(i) * 0.5f;
}

}  // namespace eng
