#!/bin/sh
# The whole week (tests/e2e/week.txt) through the release program, headless at the replay's default
# drawing: its game time against its wall time, and its peak resident memory (MB of 10^6 bytes).
#   bench/week.sh      bounds: SPEED (default 50, times real time) and MEMORY_MB (default 250)
# Exits 1 when the script fails or a bound is missed.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
speed_bound=${SPEED:-50}
memory_bound=${MEMORY_MB:-250}
build="$root/build/release"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-4}" --target quillop >/dev/null
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! /usr/bin/time -f "%M %e %U %S" -o "$work/time" "$build/quillop" --res "$root/res" --data "$work/data" \
    --script "$root/tests/e2e/week.txt" --shots "$work/shots" --stats >"$work/out" 2>"$work/log"; then
    echo "week.sh: the week script failed" >&2
    grep -i "script" "$work/log" | tail -5 >&2
    exit 1
fi
game=$(sed -n 's/^game time \([0-9.]*\) s.*/\1/p' "$work/out")
read -r peak_kb wall user system <"$work/time"
awk -v game="$game" -v wall="$wall" -v cpu="$(echo "$user $system" | awk '{ print $1 + $2 }')" \
    -v peak="$peak_kb" -v speed_bound="$speed_bound" -v memory_bound="$memory_bound" \
    -v load="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
    speed = game / wall; mb = peak * 1024 / 1e6
    printf "week: %.0f s of game time in %.1f s wall (%.0f s CPU): %.0fx real time (bound %dx); " \
           "peak RSS %.0f MB (bound %d MB); load average %s\n", game, wall, cpu, speed, speed_bound, mb, \
           memory_bound, load
    exit !(speed >= speed_bound && mb <= memory_bound)
}'
