#!/bin/sh
# Takes the README's pictures: plays scripts/readme-pictures.txt through the release program,
# headless, in a window of 480 x 320 pixels and a data folder of its own, and puts its shots in
# docs/pictures/ in place of the ones there.
#   scripts/readme-pictures.sh [PROGRAM]       PROGRAM defaults to build/release/quillop
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-"$repo/build/release/quillop"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/shots"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" --res "$repo/res" --data "$work/data" \
    --size 480x320 --script "$repo/scripts/readme-pictures.txt" --shots "$work/shots"
mkdir -p "$repo/docs/pictures"
rm -f "$repo/docs/pictures/"*.png
cp "$work/shots/"*.png "$repo/docs/pictures/"
ls -l "$repo/docs/pictures/"
