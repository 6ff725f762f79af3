#!/usr/bin/env bash
# Checks the engine's include rules:
#  - the folders of src/platform/ form a ladder: no include cycle between two folders;
#  - no engine file includes a game header (a header of another folder of src/).
# Prints the folder graph with --graph. Exit code 1 when a rule is broken.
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
[ $status -eq 0 ] && echo "check-includes: the engine's folders form a ladder; no game header included"
exit $status
