#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, test and run.
# Idempotent: when everything is present it does nothing. As root it uses apt-get, as a
# user it uses sudo when there is one; otherwise it prints the exact command and exits 1.
#   --update   always refresh the package lists first (CI does this on a fresh machine)
#   --tools    also the tools of the asan preset and the fuzzers (Clang 14 and its sanitizer
#              runtimes) and of the Debian package (dpkg-dev; the desktop and AppStream checks)
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev libimgui-dev libstb-dev
  libtomlplusplus-dev nlohmann-json3-dev libcli11-dev libspdlog-dev
  xvfb xauth fonts-dejavu-core
  apngasm
)
tools=(clang-14 libclang-rt-14-dev dpkg-dev desktop-file-utils appstream)

force_update=0
for arg in "$@"; do
  case "$arg" in
    --update) force_update=1 ;;
    --tools) packages+=("${tools[@]}") ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "install-deps: unknown option '$arg' (try --help)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ $force_update -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "install-deps: missing packages: ${missing[*]}" >&2
    echo "install-deps: as root, run this, then try again:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

echo "install-deps: installing ${missing[*]:-nothing (refreshing package lists)}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
