// The prefs file's text on any bytes, through the store the game uses: loading never fails, and
// what the store then writes reads back clean, to the same values, with nothing to report.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/base/Log.h"
#include "platform/storage/Prefs.h"

namespace {

void expect(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::setConsoleLevel(eng::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    eng::PrefsStore store;
    const auto first = store.load(bytes, "prefs");
    expect(first == eng::PrefsStore::Loaded::Clean || store.dirty());
    std::vector<std::uint8_t> written;
    store.encode(written);
    eng::PrefsStore again;
    {
        eng::LogCapture logs;
        expect(again.load(written, "prefs") == eng::PrefsStore::Loaded::Clean);
        expect(logs.lines().empty());
    }
    expect(again.values() == store.values() && !again.dirty());
    return 0;
}
