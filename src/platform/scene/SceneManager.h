#pragma once
// The build list of named scenes, each a builder function, and single-mode scene loading:
// a requested load runs at the end of the frame (everything not kept is unloaded, the next
// scene is built, awake and onEnable run for its objects in creation order; start follows
// on the next frame).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

class SceneManager {
public:
    using Builder = std::function<void()>;

    explicit SceneManager(World& world);
    ~SceneManager();
    static SceneManager& current();

    void addScene(std::string name, Builder builder);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    int indexOf(std::string_view name) const;  // -1 when not in the build
    const std::string& sceneName(int index) const;

    // Deferred to the end of the frame; an unknown scene is logged and ignored.
    void requestLoad(std::string_view name);
    void requestLoad(int index);
    bool loadPending() const { return pending_.has_value(); }
    void processPendingLoad();
    // Unloads and builds at once (engine start, tests).
    void loadNow(int index);

    int activeIndex() const { return active_; }
    const std::string& activeName() const;

    // Engine modules hear here when a scene has been built (with its build index).
    void addLoadListener(std::function<void(int)> listener) { listeners_.push_back(std::move(listener)); }

    // Static access for game code.
    static void loadScene(std::string_view name);
    static void loadScene(int index);
    static int sceneCountInBuildSettings();

private:
    World& world_;
    std::vector<std::pair<std::string, Builder>> scenes_;
    std::optional<int> pending_;
    int active_ = -1;
    std::vector<std::function<void(int)>> listeners_;
};

}  // namespace eng
