#pragma once
// The interface through which platform subsystems (input, physics, tweens, audio, ...) plug into
// the frame. It sits below every subsystem so that none of them needs the Engine itself.
namespace eng {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void onInput() {}                                     // step 2, after the backend's events
    virtual void onFixedStep(float /*dt*/) {}                     // step 4, once per fixed step
    virtual void onTweens(float /*dt*/, float /*unscaledDt*/) {}  // step 7
    virtual void onEndOfFrame() {}                                // step 10, last
    virtual void onSceneLoaded(int /*buildIndex*/) {}
    virtual void onShutdown() {}
};

}  // namespace eng
