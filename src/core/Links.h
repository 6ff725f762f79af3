#pragma once
// The one policy for a component's scene links (docs/architecture.md, "A missing link"): it
// checks the links it needs once, in start (in awake for what awake uses), names the first
// missing one in one log line, and stays idle (disabled, so its per-frame work stops; channels it
// has not joined stay unjoined). After a passing check the component uses its links as present.
// Links that may be absent by design are read with `if (auto* x = ref.get())` instead.
//
//     void start() override {
//         if (!Links::check(*this, {{"_hammer", bool(_hammer)}, {"_barImage", bool(_barImage)}})) return;
//         ...
//     }
#include <initializer_list>

#include "core/GameObjects.h"

namespace game {

class Links {
public:
    struct Link {
        const char* name;
        bool present;
    };

    // The name of the first missing link, or nullptr when all are present.
    static const char* firstMissing(std::initializer_list<Link> links) {
        for (const Link& l : links)
            if (!l.present) return l.name;
        return nullptr;
    }

    // True when every link is present; otherwise logs "<Type> on '<object>' has no <link>; it
    // stays idle", disables the component and returns false.
    static bool check(Component& self, std::initializer_list<Link> links) {
        const char* missing = firstMissing(links);
        if (!missing) return true;
        eng::Log::error("{} on '{}' has no {}; it stays idle", self.typeName(), self.name(), missing);
        self.setEnabled(false);
        return false;
    }
};

}  // namespace game
