#pragma once
// WebMainLoop: the frame loop in the browser. A page may not block, so frames are run from
// emscripten_set_main_loop, once per animation frame (or back to back, without waiting for the
// display, for a headless run under node). After each frame the app folder is synced to
// IndexedDB when something was written (IdbfsFolder). No Asyncify, no sleeping.
#include <functional>

namespace eng::web {

class WebMainLoop {
public:
    // Calls `frame` until it returns false, then `done` once, and exits with the code it
    // returns. Never returns: main's stack is left as it is and the loop runs from the
    // browser's (or node's) event loop, so whatever the frames use must live on the heap.
    [[noreturn]] static void run(std::function<bool()> frame, std::function<int()> done, bool backToBack);
    // Ends the program with this code (the page shows that the game has ended).
    [[noreturn]] static void exit(int code);
};

}  // namespace eng::web
