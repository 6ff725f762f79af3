#pragma once
// JsHook: what the page's script (and the browser test) can ask the running game.
//
// `Module.stateDump()` returns the game's state as a JavaScript object (the same JSON as
// `--dump-state`), or null before the game has started. The game hands in the function that
// makes it; the engine knows nothing of what is in it.
#include <functional>
#include <string>

namespace eng::web {

class JsHook {
public:
    static void setStateDump(std::function<std::string()> dump);
    // Tells the page that the first frame has run (`Module.onGameStarted()`): what it showed
    // until then, a loading bar or why the game could not start, gives way to the game.
    static void gameStarted();
    // The text the last call to the hook made (kept alive for the script to read).
    static const char* stateDump();
};

}  // namespace eng::web
