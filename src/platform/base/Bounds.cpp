#include "platform/base/Bounds.h"

#include <cmath>

namespace eng {

Bounds Bounds::transformed(const Mat4& m) const {
    // Centre/extent form: the new extent on each axis is the sum of |m| times the old extents,
    // which avoids transforming eight corners.
    Vec3 c = center();
    Vec3 e = extents();
    Vec3 nc = Vec3(m * Vec4(c, 1.0f));
    Vec3 ne(0.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            ne[row] += std::fabs(m[col][row]) * e[col];
    return Bounds{nc - ne, nc + ne};
}

}  // namespace eng
