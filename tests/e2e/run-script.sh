#!/bin/sh
# Plays one whole-game script through the desktop program, headless, in a data folder of its own:
#   run-script.sh PROGRAM SCRIPT WORKDIR
# A store next to the script (NAME.store.json) is the saved game the run starts from. The desktop
# host's pictures folder lies inside WORKDIR; a script with the line "# saves a picture" fails when
# no JPEG was written there, and one with "# saves key NAME [VALUE]" when the saved game does not
# hold NAME as VALUE (default 1) at the end. A line "# draws every N" has the replay draw only every
# Nth frame (and each frame a shot takes) instead of the program's default.
set -eu
program=$1
script=$2
work=$3
store="${script%.txt}.store.json"

rm -rf "$work"
mkdir -p "$work/data" "$work/pictures" "$work/shots"
if [ -f "$store" ]; then
    cp "$store" "$work/data/UserDefault.json"
fi
every=$(sed -n 's/^# draws every \([0-9][0-9]*\)$/\1/p' "$script" | head -n 1)
XDG_PICTURES_DIR="$work/pictures" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$program" --data "$work/data" --script "$script" --shots "$work/shots" ${every:+--draw-every "$every"}
if grep -q '^# saves a picture' "$script"; then
    if ! ls "$work"/pictures/Quillop/*.jpg >/dev/null 2>&1; then
        echo "run-script.sh: $script saved no picture in $work/pictures/Quillop" >&2
        exit 1
    fi
fi
sed -n 's/^# saves key //p' "$script" | while read -r key value; do
    if ! grep -q "\"$key\": *${value:-1}\b" "$work/data/UserDefault.json" 2>/dev/null; then
        echo "run-script.sh: $script left no $key = ${value:-1} in the saved game" >&2
        exit 1
    fi
done
