#pragma once
// The door's animator controller: the bool "Open" swings both leaves open about y over
// openTime seconds, and false swings them shut again, from wherever they are (a door closed
// halfway through opening turns back at once).
//
// The leaves are two transforms below the door, hinged at their outer edges: the left leaf
// turns by -openAngle (its free end toward +z), the right leaf by +openAngle, relative to the
// closed pose the template gives them.
//
// Opening fires the event `openEvent` as the leaves start to move (the creak's cue); closing
// fires nothing.
#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace content {

class DoorAnimation {
public:
    struct Options {
        std::string leftLeaf = "LeafLeft";
        std::string rightLeaf = "LeafRight";
        float openAngle = 95.0f;
        float openTime = 0.6f;
        std::string openEvent = "DoorCreak";
    };

    static std::shared_ptr<const eng::AnimatorController> build(const Options& options);
    static std::shared_ptr<const eng::AnimatorController> build() { return build(Options()); }
    static const std::shared_ptr<const eng::AnimatorController>& shared();
};

}  // namespace content
