#!/usr/bin/env bash
# Share of one core a live program takes at 64 ticks a second, running or stopped, on a private
# X server: the program is started in its build folder (it reads its data files there), left to
# settle, then its user and system time over the measured seconds are read from /proc.
#   bench/live_cpu.sh PROGRAM running|stopped [DISPLAY] [SECONDS]
#   e.g. bench/live_cpu.sh build-bench/src/app/corvane/corvane stopped :95 60
# Prints: program, state, seconds, percent of one core.
# "stopped" presses the Stop button of the run bar (its place in the window at the normal font:
# STOP_X, STOP_Y from the window's top left, which the environment may override).
set -euo pipefail
program=$(readlink -f "$1")
state=$2
display=${3:-:95}
seconds=${4:-60}
stop_x=${STOP_X:-294}
stop_y=${STOP_Y:-62}
[[ $state == running || $state == stopped ]] || { echo "state: running or stopped" >&2; exit 2; }

Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
cd "$(dirname "$program")"
DISPLAY=$display "$program" >/dev/null 2>&1 &
pid=$!
window=
for _ in $(seq 50); do
  window=$(DISPLAY=$display xdotool search --pid "$pid" 2>/dev/null | tail -1 || true)
  [[ -n $window ]] && break
  sleep 0.2
done
[[ -n $window ]] || { echo "no window" >&2; exit 1; }
sleep 3
if [[ $state == stopped ]]; then
  DISPLAY=$display xdotool mousemove --window "$window" "$stop_x" "$stop_y" click 1
  sleep 2
fi
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v n="$(basename "$program")" -v s="$state" -v t="$seconds" -v d=$((after - before)) -v hz="$hz" \
  'BEGIN { printf "%-10s %-8s %4d s %6.2f %% of a core\n", n, s, t, 100 * d / (hz * t) }'
