/*
 * Keeps the ordered build list and swaps one scene for another. A request only records an index;
 * processPendingLoad later hands it to loadNow, which unloads, builds and then tells the
 * listeners. The static functions reach the same path through the manager that was constructed
 * last.
 */
#include "platform/scene/SceneManager.h"

#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace eng {
namespace {
SceneManager* g_current = nullptr;
// Returned by reference for a bad index, so it must outlive the call.
const std::string kNone;
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {
    g_current = this;
}
SceneManager::~SceneManager() {
    if (g_current == this) g_current = nullptr;
}

SceneManager& SceneManager::current() {
    if (!g_current) throw std::logic_error("no scene manager is running");
    return *g_current;
}

void SceneManager::addScene(std::string name, Builder builder) {
    scenes_.emplace_back(std::move(name), std::move(builder));
}

int SceneManager::indexOf(std::string_view name) const {
    // With duplicate names the one added first wins.
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].first == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::sceneName(int index) const {
    if (index < 0 || index >= sceneCount()) return kNone;
    return scenes_[static_cast<std::size_t>(index)].first;
}

const std::string& SceneManager::activeName() const {
    return sceneName(active_);
}

void SceneManager::requestLoad(std::string_view name) {
    int i = indexOf(name);
    if (i < 0) {
        Log::error("scene '{}' is not in the build list; not loading it", name);
        return;
    }
    // Overwrites an earlier request, so the last valid one in a frame is loaded.
    pending_ = i;
}

void SceneManager::requestLoad(int index) {
    if (index < 0 || index >= sceneCount()) {
        Log::error("scene index {} is outside the build list (0..{}); not loading it", index,
                   sceneCount() - 1);
        return;
    }
    pending_ = index;
}

void SceneManager::processPendingLoad() {
    if (!pending_) return;
    int i = *pending_;
    // Cleared before loading, so a request made by the builder, an awake or a listener stays
    // pending for the next call.
    pending_.reset();
    loadNow(i);
}

void SceneManager::loadNow(int index) {
    if (index < 0 || index >= sceneCount()) {
        Log::error("scene index {} is outside the build list", index);
        return;
    }
    // Runs while active_ still holds the old index, which is what onDestroy hooks see.
    world_.unloadScene();
    active_ = index;
    Log::info("loading scene '{}'", scenes_[static_cast<std::size_t>(index)].first);
    {
        // The batch closes at the end of this scope, so awake and onEnable have run before the
        // listeners are called.
        BuildBatch batch;
        try {
            scenes_[static_cast<std::size_t>(index)].second();
        } catch (const std::exception& e) {
            Log::error("building scene '{}' failed: {}", scenes_[static_cast<std::size_t>(index)].first,
                       e.what());
        }
    }
    for (auto& l : listeners_)
        l(index);
}

void SceneManager::loadScene(std::string_view name) {
    current().requestLoad(name);
}
void SceneManager::loadScene(int index) {
    current().requestLoad(index);
}
int SceneManager::sceneCountInBuildSettings() {
    return current().sceneCount();
}

}  // namespace eng
