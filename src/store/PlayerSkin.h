#pragma once
// The player's look by skin: the colours of the clothes, and which headgear and hammer head
// show. The scene builds one look per skin (the headgear and the heads as hidden objects); this
// wears the one the skins page has equipped when it starts, and each one equipped after.
#include <vector>

#include "core/GameObjects.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class PlayerSkin : public Component {
public:
    struct Look {
        Vec4 shirt{1.0f}, trousers{1.0f}, boots{1.0f}, hair{1.0f};
        Ref<GameObject> headgear;  // none: bare-headed
        Ref<GameObject> hammerHead;
    };

    std::vector<Look> _looks;  // scene-set, skin 0 first
    // The renderers each colour goes on.
    std::vector<Ref<eng::MeshRenderer>> _shirt, _trousers, _boots, _hair;

    void awake() override;
    void start() override;

    // Shows look i (an index without a look shows look 0).
    void Wear(int i);
    int Worn() const { return _worn; }

private:
    int _worn = -1;
};

}  // namespace game
