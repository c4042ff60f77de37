#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) on every source of the layered folders that the
# debug build compiles, JOBS at a time; prints only what it finds and fails when it finds any.
set -euo pipefail
cd "$(dirname "$0")/.."
db=build/debug/compile_commands.json
[ -f "$db" ] || cmake --preset debug >/dev/null
mapfile -t files < <(python3 - "$db" <<'PY'
import json, os, re, sys
root = os.getcwd() + "/"
layered = re.compile(r"^(core|views|inventory|rooms|story|engine|io|frontends|apps)/.*\.cpp$")
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    rel = path[len(root):] if path.startswith(root) else ""
    if layered.match(rel) and rel not in seen:
        seen.add(rel)
        print(rel)
PY
)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${files[@]}" |
  xargs -P "${JOBS:-$(nproc)}" -n 4 clang-tidy -p build/debug --quiet \
    --extra-arg=-Wno-unknown-warning-option >"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^$' "$log" || true
[ "$status" -eq 0 ] || { echo "clang-tidy: fix what it found above (checks in .clang-tidy)" >&2; exit 1; }
