#include "content/AssetsFolder.h"

#include <system_error>

namespace content {
namespace fs = std::filesystem;

namespace {

fs::path findAssets() {
#ifdef GS_INSTALLED_ASSETS
    // Linux names the running binary here; the installed folder is found relative to it, so an
    // install under any prefix (or a package unpacked anywhere) finds its own files.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (exe.parent_path() / GS_INSTALLED_ASSETS).lexically_normal();
        if (fs::is_regular_file(installed / "tuning.toml", ec)) return installed;
    }
#endif
    return fs::path(GS_ASSETS_DIR);
}

}  // namespace

fs::path assetsFolder() {
    static const fs::path folder = findAssets();
    return folder;
}

}  // namespace content
