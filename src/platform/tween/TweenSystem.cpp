#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace eng {

TweenSystem& TweenSystem::current() {
    return Runtime::current().moduleOrCreate<TweenSystem>();
}

std::shared_ptr<TweenState> TweenSystem::acquire(float duration) {
    std::shared_ptr<TweenState> s;
    if (!spare_.empty()) {
        s = std::move(spare_.back());
        spare_.pop_back();
    } else {
        s = std::make_shared<TweenState>();
    }
    s->id = nextId_++;
    s->duration = duration > 0.0f ? duration : 0.0f;
    incoming_.push_back(s);
    return s;
}

void TweenSystem::recycle(std::shared_ptr<TweenState>& s) {
    // Cleared now, so that what its driver and callbacks hold goes when the tween ends: made
    // again in place, with every field as a new record has it.
    std::destroy_at(s.get());
    std::construct_at(s.get());
    if (s.use_count() == 1) spare_.push_back(std::move(s));
    s.reset();
}

void TweenSystem::onTweens(float dt, float unscaledDt) {
    // Tweens made since the last pass join now; the ones their callbacks make wait in
    // incoming_ for the next pass, so nothing is added to the list being walked.
    for (auto& s : incoming_)
        active_.push_back(std::move(s));
    incoming_.clear();

    // Walk by index: callbacks may end any tween, but the list itself only changes below.
    inPass_ = true;
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenState& s = *active_[i];
        if (s.ended()) continue;
        if (!s.attached()) {
            s.killed = true;  // its object is gone: end without callbacks
            continue;
        }
        try {
            s.advance(s.ignoreTimeScale ? unscaledDt : dt);
        } catch (const std::exception& e) {
            Log::error("tween callback failed: {}; the tween is stopped", e.what());
            s.killed = true;
        } catch (...) {
            Log::error("tween callback failed; the tween is stopped");
            s.killed = true;
        }
    }
    inPass_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        if (active_[i]->ended())
            recycle(active_[i]);
        else
            active_[kept++] = std::move(active_[i]);
    }
    active_.resize(kept);
}

int TweenSystem::cancelAll(const GameObject& go, bool complete) {
    auto mine = [&](const std::shared_ptr<TweenState>& s) { return !s->ended() && s->concerns(go); };
    if (!complete) {
        // Killing calls nothing back: the lists can be walked as they are.
        int count = 0;
        for (auto* list : {&active_, &incoming_})
            for (auto& s : *list)
                if (mine(s)) {
                    s->killed = true;
                    ++count;
                }
        return count;
    }
    // Completion callbacks may add tweens: the object's own are gathered first (into a kept
    // list; a callback that cancels again gets a list of its own).
    std::vector<std::shared_ptr<TweenState>> own;
    own.swap(finishing_);
    own.clear();
    for (auto* list : {&active_, &incoming_})
        for (auto& s : *list)
            if (mine(s)) own.push_back(s);
    int count = 0;
    for (auto& s : own) {
        if (s->ended()) continue;  // an earlier callback ended it
        ++count;
        s->finishNow();
    }
    own.clear();
    if (finishing_.capacity() < own.capacity()) finishing_.swap(own);
    return count;
}

bool TweenSystem::isTweening(const GameObject& go) const {
    auto running = [&](const std::shared_ptr<TweenState>& s) { return !s->ended() && s->concerns(go); };
    return std::any_of(active_.begin(), active_.end(), running) ||
           std::any_of(incoming_.begin(), incoming_.end(), running);
}

std::size_t TweenSystem::activeCount() const {
    auto running = [](const std::shared_ptr<TweenState>& s) { return !s->ended() && s->attached(); };
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), running) +
                                    std::count_if(incoming_.begin(), incoming_.end(), running));
}

void TweenSystem::cancelEverything() {
    for (auto& s : active_)
        s->killed = true;
    for (auto& s : incoming_)
        s->killed = true;
    if (inPass_) return;  // the pass drops them when it ends
    active_.clear();
    incoming_.clear();
}

}  // namespace eng
