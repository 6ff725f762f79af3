#!/usr/bin/env bash
# Checks the include rules:
#  - the folders of src/platform/ form a ladder: no include cycle between two folders;
#  - no engine file includes a game header (a header of another folder of src/);
#  - the game's folders (src/ but platform/) form the declared ladder below: a file includes
#    only headers of its own folder, of the engine, or of a folder lower on the ladder (the
#    ladder and the ways across it are in docs/architecture.md). A game folder missing from
#    the ladder is an error too, so a new one gets its rung.
# Prints the engine's folder graph with --graph. Exit code 1 when a rule is broken.
set -euo pipefail
cd "$(dirname "$0")/../src/platform"

edges=$(grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"platform/[a-z0-9_]+/' --include='*.h' --include='*.cpp' . |
    sed -E 's#^\./([a-z0-9_]+)/.*"platform/([a-z0-9_]+)/$#\1 \2#' | awk '$1 != $2' | sort -u)

if [ "${1:-}" = "--graph" ]; then
    echo "$edges" | awk '{ deps[$1] = deps[$1] " " $2 } END { for (f in deps) print f " ->" deps[f] }' | sort
fi

status=0
if ! loop=$( { echo "$edges"; ls -d */ | tr -d / | awk '{ print $1, $1 }'; } | tsort 2>&1 >/dev/null); then
    echo "check-includes: the engine's folders include each other in a cycle:" >&2
    echo "$loop" | grep -v '^tsort: -: input contains a loop:$' | sed 's/^tsort: /  /' >&2
    status=1
fi

# The game's folders: every folder of src/ but the engine's own.
game=$(cd .. && ls -d */ | tr -d / | grep -vx platform | paste -sd'|')
bad=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"($game)/" --include='*.h' --include='*.cpp' . || true)
if [ -n "$bad" ]; then
    echo "check-includes: engine files include game headers:" >&2
    echo "$bad" | sed 's/^/  /' >&2
    status=1
fi

# The game's ladder, bottom first.
ladder="cli core analytics player formations goblins store carry presentation world tutorial content bot"
cd ..
wrong=$(
    for folder in $(ls -d */ | tr -d / | grep -vx platform); do
        if ! echo " $ladder " | grep -q " $folder "; then
            echo "  src/$folder/ is not on the ladder (scripts/check-includes.sh, docs/architecture.md)"
            continue
        fi
        grep -rnHE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z0-9_]+/' --include='*.h' --include='*.cpp' "$folder" |
            awk -v ladder="$ladder" -v self="$folder" '
                BEGIN { n = split(ladder, rungs, " "); for (i = 1; i <= n; i++) rank[rungs[i]] = i }
                {
                    line = $0
                    sub(/^[^"]*"/, "", line)
                    sub(/\/.*/, "", line)
                    if (line == "platform" || line == self) next
                    if (!(line in rank) || rank[line] > rank[self]) print "  " $0
                }'
    done
)
if [ -n "$wrong" ]; then
    echo "check-includes: game files include a folder above their own on the ladder ($ladder):" >&2
    echo "$wrong" >&2
    echo "check-includes: $(echo "$wrong" | wc -l) wrong-way include(s)" >&2
    status=1
fi
[ $status -eq 0 ] && echo "check-includes: the engine's folders form a ladder; no game header included;" \
    "the game's folders keep their ladder"
exit $status
