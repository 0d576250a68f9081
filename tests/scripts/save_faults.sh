#!/usr/bin/env bash
# The real game over a prepared data folder, one case per way a folder, a file or a command line
# can go wrong: the message is in the log, nothing valid is lost, and the game runs (or, for a
# mistaken command line, stops at once with one clear message and exit status 2).
# Usage: save_faults.sh CASE GAME CONTENT_DIR SOURCE_DIR OUT_DIR
set -uo pipefail
case_name=$1 game=$2 content=$3 src=$4 out=$5/$1
rm -rf "$out" && mkdir -p "$out"
data=$out/data
save=$data/GameBridge/WorkingData/Editor/SavesEditor.json
log=$out/log.txt

fail() { echo "FAIL [$case_name]: $*"; echo "---- log"; tail -n 40 "$log" 2>/dev/null; exit 1; }
# Runs the game headless; the exit status is kept in $rc and everything it printed in $log.
run() {
  timeout 60 "$game" --headless --lang en --data-dir "$data" --content "$content" "$@" >"$log" 2>&1
  rc=$?
  [ $rc -eq 124 ] && fail "the game hung"
  return 0
}
logs() { grep -qF -- "$1" "$log" || fail "the log lacks: $1"; }
ran() { [ "$rc" -eq 0 ] || fail "the game exited with $rc, not 0"; }
refused() {  # exit 2 and the message exactly once
  [ "$rc" -eq 2 ] || fail "exit status $rc, not 2"
  local n
  n=$(grep -cF -- "$1" "$log")
  [ "$n" -eq 1 ] || fail "'$1' printed $n times, not once"
}
member() { grep -qE "\"$1\": $2(,|\$)" "$3" || fail "$(basename "$3") lacks \"$1\": $2 ($(grep -E "\"$1\"" "$3" | head -1))"; }
# A data folder holding one valid record written by the game, then edited: set_member NAME VALUE.
fresh() {
  run --frames 3
  ran
  [ -f "$save" ] || fail "no save file after a first start"
}
set_member() { sed -i -E "s/(\"$1\": )[-0-9a-z]+/\1$2/" "$save"; }

