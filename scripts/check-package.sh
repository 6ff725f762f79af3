#!/usr/bin/env bash
# Makes the Debian package from a release build tree and checks it the way a player meets it:
# its dependencies are declared, its desktop entry and AppStream metadata are valid, and once
# installed the game starts from the menu's command line (`goblin-squash`, any folder) with its
# assets: --version, a headless run that reads the installed tuning file, and a window (under
# Xvfb) that draws a frame with its font.
#
#   scripts/check-package.sh [BUILD_DIR]        (default build/plain)
#
# As root (CI's fresh machine) it installs the package with apt-get, which also pulls in what it
# declares, and removes it afterwards; as a user it unpacks it into a temporary folder instead.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/plain}
[ -f "$build/CPackConfig.cmake" ] || { echo "check-package: $build is not a configured build tree" >&2; exit 2; }

say() { echo "check-package: $*"; }
die() { echo "check-package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; die "cpack failed"; }
deb=$(ls -t "$build"/goblin-squash_*.deb | head -1)
say "built $deb ($(du -k "$deb" | cut -f1) KiB)"
depends=$(dpkg-deb -f "$deb" Depends)
say "Depends: $depends"
for need in libsdl2 libbullet libspdlog libtomlplusplus libepoxy libgl1 fonts-dejavu-core; do
    [[ "$depends" == *"$need"* ]] || die "the package does not declare $need"
done
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for f in ./usr/bin/goblin-squash ./usr/share/goblin-squash/tuning.toml \
         ./usr/share/applications/goblin-squash.desktop ./usr/share/icons/hicolor/scalable/apps/goblin-squash.svg \
         ./usr/share/icons/hicolor/256x256/apps/goblin-squash.png ./usr/share/metainfo/goblin-squash.metainfo.xml; do
    grep -qxF "$f" <<<"$contents" || die "the package lacks $f"
done

work=$(mktemp -d)
installed=0
cleanup() {
    if [ $installed -eq 1 ]; then
        env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q -o DPkg::Lock::Timeout=300 goblin-squash >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
if [ "$(id -u)" -eq 0 ]; then
    env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 \
        "$(realpath "$deb")" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; die "apt-get could not install $deb"; }
    installed=1
    root=/
    game=goblin-squash
    say "installed with apt-get"
else
    dpkg-deb -x "$deb" "$work/root"
    root=$work/root
    game=$root/usr/bin/goblin-squash
    say "unpacked into $root (not root: not installed)"
fi

desktop-file-validate "$root/usr/share/applications/goblin-squash.desktop"
# The component id is the game's plain name (the one warning it gets); nothing else may be wrong.
appstreamcli validate --no-net "$root/usr/share/metainfo/goblin-squash.metainfo.xml" >"$work/appstream.log" 2>&1 || true
if grep -vE 'cid-desktopapp-is-not-rdns|cid-contains-hyphen|^$|Validation failed' "$work/appstream.log" | grep -qE '^[EW]:'; then
    cat "$work/appstream.log" >&2
    die "the AppStream metadata has problems"
fi

exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/goblin-squash.desktop")
[ "$exec_line" = goblin-squash ] || die "the desktop entry runs '$exec_line'"
cd "$work"
version=$("$game" --version)
say "$version"
"$game" --headless --frames 120 --data-dir "$work/data" --dump-state "$work/state.json" >"$work/run.log" 2>&1 ||
    { cat "$work/run.log" >&2; die "the installed game did not run headless"; }
if grep -q 'tuning:' "$work/run.log"; then cat "$work/run.log" >&2; die "the installed game did not find its tuning file"; fi
grep -q '"frameCount": 120' "$work/state.json" || die "the installed game's state dump is wrong"
if command -v xvfb-run >/dev/null; then
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --windowed 540x960 --data-dir "$work/data" \
        --screenshot "$work/shot.png" --screenshot-frame 30 >"$work/window.log" 2>&1 ||
        { cat "$work/window.log" >&2; die "the installed game did not open a window"; }
    if grep -qE 'no font|tuning:' "$work/window.log"; then cat "$work/window.log" >&2; die "the installed game misses a file"; fi
    say "a window drew frame 30 ($(du -k "$work/shot.png" | cut -f1) KiB screenshot)"
fi
say "the package installs and the game starts with its assets"
