/*
 * Lets the page's script read the game's state. setStateDump stores the game's function, then puts
 * stateDump on Module; a call there passes through the exported C function to JsHook::stateDump,
 * and the text is parsed as JSON.
 */
#include "platform/web/JsHook.h"

#include <emscripten.h>

#include "platform/base/Log.h"

namespace {

struct Hook {
    std::function<std::string()> dump;
    std::string last;
};

Hook& hook() {
    static Hook h;
    return h;
}

// clang-format off
EM_JS(void, gsInstallStateDump, (), {
    Module["stateDump"] = function() {
        var p = Module["_gs_state_dump"]();
        return p ? JSON.parse(UTF8ToString(p)) : null;
    };
});
EM_JS(void, gsTellGameStarted, (), {
    if (typeof Module["onGameStarted"] == "function") Module["onGameStarted"]();
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* gs_state_dump() {
    return eng::web::JsHook::stateDump();
}

namespace eng::web {

void JsHook::setStateDump(std::function<std::string()> dump) {
    hook().dump = std::move(dump);
    gsInstallStateDump();
}

void JsHook::gameStarted() {
    gsTellGameStarted();
}

const char* JsHook::stateDump() {
    Hook& h = hook();
    if (!h.dump) return nullptr;
    try {
        // Kept in the static Hook because the script reads the characters after this returns, when
        // a local string would be gone. The next successful dump replaces them.
        h.last = h.dump();
    } catch (const std::exception& e) {
        Log::error("state dump for the page failed: {}", e.what());
        return nullptr;
    }
    return h.last.c_str();
}

}  // namespace eng::web
