#pragma once
// Runtime: what a platform subsystem may ask of the running engine: its modules, the screen size,
// whether it runs headless, and the application pause. The Engine (app/) is the one
// implementation; subsystems include this header, never app/Engine.h, so the engine's folders
// form a ladder with app/ near the top.
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/runtime/EngineModule.h"

namespace eng {

class Runtime {
public:
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The running engine; current() throws std::logic_error when there is none.
    static Runtime& current();
    static Runtime* currentOrNull();

    void addModule(std::unique_ptr<EngineModule> module);
    template <class T>
    T* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    // The module of this type, made (default-constructed) and plugged in on first use. This is
    // how subsystems join the frame without the engine naming them.
    template <class T>
    T& moduleOrCreate() {
        if (T* t = module<T>()) return *t;
        auto m = std::make_unique<T>();
        T* raw = m.get();
        addModule(std::move(m));
        return *raw;
    }

    // Screen size in pixels (the window's, or the headless backend's).
    virtual Vec2 screenSize() const = 0;
    virtual bool isHeadless() const = 0;
    // Application pause/resume: tells every component, and saves on pause.
    virtual void setPaused(bool paused) = 0;

protected:
    Runtime();
    virtual ~Runtime();

    // By index: a hook may plug in a new module (moduleOrCreate), which joins this same pass.
    template <class F>
    void forEachModule(F&& f) {
        for (std::size_t i = 0; i < modules_.size(); ++i)
            f(*modules_[i]);
    }
    void clearModules() { modules_.clear(); }
    // Stops being the current runtime (the Engine calls it before its members go away).
    void detach();

private:
    std::vector<std::unique_ptr<EngineModule>> modules_;
};

}  // namespace eng
