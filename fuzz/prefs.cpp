// The prefs file on any bytes, through the store the game uses: loading never fails, and what
// the store then writes it reads back the same, with nothing to report.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"

namespace fs = std::filesystem;

namespace {

// One folder for the whole run, in memory where there is a /dev/shm.
const fs::path& folder() {
    static const fs::path f = [] {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string tmpl = (base / "gs-fuzz-prefs-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        return fs::path(tmpl);
    }();
    return f;
}

void expect(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::setConsoleLevel(eng::LogLevel::Off);
    std::atexit([] { fs::remove_all(folder()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = folder() / "prefs";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::PrefsStore store(file);
    store.load();
    expect(store.flush());
    eng::PrefsStore again(file);
    {
        eng::LogCapture logs;
        again.load();
        expect(logs.lines().empty());
    }
    expect(again.values() == store.values() && !again.dirty());
    // The file and its set-aside copies go, so that the next input starts alike.
    static const std::vector<std::string> names = [] {
        auto n = eng::atomic_file::setAsideNames("prefs");
        n.push_back("prefs");
        return n;
    }();
    for (const std::string& name : names)
        ::unlink((folder() / name).c_str());
    return 0;
}
