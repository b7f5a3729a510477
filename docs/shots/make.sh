#!/bin/sh
# Makes the README's pictures again, at the game's own 640 by 360, from the release build.
set -e
cd "$(dirname "$0")/../.."
game=build/release/headlong
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "Screen Size=1" > "$data/settings.ini"
shoot() { "$game" --headless --data-dir "$data" --seed 1 --fps 60 "$@"; }
shoot --scene MainMenu --frames 1300 --screenshot docs/shots/title.png
shoot --scene RodovaZeruri --character 0 --input bench/stage1.keys --frames 1500 --screenshot docs/shots/stage.png
shoot --scene RodovaZeruri --character 0 --input bench/stage1.keys --frames 4600 --screenshot docs/shots/boss.png
shoot --scene AdventureMenu --frames 240 --screenshot docs/shots/world_map.png
shoot --scene ClassicMenu --frames 240 --screenshot docs/shots/classic_map.png
