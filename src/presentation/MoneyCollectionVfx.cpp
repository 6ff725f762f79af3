/*
 * Plays the coin burst in two stages over a fixed pool of images, the children the holder has when
 * start runs. PlayCollectVfx puts them back at the sell point's screen position, scatters them and
 * starts MoveToTarget, which waits, hangs them under the counter and flies them to its origin.
 * Each landing reaches AddCoinUi, which hides the image and passes the balance to the UI manager.
 * start must run first, as it fills vfxImages and settles idle_.
 */
#include "presentation/MoneyCollectionVfx.h"

#include <algorithm>

#include "carry/StackController.h"
#include "core/GameFlowService.h"
#include "core/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/UiManager.h"
#include "store/CoinMath.h"
#include "store/StoreController.h"

namespace game {
using eng::Tweens;

namespace {
UiManager* uiManager() {
    auto* service = UIService::Instance.get();
    return service ? service->uiManager.get() : nullptr;
}
}  // namespace

void MoneyCollectionVfx::start() {
    vfxImages.clear();
    // Taken while the coins are still the holder's children. A flight moves them under the
    // counter, so later code goes by this list and not by the holder.
    if (Transform* parent = vfxImageParent.get())
        for (int i = 0; i < parent->childCount(); ++i)
            vfxImages.emplace_back(&eng::RectTransform::of(parent->child(i)->gameObject()));
    // The pause equals the longest scatter a burst can draw. It is copied once, so changing
    // maxTimeToSpread later does not change the pause.
    flowDelay = maxTimeToSpread;
    mainCamera = eng::Camera::main();
    uColor = Vec4(255.0f, 255.0f, 255.0f, 255.0f);
    idle_ = !linksPresent();
}

// Names only the first missing link. The icon and text are not tested here, because only ScaleUp
// needs them and it checks them itself.
bool MoneyCollectionVfx::linksPresent() {
    const char* missing = !vfxImageParent ? "coin holder" : !targetRect ? "coin counter to fly to" : nullptr;
    if (missing) eng::Log::error("the coin flight has no {}; it stays idle", missing);
    return missing == nullptr;
}

void MoneyCollectionVfx::PlayCollectVfx() {
    Transform* parent = vfxImageParent.get();
    if (idle_ || !parent) return;
    // A new burst takes over from one still waiting; otherwise the older routine would pull the
    // fresh coins to the counter too early.
    if (moveToTarget_) stopRoutine(moveToTarget_);
    moveToTarget_ = 0;
    // The burst starts on the screen where the sell point is (the screen centre without one).
    Vec3 from(eng::Screen::size() * 0.5f, 0.0f);
    Transform* target = worldTarget.get();
    eng::Camera* camera = mainCamera.get();
    if (target && camera) from = camera->worldToScreenPoint(target->position());
    parent->setPosition(Vec3(from.x, from.y, 0.0f));
    for (auto& ref : vfxImages)
        if (eng::RectTransform* rect = ref.get()) {
            // A coin may still be flying under the counter. Its tween has to go before the coin
            // returns to the holder, or it would keep moving the coin during the new scatter.
            Tweens::cancelAll(rect->gameObject());
            rect->transform().setParent(parent, true);
            rect->setAnchoredPosition(Vec2(0.0f));
        }
    const eng::Ease ease = eng::easeFromIndex(type);
    // Components on the 0-255 scale, as the scene gives them: shown as opaque white.
    const Vec4 color = glm::clamp(uColor, Vec4(0.0f), Vec4(1.0f));
    for (auto& ref : vfxImages) {
        eng::RectTransform* rect = ref.get();
        if (!rect) continue;
        rect->gameObject().setActive(true);
        rect->transform().setAsLastSibling();
        if (auto* image = rect->getComponent<eng::Image>()) image->setColor(color);
        // The loop above has just set this to zero, so the scatter is centred on the burst point:
        // r = (0.5, 0) with a = 120 sends the coin to (60, 0).
        const Vec2 p = rect->anchoredPosition();
        const Vec2 r = eng::Random::insideUnitCircle();
        const float a = static_cast<float>(eng::Random::range(100, 200));
        const float b = static_cast<float>(eng::Random::range(-100, 100));
        const float t = eng::Random::range(minTimeToSpread, maxTimeToSpread);
        Tweens::anchorPos(*rect, p + r * a, t).setEase(ease).setIgnoreTimeScale();
        Tweens::localRotate(rect->transform(), Vec3(0.0f, 0.0f, b), t).setEase(ease).setIgnoreTimeScale();
    }
    moveToTarget_ = startRoutine(MoveToTarget());
}

Routine MoneyCollectionVfx::MoveToTarget() {
    auto* flow = GameFlowService::Instance.get();
    StackController* stack = flow ? flow->StackController.get() : nullptr;
    UiManager* ui = uiManager();
    // Read before the pause: with 30 just added and 120 on the counter this gives 150. AddCoinUi
    // replaces it with the store's balance and falls back on it only without a store.
    money = coin_math::addSaturated(stack ? stack->AdedMoney() : 0, ui ? ui->CollectibleCount() : 0);
    // One duration for the whole flight, so the coins set off and land together and the last wait
    // below matches them.
    const float time = eng::Random::range(minTimeToSpread, maxTimeToSpread);
    co_await eng::WaitForSeconds{flowDelay};
    const eng::Ease ease = eng::easeFromIndex(type);
    // Looked up after the pause, since the counter may have gone in the meantime.
    eng::RectTransform* counterRect = targetRect.get();
    for (auto& ref : vfxImages) {
        eng::RectTransform* rect = ref.get();
        if (!rect || !counterRect) continue;
        rect->transform().setParent(&counterRect->transform(), true);
        // The coins now hang under the counter: a flight may outlive this component.
        Tweens::anchorPos(*rect, Vec2(0.0f), time)
            .setEase(ease)
            .setIgnoreTimeScale()
            .onComplete([self = Ref<MoneyCollectionVfx>(this), rect] {
                if (MoneyCollectionVfx* vfx = self.get()) vfx->AddCoinUi(*rect);
            });
    }
    co_await eng::WaitForSeconds{time};
    // Lets the next ScaleUp run its full three pulses, and the zero id below tells PlayCollectVfx
    // that no routine is left to stop.
    counter = 0;
    moveToTarget_ = 0;
}

// Runs once per landing coin, so five coins make five reports to the counter. Hiding the image is
// also what takes it out of CoinsInFlight.
void MoneyCollectionVfx::AddCoinUi(eng::RectTransform& image) {
    image.gameObject().setActive(false);
    // The counter ends on the balance as it stands when the coin lands. The total read when the
    // flight set off misses what a count-up of the flight before had not settled yet (a second
    // sale within a second showed less than the balance until the next purchase), and a purchase
    // made during the flight (which showed more).
    auto* flow = GameFlowService::Instance.get();
    if (StoreController* store = flow ? flow->Store.get() : nullptr) money = store->Coin();
    if (UiManager* ui = uiManager()) ui->AddCollectibleCoin(money);
}

// Goes by visibility alone, so coins still scattering or waiting count as well as those flying.
int MoneyCollectionVfx::CoinsInFlight() const {
    return static_cast<int>(std::count_if(vfxImages.begin(), vfxImages.end(), [](const auto& ref) {
        eng::RectTransform* rect = ref.get();
        return rect && rect->gameObject().activeSelf();
    }));
}

// The icon's tween drives the chain and the text keeps pace with equal durations. The counter
// rises at each peak: from 0 it reads 1, 2 and then 3, and the test for 2 or less ends the chain
// after the third pulse. A counter already at 2 or more gives a single pulse.
void MoneyCollectionVfx::ScaleUp() {
    GameObject* icon = moneyIcon.get();
    GameObject* text = moneyText.get();
    if (!icon || !text) return;
    Tweens::scale(text->transform(), Vec3(1.5f), 0.1f);
    Tweens::scale(icon->transform(), Vec3(1.5f), 0.1f)
        .onComplete([self = Ref<MoneyCollectionVfx>(this), icon, text] {
            MoneyCollectionVfx* vfx = self.get();
            if (!vfx) return;
            vfx->counter += 1;
            Tweens::scale(text->transform(), Vec3(1.0f), 0.1f);
            Tweens::scale(icon->transform(), Vec3(1.0f), 0.1f).onComplete([self] {
                MoneyCollectionVfx* again = self.get();
                if (again && again->counter <= 2) again->ScaleUp();
            });
        });
}

}  // namespace game
