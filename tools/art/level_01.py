#!/usr/bin/env python3
"""Lays out Level 1 and writes content/levels/level_01.tmj.

The level is described below as a run of hand-placed pieces (flat ground, gaps, slopes, walls,
planks), left to right, in tiles with y counted up from the bottom of the map. The script only
does the bookkeeping a person would otherwise do by hand in the editor: picking the edge and
corner tile for every cell, the slope pieces and their collider polygons.

Once the map is being edited in Tiled, that file is the source; this script is kept so the first
layout can be rebuilt and read as a list of what the level teaches.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_files as files  # noqa: E402
import tileset as ts  # noqa: E402

W, H = 190, 24          # tiles
T = ts.T
BOUNDS_BOTTOM = 3       # the camera never shows below this; falling under it kills the hero

EMPTY, EARTH, ROCK = 0, 1, 2
solid = [[EMPTY] * H for _ in range(W)]
special = {}            # (x, y) -> tile name, for cells that belong to slope pieces
slope_art = {}          # (x, y) -> tile name drawn over the slope colliders
planks = set()
decor_front = {}
decor_back = {}
polygons = []           # (name, [(x, y) in tiles, y up])


def column(x0, x1, top, kind=EARTH):
    """Solid from the bottom of the map up to `top` (exclusive) for columns x0..x1 inclusive."""
    for x in range(x0, x1 + 1):
        for y in range(H):
            solid[x][y] = kind if y < top else EMPTY


def rock(x0, x1, y0, y1):
    for x in range(x0, x1 + 1):
        for y in range(y0, y1):
            solid[x][y] = ROCK


def slope(x0, base, width, height, rising, collider=True):
    """A slope piece standing on ground of height `base`, its low end at `base`."""
    label = "s45" if width == height else "s30"
    direction = "up" if rising else "down"
    for c in range(width):
        column(x0 + c, x0 + c, base)
    for c, r, kind in ts.slope_cells(width, height, rising):
        name = f"{label}_{direction}_{c}_{r}"
        x, y = x0 + c, base + r
        if kind == "solid":
            solid[x][y] = EARTH
            special[(x, y)] = name
        else:
            slope_art[(x, y)] = name
    # cells wholly under the line (not touched by the grass band) are plain earth
    for c in range(width):
        lo = min(c, c + 1) * height / width if rising else height - (c + 1) * height / width
        for r in range(0, height):
            if r + 1 <= lo and (x0 + c, base + r) not in special:
                solid[x0 + c][base + r] = EARTH
    if not collider:
        return
    if rising:
        pts = [(x0, base), (x0 + width, base), (x0 + width, base + height)]
    else:
        pts = [(x0, base), (x0 + width, base), (x0, base + height)]
    polygons.append((f"slope {label} {direction} at {x0}", pts))


def steps45(x0, base, n, rising):
    """A 45 degree run of n tiles from ground height `base`, with one collider for all of it."""
    for k in range(n):
        slope(x0 + k, base + k if rising else base + n - 1 - k, 1, 1, rising, collider=False)
    if rising:
        pts = [(x0, base), (x0 + n, base), (x0 + n, base + n)]
    else:
        pts = [(x0, base), (x0 + n, base), (x0, base + n)]
    polygons.append((f"slope s45 {'up' if rising else 'down'} at {x0}", pts))


def plank(x0, x1, top):
    """A one-way plank whose walkable top is at height `top`."""
    for x in range(x0, x1 + 1):
        planks.add((x, top - 1))


# ---------------------------------------------------------------- the level, left to right
column(0, W - 1, 6)
rock(0, 1, 6, 16)                         # the start wall: nothing to the left
# 2..24 flat start; the hero starts at x 5
decor_front[(8, 6)] = "decor_arrow"
for x, d in ((4, "decor_tuft"), (11, "decor_flowers"), (15, "decor_tuft"), (19, "decor_stone"), (22, "decor_tuft")):
    decor_front[(x, 6)] = d
for x in (13, 14):
    decor_back[(x, 6)] = "decor_fence"
decor_back[(17, 6)] = "decor_bush"

column(25, 26, 0)                         # a small gap, two tiles
decor_front[(30, 6)] = "decor_flowers"
decor_back[(33, 6)] = "decor_bush"

slope(39, 6, 7, 4, True)                  # a gentle slope up (30 degrees) ...
column(46, 53, 10)                        # ... to a plateau
decor_front[(48, 10)] = "decor_mushroom"
decor_front[(51, 10)] = "decor_tuft"
steps45(54, 6, 4, False)                  # ... and a steep way down (45 degrees)
# 58..79 flat, with planks to jump up through and drop back from
decor_back[(59, 6)] = "decor_bush"
plank(61, 64, 8)
plank(66, 69, 10)
plank(61, 64, 12)
plank(66, 69, 14)
decor_front[(68, 14)] = "decor_mushroom"
decor_front[(76, 6)] = "decor_tuft"

column(80, 86, 8)                         # a step up to the edge of ...
decor_front[(84, 8)] = "decor_arrow"
column(87, 91, 0)                         # ... a gap only a double jump crosses
column(92, 107, 5)                        # (the far side three steps lower)
decor_front[(94, 5)] = "decor_stone"
rock(100, 101, 5, 7)                      # a wall to jump over
decor_front[(104, 5)] = "decor_flowers"
steps45(108, 5, 4, True)                  # steep up ...
column(112, 121, 9)                       # ... a ridge ...
decor_back[(113, 9)] = "decor_fence"
decor_back[(114, 9)] = "decor_fence"
decor_front[(117, 9)] = "decor_tuft"
slope(122, 5, 7, 4, False)                # ... and the long gentle way down
column(129, 135, 5)
decor_front[(131, 5)] = "decor_mushroom"
column(136, 138, 0)                       # a wider gap, three tiles
column(139, 146, 5)
rock(145, 146, 5, 7)                      # a step of rock up to ...
column(147, 148, 7)
column(149, 158, 0)                       # ... a pit bridged only by planks
plank(151, 152, 8)
plank(155, 156, 9)
column(159, W - 1, 7)                     # the home stretch
decor_back[(162, 7)] = "decor_bush"
decor_front[(165, 7)] = "decor_flowers"
decor_front[(170, 7)] = "decor_tuft"
decor_back[(174, 7)] = "decor_fence"
decor_back[(175, 7)] = "decor_fence"
rock(186, 189, 7, 18)                     # the end wall behind the finish
FINISH_X = 181
# The finish pennant is drawn in the front decoration; the flag object that ends the level belongs on
# this spot (object layer "Actors") once its component exists.
decor_front[(FINISH_X, 7)] = "decor_flag_base"
decor_front[(FINISH_X, 8)] = "decor_flag_pole"
decor_front[(FINISH_X, 9)] = "decor_flag_top"
START_X = 5


# ---------------------------------------------------------------- tiles

def is_solid(x, y):
    if x < 0 or x >= W or y < 0:
        return True                        # no outline along the map's own edges
    if y >= H:
        return False
    return solid[x][y] != EMPTY or (x, y) in slope_art


def ground_gid(x, y):
    if (x, y) in special:
        return ts.TILES[special[(x, y)]] + 1
    mask = 0
    if not is_solid(x, y + 1): mask |= ts.U
    if not is_solid(x + 1, y): mask |= ts.R
    if not is_solid(x, y - 1): mask |= ts.D
    if not is_solid(x - 1, y): mask |= ts.L
    kind = "rock" if solid[x][y] == ROCK else "ground"
    if kind == "ground" and mask in (0, 1):
        variants = 4 if mask == 0 else 3
        variant = (x * 7 + y * 13 + (x * y) % 5) % variants
        if variant:
            return ts.TILES[f"ground_{mask}_{variant - 1}"] + 1
    return ts.TILES[f"{kind}_{mask}"] + 1


def plank_gid(x, y):
    left = (x - 1, y) in planks
    right = (x + 1, y) in planks
    kind = "mid" if left and right else "left" if right else "right" if left else "single"
    return ts.TILES[f"plank_{kind}"] + 1


def grid(fill):
    data = []
    for row in range(H):                   # Tiled row 0 is the top
        y = H - 1 - row
        for x in range(W):
            data.append(fill(x, y))
    return data


def tile_layer(lid, name, data, props=None, opacity=1):
    layer = {"id": lid, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": W, "height": H,
             "opacity": opacity, "visible": True, "data": data}
    if props:
        layer["properties"] = props
    return layer


def prop(name, value, kind="string"):
    return {"name": name, "type": kind, "value": value}


def px_y(y):
    return (H - y) * T


def image_layer(lid, name, image, offy, parallax, opacity=1):
    return {"id": lid, "name": name, "type": "imagelayer", "image": image, "x": 0, "y": 0,
            "offsetx": 0, "offsety": offy, "opacity": opacity, "visible": True,
            "repeatx": True, "parallaxx": parallax, "parallaxy": 1.0}


def build():
    ground = grid(lambda x, y: ground_gid(x, y) if solid[x][y] != EMPTY else 0)
    slopes = grid(lambda x, y: ts.TILES[slope_art[(x, y)]] + 1 if (x, y) in slope_art else 0)
    plank_data = grid(lambda x, y: plank_gid(x, y) if (x, y) in planks else 0)
    front = grid(lambda x, y: ts.TILES[decor_front[(x, y)]] + 1 if (x, y) in decor_front else 0)
    back = grid(lambda x, y: ts.TILES[decor_back[(x, y)]] + 1 if (x, y) in decor_back else 0)

    oid = [0]

    def obj(**kw):
        oid[0] += 1
        base = {"id": oid[0], "name": "", "type": "", "x": 0, "y": 0, "width": 0, "height": 0,
                "rotation": 0, "visible": True}
        base.update(kw)
        return base

    shapes = []
    for name, pts in polygons:
        ox, oy = pts[0]
        shapes.append(obj(name=name, x=ox * T, y=px_y(oy),
                          polygon=[{"x": (px - ox) * T, "y": -(py - oy) * T} for px, py in pts]))

    bounds = obj(name="Bounds", type="CameraBounds", x=0, y=0, width=W * T, height=(H - BOUNDS_BOTTOM) * T)
    player = obj(name="Player", type="Player", point=True, x=START_X * T + T / 2, y=px_y(6) - 24)
    camera = obj(name="Main Camera", type="MainCamera", point=True, x=START_X * T + T / 2, y=px_y(9),
                 properties=[prop("CameraFollow.Bounds", bounds["id"], "object")])
    managers = [obj(name=n, type=n, point=True, x=16 + 24 * i, y=16) for i, n in
                enumerate(("GameManager", "LevelManager", "SoundManager", "ControllerInput"))]

    layers = [
        image_layer(1, "Sky", "../sprites/background/sky.png", 0, 0.0),
        image_layer(2, "Mountains", "../sprites/background/mountains.png", px_y(6) - 300, 0.15),
        image_layer(3, "Clouds", "../sprites/background/clouds.png", 40, 0.25),
        image_layer(4, "Hills", "../sprites/background/hills.png", px_y(6) - 190, 0.45),
        tile_layer(5, "Back decor", back),
        tile_layer(6, "Ground", ground, [prop("physicsLayer", "Ground")]),
        tile_layer(7, "Slopes", slopes),
        tile_layer(8, "Platforms", plank_data, [prop("physicsLayer", "Platform"), prop("tag", "Through")]),
        tile_layer(9, "Front decor", front),
        {"id": 10, "name": "Slope colliders", "type": "objectgroup", "draworder": "topdown",
         "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": shapes,
         "properties": [prop("physicsLayer", "Ground")]},
        {"id": 11, "name": "Actors", "type": "objectgroup", "draworder": "topdown",
         "opacity": 1, "visible": True, "x": 0, "y": 0,
         "objects": [bounds, player, camera] + managers},
    ]
    return {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "width": W, "height": H,
        "tilewidth": T, "tileheight": T, "compressionlevel": -1,
        "backgroundcolor": "#fde7c0",
        "nextlayerid": 12, "nextobjectid": oid[0] + 1,
        "properties": [prop("SoundManager.musicsGame", "music/level_01.music.json", "string")],
        "tilesets": [{"firstgid": 1, "source": "../tilesets/terrain.tsj"}],
        "layers": layers,
    }


if __name__ == "__main__":
    # Only the seed of the map now: level_01.tmj has been extended in the level editor since (star
    # marks, touch controls, pick-ups, the managers), and writing the seed over it would drop them.
    if "--overwrite" not in sys.argv[1:]:
        print("level_01.py: a seed only; level_01.tmj is edited by hand since (--overwrite replaces it)")
        sys.exit(0)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    files.write_text(os.path.join(root, "content", "levels", "level_01.tmj"), files.map_text(build(), W, H))
    print("level_01.tmj written")
