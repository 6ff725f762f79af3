#include "platform/web/WebMainLoop.h"

#include <emscripten.h>

#include "platform/base/Log.h"
#include "platform/web/IdbfsFolder.h"

namespace eng::web {
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> done;
    bool finished = false;
};

Loop& loop() {
    static Loop l;
    return l;
}

void tick() {
    Loop& l = loop();
    if (l.finished) return;
    bool more = false;
    try {
        more = l.frame();
    } catch (const std::exception& e) {
        Log::error("the frame loop stopped: {}", e.what());
    }
    IdbfsFolder::syncIfChanged();
    if (more) return;
    l.finished = true;
    emscripten_cancel_main_loop();
    const int code = l.done();
    IdbfsFolder::syncIfChanged();  // what the shutdown saved (the copy finishes after the exit)
    WebMainLoop::exit(code);
}

}  // namespace

void WebMainLoop::run(std::function<bool()> frame, std::function<int()> done, bool backToBack) {
    Loop& l = loop();
    l.frame = std::move(frame);
    l.done = std::move(done);
    emscripten_set_main_loop(tick, 0, 0);
    if (backToBack) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    // main ends here; the runtime lives on for the loop (and keeps main's heap objects).
    emscripten_exit_with_live_runtime();
}

void WebMainLoop::exit(int code) {
    // Unlike exit(), this also ends a page's runtime, which Module.onExit then reports.
    emscripten_force_exit(code);
}

}  // namespace eng::web
