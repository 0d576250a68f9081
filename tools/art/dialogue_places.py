#!/usr/bin/env python3
"""Where the people who talk and the hint signs stand in each level, and what they say
(text-table keys).

The level generators belong to their levels; each calls this once, near its end:
    lv.build = dialogue_places.wrapped(lv.build, N, lv.solid)
The wrapped build adds the speakers to the map's "Actors" layer, standing on the ground of their
column. Level 1's map is edited by hand (its generator is a seed): running this script places its
speakers in content/levels/level_01.tmj, and running it again changes nothing.

Speakers have no collider and talk only when the player presses up beside them (their templates
leave AutoActiveFirstTime off), so they change nothing for a hero who runs past, and the recorded
runs stay valid. Keep them away from ladders and other places where a run presses up.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_files  # noqa: E402
import tileset as ts  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# level -> [(template, x in tiles, keys)]; x is the speaker's centre.
PLACES = {
    1: [("Townsperson", 9.5, [f"Lev1Dialog{i}" for i in range(1, 6)]),
        ("ShopFriend", 176.5, ["Lev1SignhDialog1"])],
    2: [("ShopFriend", 9.5, [f"Lev2Dialog{i}" for i in range(1, 5)])],
    3: [("ShopFriend", 9.5, [f"Lev3Dialog{i}" for i in range(1, 4)])],
    # The friend on the street before the flooded square, where the shark is first seen.
    4: [("Townsperson", 9.5, [f"Lev4Dialog{i}" for i in range(1, 5)]),
        ("ShopFriend", 15.5, ["OpenSharkPlease"])],
    5: [("ShopFriend", 8.5, [f"Lev5Dialog{i}" for i in range(1, 4)])],
    7: [("ShopFriend", 8.5, [f"Lev7Dialog{i}" for i in range(1, 8)])],
    8: [("ShopFriend", 8.5, [f"Lev8Dialog{i}" for i in range(1, 4)])],
    9: [("ShopFriend", 8.5, [f"Lev9Dialog{i}" for i in range(1, 4)])],
    10: [("WarehouseKeeper", 7.5, [f"Lev10Dialog{i}" for i in range(1, 4)])],
}

# Hint signs outside the Tutorial: level -> [(x in tiles, touch hint key, keyboard hint key[,
# template])]. An empty keyboard key shows the touch text on both. Signs have no collider; they only
# fade in. Hints of more than two lines take the wide sign.
SIGNS = {
    4: [(48.5, "JetSigh", "TutJetpackKeys")],                # past the jetpack, at the foot of the sea wall
    7: [(86, "UseAttack", "LeverKeys"),                      # before the lever that raises the blast door
        (119.5, "ELEVATOR", "ElevatorKeys")],                # on the last belt, before the lift
    9: [(73, "StayOut", "")],                                # before the darts and flames of the home stretch
    13: [(137, "IfYouSee", "", "InfoSignWide")],             # at the locked gate, the key left behind
}


def ground_top(solid, x):
    """The walkable top of the ground that rises from the bottom of column x (in tiles)."""
    column = solid[int(x)]
    y = 0
    while y < len(column) and column[y]:
        y += 1
    return y


def speakers(level, solid):
    out = []
    for template, x, keys in PLACES.get(level, []):
        keys_json = "[" + ", ".join(f'"{k}"' for k in keys) + "]"
        out.append((f"{template} at {x}", template, x, ground_top(solid, x), keys_json))
    return out


def signs(level, solid):
    out = []
    for x, key, keyboard_key, *template in SIGNS.get(level, []):
        props = [("SignHint.keyLang", key)]
        if keyboard_key:
            props.append(("SignHint.keyboardKey", keyboard_key))
        out.append((f"Sign {key}", (template or ["InfoSign"])[0], x, ground_top(solid, x), props))
    return out


def add_to_map(m, level, solid):
    """Places the level's speakers and signs; one already there (by name) is updated in place."""
    T = ts.T
    actors = next(layer for layer in m["layers"] if layer.get("name") == "Actors")
    placed = [(name, template, x, top, [("TalkingGuySimple.localizationKeys", keys)])
              for name, template, x, top, keys in speakers(level, solid)] + signs(level, solid)
    for name, template, x, top, props in placed:
        o = {"name": name, "type": template, "x": x * T, "y": (m["height"] - top) * T,
             "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True,
             "properties": [{"name": k, "type": "string", "value": v} for k, v in props]}
        old = next((a for a in actors["objects"] if a.get("name") == name), None)
        if old:
            old.update(o)
        else:
            actors["objects"].append(dict(id=m["nextobjectid"], **o))
            m["nextobjectid"] += 1
    return m


def solid_of_map(m):
    """solid[x][y] (y up from the bottom) from a map's "Ground" tile layer."""
    W, H = m["width"], m["height"]
    ground = next(layer for layer in m["layers"] if layer.get("name") == "Ground")["data"]
    return [[ground[(H - 1 - y) * W + x] != 0 for y in range(H)] for x in range(W)]


def place_in_map_file(filename, level):
    path = os.path.join(ROOT, "content", "levels", filename)
    with open(path, encoding="utf-8") as f:
        m = json.load(f)
    add_to_map(m, level, solid_of_map(m))
    art_files.write_text(path, art_files.map_text(m, m["width"], m["height"]))


def wrapped(build, level, solid):
    def build_with_speakers(*args, **kwargs):
        return add_to_map(build(*args, **kwargs), level, solid)
    return build_with_speakers


if __name__ == "__main__":
    place_in_map_file("level_01.tmj", 1)
    print("level_01.tmj: its speakers placed")
