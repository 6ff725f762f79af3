#pragma once
// The game's tuning values: compiled-in defaults, overridable from assets/tuning.toml.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/SkinTuning.h"

namespace eng {
enum class Ease : int;
}

namespace content {

struct Tuning {
    // The most levels the game offers (the level selector makes one button per level).
    static constexpr int kMaxLevels = 100;
    // The most skins the store's page shows.
    static constexpr int kMaxSkins = 8;

    struct Levels {
        int count = 5;
        std::vector<int> coinTarget = {24, 80, 240, 640, 1600, 1600, 1600, 1600, 1600, 1600};
        std::vector<int> armies = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
        std::vector<int> formationWidth = {6, 7, 8, 9, 10, 10, 10, 10, 10, 10};
        std::vector<int> formationLength = {4, 5, 6, 6, 8, 8, 8, 8, 8, 8};
        std::vector<float> formationSpread = std::vector<float>(10, 0.55f);
    } levels;
    struct Formation {
        float noise = 0.35f;
        float nthOffset = 0.5f;
    } formation;
    struct World {
        float startZ = 0.0f;
        float slotDistance = 100.0f;
        float playerStartOffset = -40.0f;
    } world;
    struct Player {
        float normalSpeed = 6.0f;
        float joystickToAnimSpeed = 1.0f;
    } player;
    struct Swing {
        float clipLength = 0.7f;
        float hitTime = 0.35f;
        float endTime = 0.7f;
    } swing;
    struct Hammer {
        float startDamage = 2.0f;
        float multiplierDamage = 1.1f;
        int startCapacity = 4;
        int multiplierCapacity = 2;
        float multiplierScale = 1.1f;
        float multiplierScaleOfHead = 0.15f;
    } hammer;
    struct Rage {
        float amountToIncrease = 0.1f;
        float normalDrain = 0.05f;
        float rageDrain = 0.15f;
    } rage;
    struct Store {
        int hammerSizeCost = 10;
        int hammerPowerCost = 15;
        int capacityCost = 10;
        int maxUpgrade = 5;
    } store;
    struct Juice {
        float duration = 0.4f;
        float durationOfHammer = 0.25f;
        float hammerLift = 0.6f;
    } juice;
    struct Stack {
        float goblinSpacing = 0.45f;
        float bottleSpacing = 0.35f;
        float carrierFlight = 0.35f;
        std::string carrierEase = "InOutQuad";  // a tween ease by name
        float landingGrace = 0.5f;  // a flight short of its end this long after it should have landed lands
    } stack;
    struct Coins {
        int count = 8;
        float minTime = 0.25f;
        float maxTime = 0.6f;
    } coins;
    struct Camera {
        std::array<float, 3> offset = {0.0f, 14.0f, -10.0f};
        float fieldOfView = 50.0f;
    } camera;
    // Goblins in the player's reach strike back; the player's health falls, refills out of
    // combat, and at zero the player is knocked back and stunned for a moment.
    struct Combat {
        float goblinDamage = 0.04f;  // of the player's health, per strike
        float goblinReach = 2.2f;    // metres from the goblin to the player
        float refillDelay = 2.0f;    // seconds without a strike before health refills
        float refillRate = 0.35f;    // of the health per second
        float stunTime = 1.0f;       // seconds the player stands after a knock-down
        float knockBack = 2.5f;      // metres
    } combat;
    struct Ui {
        float storeFade = 0.25f;     // seconds
        float levelComplete = 1.5f;  // seconds of the "Level complete!" beat
    } ui;
    // The skins page's looks, skin 0 first (owned from the start): `[[skins]]` in the file.
    std::vector<SkinLook> skins = defaultSkins();

    // The values in use (defaults until load() succeeds).
    static const Tuning& get();
    static void set(const Tuning& t);

    // Reads the file over the defaults. Problems are returned as readable lines (file, line,
    // column, key and what is wrong); the values that could not be read keep their defaults.
    // Every value is checked: NaN and the infinities are refused, and each key has its range
    // (sizes and counts at least 1, durations above 0, speeds, spreads and spacings not negative,
    // tables not empty); `levels.count` is at most the number of coin targets.
    // A file that cannot be read is one problem and the built-in values.
    static Tuning load(const std::filesystem::path& file, std::vector<std::string>& problems);
    // The file's text: a regular file of at most kMaxFileBytes, or nullopt and why not.
    static std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error);
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static Tuning parse(const std::string& text, const std::string& sourceName,
                        std::vector<std::string>& problems);

    // The tween ease of this name (Linear when there is none; parse() has checked the names).
    static eng::Ease ease(const std::string& name);

    // The default tuning file: $GS_TUNING, else the shipped one.
    static std::filesystem::path defaultPath();
    // tuning.toml in the game's assets folder (installed, or the source tree's).
    static std::filesystem::path shippedPath();
};

}  // namespace content
