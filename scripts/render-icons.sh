#!/usr/bin/env bash
# Renders the browser build's icons (web/icons/) with the game itself: the autopilot plays level 1
# from a fresh folder in a 540x960 window under Xvfb, frame 650 is saved, and squares around the
# hero are cut from it. The icons are committed; run this again when the game's look changes.
#   scripts/render-icons.sh [GAME_BINARY]     (default build/release/goblin-squash)
# Needs xvfb-run and ImageMagick's convert (Debian: xvfb, imagemagick).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release/goblin-squash}
[ -x "$game" ] || { echo "render-icons: no game at $game (build it first)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "render-icons: needs xvfb-run (apt-get install xvfb)" >&2; exit 2; }
convert -version 2>/dev/null | grep -q ImageMagick ||
  { echo "render-icons: needs ImageMagick's convert (apt-get install imagemagick)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A fixed step and seed: the same frame every time.
xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --windowed 540x960 --fixed-dt 0.0166667 --seed 3 --autoplay \
  --data-dir "$work/data" --screenshot "$work/frame.png" --screenshot-frame 650 >"$work/log" 2>&1 ||
  { cat "$work/log" >&2; exit 1; }

out="$root/web/icons"
mkdir -p "$out"
# The hero and the goblins on his back; the maskable icon keeps them inside the middle 80 %.
convert "$work/frame.png" -crop 260x260+168+372 +repage -resize 512x512 -strip "$out/icon-512.png"
convert "$work/frame.png" -crop 260x260+168+372 +repage -resize 192x192 -strip "$out/icon-192.png"
convert "$work/frame.png" -crop 340x340+128+332 +repage -resize 512x512 -strip "$out/icon-maskable-512.png"
echo "render-icons: wrote $(cd "$out" && ls | paste -sd' ') in ${out#"$root"/}"