case $case_name in
  missing_save)  # the save is gone, its backup holds the progress
    fresh; set_member SavedCoins 500; set_member LevelReached 3
    mv "$save" "$save.bak"; rm -f "$data"/prefs.json*
    run --frames 5; ran
    logs "is missing; progress restored from the save backup"
    member SavedCoins 500 "$save"; member LevelReached 3 "$save"; member SavedCoins 500 "$save.bak"
    member Coins 500 "$data/prefs.json"
    ;;
  linked_save)  # a dangling link at the save path leads out of the folder
    fresh; set_member SavedCoins 500; mv "$save" "$save.bak"
    ln -s "$out/outside.json" "$save"
    run --frames 5; ran
    logs "symbolic link"
    [ -e "$out/outside.json" ] && fail "wrote through the link"
    [ -L "$save" ] || [ -L "$save.bak" ] && fail "a link is still in place"
    member SavedCoins 500 "$save"; member SavedCoins 500 "$save.bak"
    ;;
  not_a_record)  # "{}" is no fresh record: the backup is used and the store keeps the progress
    fresh; set_member SavedCoins 500; cp "$save" "$save.bak"
    run --frames 3; ran
    echo '{}' >"$save"
    run --frames 5; ran
    logs "lacks"; logs "is damaged"
    member SavedCoins 500 "$save"; member Coins 500 "$data/prefs.json"
    ls "$save".corrupt-* >/dev/null 2>&1 || fail "the damaged file was not kept aside"
    ;;
  newer_store)  # a truncated save, an older backup, and a store that holds newer progress
    fresh; set_member SavedCoins 239; set_member LevelReached 1
    run --frames 3; ran
    cp "$save" "$save.bak"
    sed -i -E 's/("Coins": )[0-9]+/\1273/; s/("LevelReached": )[0-9]+/\12/; s/("LevelStarsLevel 2": )[0-9]+/\13/' "$data/prefs.json"
    touch -d '+1 minute' "$data/prefs.json"
    truncate -s 100 "$save"
    run --frames 5; ran
    logs "is newer than the save backup"
    member SavedCoins 273 "$save"; member LevelReached 2 "$save"; member LevelStars2 3 "$save"
    member Coins 273 "$data/prefs.json"
    ;;
  level_without_store)  # --level over a save whose store is gone banks on top of the save
    fresh; set_member SavedCoins 500; set_member Lives 7
    rm -f "$data"/prefs.json*
    run --level "$content/levels/level_01.tmj" --input "$src/tests/replays/level_01.replay" --seed 1 --frames 2949
    ran
    coins=$(grep -oE '"SavedCoins": [0-9]+' "$save" | grep -oE '[0-9]+$')
    [ "$coins" -gt 500 ] || fail "the finish banked over the saved coins: $coins"
    member Lives 7 "$save"
    ;;
  fifo)  # FIFOs at the save and at the preference file
    fresh; set_member SavedCoins 500; cp "$save" "$save.bak"; mv "$save" "$out/kept.json"
    mkfifo "$save"; rm -f "$data/prefs.json" && mkfifo "$data/prefs.json"
    run --frames 5; ran
    logs "FIFO"
    member SavedCoins 500 "$save"
    [ -f "$data/prefs.json" ] && [ ! -p "$data/prefs.json" ] || fail "the preference file is not a plain file again"
    ;;
  unusable_folder)  # the data folder lies under a regular file
    echo x >"$out/file"; data=$out/file/flintquake
    run --frames 30; ran
    logs "progress will not be saved in this run"
    ;;
  out_of_range)
    fresh; set_member SavedCoins -500; set_member Lives 2147483647; set_member LevelReached 999; set_member LevelStars3 99
    run --frames 5; ran
    logs '"SavedCoins" -500 is outside'; logs '"Lives" 2147483647 is outside'; logs '"LevelReached" 999 is outside'
    member SavedCoins 0 "$save"; member Lives 9999 "$save"; member LevelReached 18 "$save"; member LevelStars3 3 "$save"
    member Coins 0 "$data/prefs.json"
    ;;
  bounds)  # files far larger than what they hold, and files that never end
    run --level /dev/zero; refused "a device"
    printf '{"type":"map","orientation":"orthogonal","width":65536,"height":256,"tilewidth":16,"tileheight":16,"infinite":false,"nextlayerid":2,"nextobjectid":1,"tilesets":[],"layers":[{"type":"tilelayer","id":1,"name":"G","width":65536,"height":256,"x":0,"y":0,"opacity":1,"visible":true,"encoding":"base64","data":""}]}' >"$out/huge.tmj"
    run --level "$out/huge.tmj"; refused "more than the"
    fresh; cp "$data/prefs.json" "$out/prefs.good"
    { printf '{"Coins": 1, "pad": "'; head -c 6000000 /dev/zero | tr '\0' ' '; printf '"}'; } >"$data/prefs.json"
    run --frames 5; ran
    logs "bytes, more than"
    member SavedCoins 200 "$save"
    ;;
  descending_input)  # a long script written backwards starts at once
    seq 199999 -1 0 | awk '{ print $1, "Right", ($1 % 2 ? "up" : "down") }' >"$out/backwards.txt"
    run --scene Sandbox --input "$out/backwards.txt" --frames 10; ran
    ;;
  command_line)
    run --seed 18446744073709551616 --frames 1; refused "--seed"
    run --seed 1e23 --frames 1; refused "--seed"
    run --seed -1 --frames 1; refused "--seed"
    run --frames 99999999999; refused "--frames"
    : >"$out/empty.replay"
    run --replay "$out/empty.replay"; refused "the replay is empty"
    run --replay "$out"; refused "a folder"
    printf '# flintquake replay\n# seed abc\n0 Right down\n' >"$out/bad_seed.replay"
    run --replay "$out/bad_seed.replay"; refused '"# seed abc"'
    printf '# flintquake replay\n# frames -5\n0 Right down\n' >"$out/bad_frames.replay"
    run --replay "$out/bad_frames.replay"; refused '"# frames -5"'
    timeout 60 "$game" --headless --data-dir "$data" --content /nope >"$log" 2>&1; rc=$?
    refused "the content folder '/nope' does not exist"
    run --level "$out"; refused "a folder"
    printf '{"type":"map"}' >"$out/broken.tmj"
    run --level "$out/broken.tmj"; [ "$rc" -eq 2 ] || fail "a broken level exited with $rc"
    dup=$(grep -F '[error]' "$log" | sort | uniq -d); [ -z "$dup" ] || fail "printed twice: $dup"
    run --scene Sandbox --frames 2 --seed 18446744073709551615; ran
    ;;
  *) fail "no such case" ;;
esac
echo "ok [$case_name]"
