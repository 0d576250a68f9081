#!/usr/bin/env bash
# Fails on an #include that points the wrong way. Reads only #include lines, so it takes a second.
# Usage: tools/check_includes.sh            (the repository this script is in)
#
# The rules:
# - Top level: app -> game -> engine. engine/ includes no game/ or app/ header; game/ includes no
#   app/ header, and never <SDL...> or <box2d/...> (the engine wraps both).
# - engine/ folders in layers, lowest first. A folder includes its own headers and those of the
#   layers below it; folders of one layer never include each other.
# - game/ folders the same way, in the order game/README.md gives. Files at the top of game/ (the
#   set-up list) may include any folder. No cycle is tolerated: where a lower folder needs a higher
#   one, the lower folder (or game/core) owns a small interface the higher one implements.
# - engine/platform/files.h (reading files, with their size caps) needs nothing but core's log and
#   is open to every engine folder.
# A folder that is in no layer fails too: add it to the layers here (and to game/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."

ENGINE_LAYERS='core | physics input audio render anim platform | backend | ui | scene'
GAME_LAYERS='core | localization | persistence | flow | player | camera input projectiles | enemies bosses dialogue menu | level_objects ads | devtools'
ENGINE_OPEN_HEADERS='engine/platform/files.h'

grep -rnE --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.cc' '^[[:space:]]*#[[:space:]]*include' \
    app game engine 2>/dev/null |
  awk -v engineLayers="$ENGINE_LAYERS" -v gameLayers="$GAME_LAYERS" \
    -v openHeaders="$ENGINE_OPEN_HEADERS" '
    function layers(spec, rank,    parts, n, i, names, m, j) {
      n = split(spec, parts, "|")
      for (i = 1; i <= n; ++i) {
        m = split(parts[i], names, " ")
        for (j = 1; j <= m; ++j) rank[names[j]] = i
      }
    }
    function fail(msg) {
      print where ": " msg > "/dev/stderr"
      bad++
    }
    # A folder may include `to` when `to` is its own folder or in a lower layer.
    function ordered(kind, rank, from, to) {
      if (from == to) return
      if (!(from in rank)) { fail(kind " folder \"" from "\" is in no layer of tools/check_includes.sh"); return }
      if (!(to in rank)) { fail(kind " folder \"" to "\" is in no layer of tools/check_includes.sh"); return }
      if (rank[to] < rank[from]) return
      if (rank[to] == rank[from]) fail(kind "/" from " includes " kind "/" to ": folders of one layer never include each other")
      else fail(kind "/" from " includes " kind "/" to ", which sits above it")
    }
    BEGIN {
      layers(engineLayers, engineRank)
      layers(gameLayers, gameRank)
      n = split(openHeaders, o, " ")
      for (i = 1; i <= n; ++i) open[o[i]] = 1
    }
    {
      # grep -n output: path:line:text
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      lineNo = rest; sub(/:.*/, "", lineNo)
      text = substr(rest, length(lineNo) + 2)
      where = file ":" lineNo
      split(file, fp, "/")
      top = fp[1]
      folder = (length(fp) > 2) ? fp[2] : ""
      if (match(text, /<[^>]+>/)) {
        target = substr(text, RSTART + 1, RLENGTH - 2)
        if (top == "game" && (target ~ /^SDL/ || target ~ /^box2d\//))
          fail("game/ includes <" target ">: the engine wraps SDL and Box2D")
        next
      }
      if (!match(text, /"[^"]+"/)) next
      target = substr(text, RSTART + 1, RLENGTH - 2)
      split(target, tp, "/")
      ttop = tp[1]
      tfolder = (length(tp) > 2) ? tp[2] : ""
      if (ttop != "app" && ttop != "game" && ttop != "engine") next  # same-folder short forms
      if (top == "engine" && ttop != "engine") { fail("engine/ includes " target ": the engine knows no game or app"); next }
      if (top == "game" && ttop == "app") { fail("game/ includes " target ": the game knows no app"); next }
      if (top == "engine" && !(target in open)) ordered("engine", engineRank, folder, tfolder)
      else if (top == "game" && ttop == "game" && folder != "" && tfolder != "") ordered("game", gameRank, folder, tfolder)
    }
    END {
      if (bad) {
        printf "check_includes: %d include(s) point the wrong way (rules at the top of tools/check_includes.sh)\n", bad > "/dev/stderr"
        exit 1
      }
    }'
echo "check_includes: every include points the right way"
