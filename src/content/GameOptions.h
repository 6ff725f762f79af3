#pragma once
// Options the command line hands to the scenes.
namespace content {

struct GameOptions {
    bool levelSelect = false;  // start on the level selector
    bool debug = false;        // debug overlay and verbose log
};

}  // namespace content
