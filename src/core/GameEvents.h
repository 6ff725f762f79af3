#pragma once
// GameEvents: loads the saved files when the scene is created, holds their in-memory copies,
// and starts and ends the round.
#include <string>

#include "core/CollectibleStruct.h"
#include "core/GameObjects.h"
#include "core/SaveGameData.h"

namespace game {

class GameEvents : public Component {
public:
    SaveGameData saveGameData;
    game::CollectibleStruct CollectibleStruct2;
    game::CollectibleStruct CollectibleStruct;
    Channel<> OnGameStarted;
    Channel<> OnPlayerWon;
    Channel<> OnPlayerLost;
    // What the round reports to analytics (the level's number, and for the end whether it was
    // won), raised before the round's own channels; GADataEventManager listens.
    static inline Channel<const std::string&> OnRoundStartReport;
    static inline Channel<const std::string&, bool> OnRoundEndReport;

    void awake() override;

    void Initialize() { StartRound(); }
    void StartRound();
    void EndRound(bool win);
    bool RoundIsOver() const { return _roundIsOver; }
    // The start panel has been tapped away: until then the player stands.
    bool RoundStarted() const { return _roundStarted; }

private:
    void Load(const SaveGameData& data);
    void Load2(const game::CollectibleStruct& data);
    void Load3(const game::CollectibleStruct& data);

    bool _roundIsOver = false;
    bool _roundStarted = false;
};

}  // namespace game
