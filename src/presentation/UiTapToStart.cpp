#include "presentation/UiTapToStart.h"

#include "core/Services.h"
#include "presentation/UiManager.h"

namespace game {

void UiTapToStart::onPointerDown(const eng::PointerEventData& /*e*/) {
    auto* service = UIService::Instance.get();
    if (UiManager* ui = service ? service->uiManager.get() : nullptr) ui->OnStartBtnClicked();
    gameObject().setActive(false);
}

}  // namespace game
