#!/bin/sh
# Start to first drawn frame: the game against a bare SDL + GLES2 window (bench/bare_window.cpp), both
# built here, in alternating runs, each timed from just before its start to its first swap (both wait
# for the driver to draw every pixel before swapping); medians, with the CPU time of each whole run
# (user + system, all threads) beside them for a busy machine.
#   bench/first-frame.sh [RUNS]      default 21 runs of each; BOUND (default 1.1) is the ratio allowed
# Headless unless SDL_VIDEODRIVER says otherwise. Exits 1 when the game's median is over the bound.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-21}
bound=${BOUND:-1.1}
build="$root/build/release"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-4}" --target quillop bare_window >/dev/null
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program() { if [ "$1" = game ]; then echo quillop; else echo bare_window; fi; }
# The game comes back to a saved game and what it kept for its first frame, as on every start but
# the first.
arguments() { if [ "$1" = game ]; then echo "--res $root/res --data $work/data --first-frame-only"; fi; }

# timed NAME: milliseconds from now to the first swap NAME prints, into NAME.ms; its CPU into NAME.cpu.
timed() {
    start=$(date +%s%N)
    swap=$(/usr/bin/time -f "%U %S" -o "$work/$1.time" "$build/$(program "$1")" $(arguments "$1") 2>/dev/null |
        sed -n 's/^first-swap //p')
    [ -n "$swap" ] || { echo "first-frame.sh: $1 printed no first swap" >&2; exit 1; }
    echo $(( (swap - start) / 1000 )) | awk '{ printf "%.2f\n", $1 / 1000 }' >>"$work/$1.ms"
    awk '{ printf "%.0f\n", ($1 + $2) * 1000 }' "$work/$1.time" >>"$work/$1.cpu"
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The saved game, and both programs' files in the page cache.
timed game
timed bare
rm -f "$work"/*.ms "$work"/*.cpu
i=0
while [ "$i" -lt "$runs" ]; do
    timed bare
    timed game
    i=$((i + 1))
done
bare_ms=$(median "$work/bare.ms")
game_ms=$(median "$work/game.ms")
ratio=$(awk -v g="$game_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", g / b }')
echo "first frame, median of $runs alternating runs: bare window $bare_ms ms wall" \
     "($(median "$work/bare.cpu") ms CPU), game $game_ms ms wall ($(median "$work/game.cpu") ms CPU);" \
     "ratio $ratio (bound $bound); load average $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v r="$ratio" -v b="$bound" 'BEGIN { exit !(r <= b) }'
