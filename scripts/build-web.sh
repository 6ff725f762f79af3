#!/usr/bin/env bash
# Builds the browser version of the game into build/web/: the release folder a web server serves
# (build/web/release/: the page, the game's .js, .wasm and .data, the service worker, the manifest
# and icons, gzipped copies) and its zip (build/web/goblin-squash-web.zip), and the headless
# WebAssembly run for node (goblin-squash-node.js, .wasm).
#
# Everything comes from Debian: Debian's emscripten compiles the Debian source packages of SDL2,
# Bullet and Dear ImGui into static libraries under build/web-deps/prefix/ (reused while the
# versions and the toolchain stay the same), and the header-only libraries come from the usual
# -dev packages. The deb-src list lives in a private apt folder (build/web-deps/apt/); the
# system's lists are not touched. Idempotent: a second run only rebuilds what changed.
#   -j N          build with N jobs (default: every core)
#   --deps-only   stop after the libraries
#   --update      refresh the system's package lists before installing (CI on a fresh machine)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/build/web-deps"
prefix="$deps/prefix"
out="$root/build/web"
# Bump one when the way that library is built below changes, so that old prefixes rebuild it.
declare -A recipe=([sdl2]=1 [bullet]=2 [imgui]=2 [headers]=1)

deps_only=0
update=0
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --deps-only) deps_only=1 ;;
    --update) update=1 ;;
    -j) [ $# -ge 2 ] || { echo "build-web: -j needs a number" >&2; exit 2; }
        jobs=$2; shift ;;
    -j*) jobs=${1#-j} ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) echo "build-web: unknown option '$1' (try --help)" >&2; exit 2 ;;
  esac
  shift
done
case "$jobs" in
  ''|*[!0-9]*|0) echo "build-web: -j takes a whole number of jobs from 1 up, not '$jobs'" >&2; exit 2 ;;
esac

say() { echo "build-web: $*"; }
die() { echo "build-web: $*" >&2; exit 1; }

# --- Debian packages -------------------------------------------------------------------------
packages=(
  emscripten chromium cmake ninja-build dpkg-dev xz-utils
  libglm-dev libtomlplusplus-dev nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev libstb-dev
  fonts-dejavu-core fonttools python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm may come from outside Debian; Debian's only when there is none.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ] || [ $update -eq 1 ]; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || die "missing packages: ${missing[*]}; as root run: apt-get install -y ${missing[*]}"
    as_root=(sudo)
  fi
  say "installing ${missing[*]:-nothing (refreshing package lists)}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  [ ${#missing[@]} -eq 0 ] ||
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The linker's JavaScript steps need Debian's node modules (acorn), which a node from outside
# Debian does not look in.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcc_version=$(emcc -dumpversion)

# --- Source packages through a private apt folder ----------------------------------------------
apt_dir="$deps/apt"
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")

# The system's Debian archives (whatever mirror it is set up with), as deb-src entries.
write_source_list() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local list="$apt_dir/sources.list.d/debian-src.sources" tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /debian-archive-keyring/ && /Types:[^\n]*deb/ { gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' >"$apt_dir/sources.list.d/debian-src.list" || true
    [ -s "$apt_dir/sources.list.d/debian-src.list" ] || rm -f "$apt_dir/sources.list.d/debian-src.list"
  fi
  mv "$tmp" "$list"
  [ -s "$list" ] || rm -f "$list"
  ls "$apt_dir/sources.list.d/"* >/dev/null 2>&1 || die "no Debian archive found in /etc/apt to take source packages from"
}

# Downloads (or finds already downloaded) the source package and prints its unpacked folder.
fetch_source() {
  local pkg=$1 dsc dir
  mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get "${apt_opts[@]}" -q source --download-only "$pkg" >"$deps/src/$pkg.log" 2>&1) ||
    { cat "$deps/src/$pkg.log" >&2; die "apt-get source $pkg failed"; }
  # The version apt picked: the .dsc it names.
  dsc=$(apt-get "${apt_opts[@]}" -q source --print-uris "$pkg" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2; exit }')
  [ -n "$dsc" ] && [ -f "$deps/src/$dsc" ] || die "apt-get source $pkg: no .dsc file (see $deps/src/$pkg.log)"
  dir="$deps/src/${dsc%.dsc}"
  if [ ! -d "$dir" ]; then
    rm -rf "$dir.tmp"
    dpkg-source --no-check -x "$deps/src/$dsc" "$dir.tmp" >>"$deps/src/$pkg.log" 2>&1 ||
      { cat "$deps/src/$pkg.log" >&2; die "dpkg-source could not unpack $dsc"; }
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}

# "libsdl2_2.26.5+dfsg-1": the package and its Debian version.
source_version() { basename "$1"; }

stamp_ok() { [ -f "$prefix/stamps/$1" ] && [ "$(cat "$prefix/stamps/$1")" = "$2" ]; }
stamp_set() { mkdir -p "$prefix/stamps"; echo "$2" >"$prefix/stamps/$1"; }

build_sdl2() {
  local src=$1 b="$deps/build/sdl2"
  mkdir -p "$deps/build"
  rm -rf "$b"
  # SDL's checks run emcc once each: the configure step takes a couple of minutes.
  say "configuring SDL2 (a few minutes, once)"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >"$b.log" 2>&1 ||
    { tail -40 "$b.log" >&2; die "SDL2 configure failed (log: $b.log)"; }
  cmake --build "$b" --target install -j "$jobs" >>"$b.log" 2>&1 ||
    { tail -40 "$b.log" >&2; die "SDL2 build failed (log: $b.log)"; }
}

