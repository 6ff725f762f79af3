/*
 * Builds the armies of the saved level and starts them one at a time. ActivateExamplArmies, run on
 * OnLoadLvl or through Calll, instantiates and places them, then LLL starts the first; each
 * OnSpawnFinish calls LLL again for the next. Per-stage tables are read through stageIndex, so a
 * level past the end of a table uses its last entry. GetHealth counts its own calls to decide
 * which army's health to return.
 */
#include "formations/ArmyLoader.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/GameChannels.h"
#include "core/Links.h"
#include "core/SaveData.h"
#include "formations/BoxFormation.h"
#include "formations/ExampleArmy.h"

namespace game {
namespace {
void reportOnce(const std::string& what) {
    // The set lives as long as the program, so a message is not repeated on later stages either.
    static std::set<std::string> said;
    if (said.insert(what).second) eng::Log::warn("{}", what);
}
}  // namespace

std::size_t ArmyLoader::stageIndex(std::size_t tableSize, const char* table) const {
    // For an empty table 0 is not a valid index, so callers test for empty first; _health has a
    // fixed size and needs no test.
    if (tableSize == 0) return 0;
    // Stage 1 is entry 0. With 5 entries, stage 8 gives s = 7 and uses entry 4; stage 0 gives s =
    // -1 and uses entry 0.
    int s = _stage - 1;
    if (s < 0 || s >= static_cast<int>(tableSize)) {
        reportOnce("stage " + std::to_string(_stage) + " is beyond the " + table + " table (" +
                   std::to_string(tableSize) + " stages); using its " + (s < 0 ? "first" : "last") +
                   " entry");
        return s < 0 ? 0 : tableSize - 1;
    }
    return static_cast<std::size_t>(s);
}

void ArmyLoader::SetHealthes() {
    for (auto& row : _health)
        row = {0, 0};
    // Rows are stages and columns are armies: the second army of stage 2 reads _health[1][1],
    // which is 6.
    _health[0] = {2, 4};
    _health[1] = {4, 6};
    _health[2] = {6, 8};
    _health[3] = {8, 10};
    _health[4] = {10, 12};
    _health[5] = {1, 2};
}

// The stage is the saved level, read at every enable and army change.
void ArmyLoader::awake() {
    Links::check(*this, {{"SaveData", bool(SaveData::Instance)}, {"_exampleArmy", _exampleArmy != nullptr}});
}

void ArmyLoader::onEnable() {
    _stage = SaveData::Instance->GetLevel();
    SetHealthes();
    _countOFSoldiersInArmies.clear();
    channels::OnLoadLvl.join(this, "ActivateExamplArmies", [this] { ActivateExamplArmies(); });
    ExampleArmy::OnSpawnFinish.join(this, "LLL", [this](ExampleArmy*) { LLL(); });
}

void ArmyLoader::Resett() {
    // SoldiersCount is static, so this reset reaches every loader.
    SoldiersCount = 0;
    selcetedArmy = 0;
    counter = 0;
    _countOFSoldiersInArmies.clear();
}

void ArmyLoader::ActivateExamplArmies() {
    _stage = SaveData::Instance->GetLevel();
    const int n = _armyNum.empty() ? 0 : std::max(0, _armyNum[stageIndex(_armyNum.size(), "army count")]);
    newExampleARmyArray.assign(static_cast<std::size_t>(n), {});
    Resett();
    // The place comes with each area (TargetsHolder hands it over); the template was checked at awake.
    if (!_exampleArmy || !_exmapleArmyPlace) {
        eng::Log::error("ArmyLoader has no army template or army place; no armies for stage {}", _stage);
        return;
    }
    for (int k = 0; k < n; ++k) {
        GameObject* army = eng::instantiate(*_exampleArmy);
        army->transform().setPosition(_exmapleArmyPlace->position());
        army->transform().setParent(_parent.get(), true);
        newExampleARmyArray[static_cast<std::size_t>(k)] = army->getComponent<ExampleArmy>();
        if (auto* box = army->getComponent<BoxFormation>()) SetProperties(*box);
        // The place marker itself moves, so the next army is set down further along z.
        // SetProperties has to run first because it may set the distance: a depth of 5 gives 2, as
        // the integer division drops the half.
        _exmapleArmyPlace->setPosition(_exmapleArmyPlace->position() +
                                       Vec3(0.0f, 0.0f, _distanceBetweenArmies));
        const int size = _boxFormation ? _boxFormation->UnitWidth() * _boxFormation->UnitDepth() : 0;
        _countOFSoldiersInArmies.push_back(size);
        _allSoldiersCount += size;
    }
    // On the first build the old list is empty and takes the new armies. Once filled it changes
    // only in DespawnBeforeArmy, so it still names the previous armies after the next stage is
    // built.
    if (OldExampleArmyArray.empty()) OldExampleArmyArray = newExampleARmyArray;
    LLL();
}

void ArmyLoader::SetProperties(BoxFormation& box) {
    _boxFormation = &box;
    if (!_spread.empty()) box.Spread = _spread[stageIndex(_spread.size(), "formation spread")];
    if (!_width.empty()) box.UnitWidth(_width[stageIndex(_width.size(), "formation width")]);
    if (!_length.empty()) {
        const int depth = _length[stageIndex(_length.size(), "formation length")];
        box.UnitDepth(depth);
        _distanceBetweenArmies = static_cast<float>(depth / 2);
    }
}

// With two armies, the call from ActivateExamplArmies starts army 0 and leaves i at 1. The finish
// of army 0 starts army 1 and leaves i at 2. The finish of army 1 finds none left and sets i back
// to 0 for the next stage.
void ArmyLoader::LLL() {
    if (i < static_cast<int>(newExampleARmyArray.size())) {
        if (auto* army = newExampleARmyArray[static_cast<std::size_t>(i)].get()) army->call();
        i += 1;
    } else {
        i = 0;
    }
}

float ArmyLoader::GetHealth() {
    counter += 1;
    // The step comes one call after an army is full: with 20 soldiers, calls 1 to 20 read column 0
    // and call 21 moves on to column 1. Past the last counted army selcetedArmy stays where it is.
    if (selcetedArmy < static_cast<int>(_countOFSoldiersInArmies.size()) &&
        counter > _countOFSoldiersInArmies[static_cast<std::size_t>(selcetedArmy)]) {
        SoldiersCount += counter;
        selcetedArmy += 1;
        counter = 0;
    }
    const std::size_t row = stageIndex(_health.size(), "health");
    std::size_t col = static_cast<std::size_t>(std::max(0, selcetedArmy));
    if (col >= _health[row].size()) {
        reportOnce("army " + std::to_string(selcetedArmy) + " is beyond the health table's " +
                   std::to_string(_health[row].size()) + " columns; using the last column");
        col = _health[row].size() - 1;
    }
    return static_cast<float>(_health[row][col]);
}

void ArmyLoader::Calll() {
    _stage = SaveData::Instance->GetLevel();
    SetHealthes();
    _countOFSoldiersInArmies.clear();
    ActivateExamplArmies();
}

void ArmyLoader::DespawnBeforeArmy() {
    for (auto& a : OldExampleArmyArray)
        if (auto* army = a.get()) army->despan();
    // The refs are copied, so both lists name the same armies until the next build replaces the
    // new one.
    OldExampleArmyArray = newExampleARmyArray;
}

}  // namespace game
