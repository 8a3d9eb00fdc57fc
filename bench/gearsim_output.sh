#!/usr/bin/env bash
# Time and peak memory of gearsim's largest outputs: solve at the 100,000-angle limit and events
# at the 1000-offset limit, for both gears, the output written to a file as a script would.
#   bench/gearsim_output.sh [GEARSIM]     (default build/src/cli/gearsim)
# Prints one line per run: seconds of wall time, peak resident memory in MB, bytes written.
set -euo pipefail
cd "$(dirname "$0")/.."
gearsim=${1:-build/src/cli/gearsim}
out=$(mktemp)
trap 'rm -f "$out" "$out.time"' EXIT
offsets=$(awk 'BEGIN { for (i = 0; i < 1000; i++) printf "%s%.4f", (i ? "," : ""), -3 + 6 * i / 999 }')
run() {
  local name=$1
  shift
  /usr/bin/time -f '%e %M' -o "$out.time" "$gearsim" "$@" >"$out"
  read -r seconds kb <"$out.time"
  printf '%-32s %8.2f s %8.1f MB %12d bytes\n' "$name" "$seconds" "$(awk -v kb="$kb" 'BEGIN { print kb / 1024 }')" \
    "$(stat -c %s "$out")"
}
for gear in corvane halvorn; do
  run "solve $gear 0:99999:1" solve --gear "$gear" --angles 0:99999:1
  run "events $gear 1000 offsets" events --gear "$gear" --revarm-offsets "$offsets"
done
