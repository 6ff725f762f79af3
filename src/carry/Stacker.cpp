#include "carry/Stacker.h"

namespace game {

void Stacker::start() {
    // A column without a place has nowhere to put its items: the scene keeps the two lists
    // the same length, and a shorter place list is said once here.
    if (_place.size() < i.size())
        eng::Log::error("Stacker on '{}' has {} columns but {} places; the extra columns use the last place",
                        gameObject().name(), i.size(), _place.size());
}

void Stacker::IncreaseWhich() {
    if (i.empty()) return;
    if (i[0] > 0) {
        _which += 1;
        if (_which >= static_cast<int>(i.size())) _which = 0;
    }
}

Vec3 Stacker::GetStackPos(float _distanceVertical) {
    if (i.empty()) i.push_back(0);
    IncreaseWhich();
    const std::size_t column = static_cast<std::size_t>(_which);
    Vec3 p(0.0f);
    if (!_place.empty()) {
        // The scene keeps a place per column; a missing one falls back to the last place.
        const Transform* place = _place[std::min(column, _place.size() - 1)].get();
        if (place) p = place->position();
    }
    const int n = i[column];
    _choosedPose = p + Vec3(0.0f, static_cast<float>(n) * _distanceVertical, 0.0f);
    i[column] += 1;
    return _choosedPose;
}

void Stacker::backStackpose() {
    if (i.empty()) return;
    i[static_cast<std::size_t>(_which)] -= 1;
    _which -= 1;
    if (_which < 0) _which = static_cast<int>(i.size()) - 1;
    if (i[0] == 0) _which = 0;
}

void Stacker::SetPsoeOfCollectible(Transform& collectible) {
    collectible.setPosition(_choosedPose);
}

void Stacker::ResetPos() {
    for (int& n : i)
        n = 0;
    _which = 0;
}

}  // namespace game