build_bullet() {
  local src=$1 b="$deps/build/bullet"
  mkdir -p "$deps/build"
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBUILD_BULLET3=OFF >"$b.log" 2>&1 ||
    { tail -40 "$b.log" >&2; die "Bullet configure failed (log: $b.log)"; }
  # Only the three libraries the game links (soft bodies and the rest are a third of its build),
  # with their headers laid out as Bullet's own install lays them out.
  cmake --build "$b" --target BulletDynamics BulletCollision LinearMath -j "$jobs" >>"$b.log" 2>&1 ||
    { tail -40 "$b.log" >&2; die "Bullet build failed (log: $b.log)"; }
  local lib inc="$prefix/include/bullet"
  mkdir -p "$prefix/lib"
  rm -rf "$inc"
  mkdir -p "$inc"
  for lib in BulletDynamics BulletCollision LinearMath; do
    cp "$b/src/$lib/lib$lib.a" "$prefix/lib/"
    (cd "$src/src" && find "$lib" -name '*.h' -exec cp --parents {} "$inc/" \;)
  done
  cp "$src/src/btBulletDynamicsCommon.h" "$src/src/btBulletCollisionCommon.h" "$inc/"
}

# Dear ImGui has no build of its own: its core and the SDL2 + OpenGL ES 3 backends, as the
# desktop build uses them, into one static library.
build_imgui() {
  local src=$1 b="$deps/build/imgui" objs=() f o
  rm -rf "$b"
  mkdir -p "$b" "$prefix/include/imgui/backends" "$prefix/lib"
  for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp \
           backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
    o="$b/$(basename "$f" .cpp).o"
    # No exception flags: ImGui throws none, and so it links with either kind the game uses.
    em++ -O2 -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$prefix/include/SDL2" \
      -c "$src/$f" -o "$o" & objs+=("$o")
  done
  wait
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  cp "$src"/imgui.h "$src"/imconfig.h "$src"/imgui_internal.h "$src"/imstb_*.h "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/backends/"
}

# Header-only libraries, copied from their Debian packages so that the compiler never sees
# the rest of the system's /usr/include.
stage_headers() {
  local inc="$prefix/include"
  rm -rf "$inc/glm" "$inc/toml++" "$inc/nlohmann" "$inc/CLI" "$inc/spdlog" "$inc/fmt" "$inc/stb"
  cp -r /usr/include/glm /usr/include/toml++ /usr/include/nlohmann /usr/include/CLI \
        /usr/include/spdlog /usr/include/fmt "$inc/"
  mkdir -p "$inc/stb"
  cp /usr/include/stb/stb_truetype.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_perlin.h \
     /usr/include/stb/stb_rect_pack.h "$inc/stb/"
}

header_versions() {
  dpkg-query -W -f='${Package}=${Version}\n' libglm-dev libtomlplusplus-dev nlohmann-json3-dev \
    libcli11-dev libspdlog-dev libfmt-dev libstb-dev | paste -sd' '
}

build_deps() {
  write_source_list
  if ! apt-get "${apt_opts[@]}" -q update >"$apt_dir/update.log" 2>&1; then
    if [ -f "$prefix/stamps/sdl2" ] && [ -f "$prefix/stamps/bullet" ] && [ -f "$prefix/stamps/imgui" ]; then
      say "cannot refresh the source lists (see $apt_dir/update.log); keeping the libraries built before"
      return 0
    fi
    cat "$apt_dir/update.log" >&2
    die "cannot read the Debian source lists"
  fi
  local sdl bullet imgui key
  sdl=$(fetch_source libsdl2)
  bullet=$(fetch_source bullet)
  imgui=$(fetch_source imgui)
  key="$(source_version "$sdl") emcc-$emcc_version recipe-${recipe[sdl2]}"
  stamp_ok sdl2 "$key" || { build_sdl2 "$sdl"; stamp_set sdl2 "$key"; say "SDL2 built: $key"; }
  key="$(source_version "$bullet") emcc-$emcc_version recipe-${recipe[bullet]}"
  stamp_ok bullet "$key" || { build_bullet "$bullet"; stamp_set bullet "$key"; say "Bullet built: $key"; }
  key="$(source_version "$imgui") emcc-$emcc_version recipe-${recipe[imgui]}"
  stamp_ok imgui "$key" || { build_imgui "$imgui"; stamp_set imgui "$key"; say "Dear ImGui built: $key"; }
  key="$(header_versions) recipe-${recipe[headers]}"
  stamp_ok headers "$key" || { stage_headers; stamp_set headers "$key"; }
}

build_deps
say "libraries ready in ${prefix#"$root"/}"
[ $deps_only -eq 1 ] && exit 0

# --- The game --------------------------------------------------------------------------------
# Warnings are errors in CI, as in the native CI builds.
werror=OFF
[ -n "${CI:-}" ] && werror=ON
emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGS_WEB_PREFIX="$prefix" \
  -DGS_BUILD_TESTS=OFF -DGS_BUILD_BENCH=OFF -DGS_WARNINGS_AS_ERRORS=$werror >"$out.configure.log" 2>&1 ||
  { cat "$out.configure.log" >&2; die "configuring the game failed"; }
cmake --build "$out" -j "$jobs"
say "built: $(cd "$out" && ls goblin-squash.js goblin-squash.wasm goblin-squash.data \
  goblin-squash-node.js goblin-squash-node.wasm | paste -sd' ')"
say "release: ${out#"$root"/}/release/ and ${out#"$root"/}/goblin-squash-web.zip"
say "play it: scripts/serve-web.py, then open http://127.0.0.1:8080/"
