/*
 * Each time it is enabled, starts the win count-up as a routine that runs on the UI manager, not
 * on this component; without a service or manager it does nothing.
 */
#include "content/WinCountUp.h"

#include "core/Services.h"
#include "presentation/UiManager.h"

namespace content {

void WinCountUp::onEnable() {
    auto* service = game::UIService::Instance.get();
    if (game::UiManager* ui = service ? service->uiManager.get() : nullptr)
        ui->startRoutine(ui->UpdateWinCollectibles());
}

}  // namespace content
