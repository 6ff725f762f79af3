#pragma once
// What the tutorial's stages watch of the game: carried goblins and bottles, the capacity, the
// bottles waiting at the juice maker, what the store can sell, and whether the level is finished.
// The scene's probe reads them through the registry; tests hand the machine a probe of their own.
namespace game {

class TutorialProbe {
public:
    virtual ~TutorialProbe() = default;
    virtual int goblinsCarried() const = 0;
    virtual int bottlesCarried() const = 0;
    virtual int capacity() const = 0;
    virtual int bottlesWaiting() const = 0;
    // The balance covers the current price of this store slot (0, 1 or 2).
    virtual bool affordable(int slot) const = 0;
    virtual bool stageFinished() const = 0;

    bool someUpgradeAffordable() const { return affordable(0) || affordable(1) || affordable(2); }
};

// Reads GameFlowService's stack, juice maker, store and level progress; an absent controller
// reads as nothing carried, nothing waiting and nothing affordable.
class RegistryTutorialProbe final : public TutorialProbe {
public:
    int goblinsCarried() const override;
    int bottlesCarried() const override;
    int capacity() const override;
    int bottlesWaiting() const override;
    bool affordable(int slot) const override;
    bool stageFinished() const override;
};

}  // namespace game
