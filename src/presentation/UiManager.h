#pragma once
// The UI manager. For now only the loading panel, which the level progress shows and the
// armies hide; the HUD and the panels come with the presentation.
#include "core/LoggingComponent.h"

namespace game {

class UiManager : public LoggingComponent {
public:
    Ref<GameObject> _loadingPanel;
    GameObject* LoadingPanel() const { return _loadingPanel.get(); }
};

}  // namespace game
