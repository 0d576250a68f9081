#!/usr/bin/env python3
"""The bookkeeping shared by the hand-laid level scripts (level_02.py, level_03.py): a grid of
solid cells with their edge and corner tiles, slope pieces with their collider polygons, one-way
planks, decoration, placed actors, and the Tiled 1.8 JSON writer (one row of tiles per line, so
edits made later in the editor diff readably).

Coordinates are tiles with y counted up from the bottom of the map, like level_01.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_files as files  # noqa: E402
import tileset as ts  # noqa: E402

T = ts.T
EMPTY, EARTH, ROCK, SURFACE = 0, 1, 2, 3   # SURFACE: a cell covered by a placed surface object


def prop(name, value, kind="string"):
    return {"name": name, "type": kind, "value": value}


class Level:
    def __init__(self, w, h):
        self.W, self.H = w, h
        self.solid = [[EMPTY] * h for _ in range(w)]
        self.special = {}
        self.slope_art = {}
        self.planks = set()
        self.decor_front = {}
        self.decor_back = {}
        self.polygons = []
        self.actors = []       # dicts without ids; ids are given in build()
        self.surfaces = []     # (template, x0, top): a 4 x 1 block whose walkable top is `top`

    # ------------------------------------------------------------ terrain
    def column(self, x0, x1, top, kind=EARTH):
        """Solid from the bottom of the map up to `top` (exclusive) for columns x0..x1 inclusive."""
        for x in range(x0, x1 + 1):
            for y in range(self.H):
                self.solid[x][y] = kind if y < top else EMPTY

    def block(self, x0, x1, y0, y1, kind=EARTH):
        """A floating or standing block: rows y0..y1-1 of columns x0..x1."""
        for x in range(x0, x1 + 1):
            for y in range(y0, y1):
                self.solid[x][y] = kind

    def rock(self, x0, x1, y0, y1):
        self.block(x0, x1, y0, y1, ROCK)

    def clear(self, x0, x1):
        for x in range(x0, x1 + 1):
            for y in range(self.H):
                self.solid[x][y] = EMPTY

    def slope(self, x0, base, width, height, rising):
        """A slope piece on ground of height `base`, its low end at `base` (7x4 or 1x1 pieces)."""
        label = "s45" if width == height else "s30"
        direction = "up" if rising else "down"
        for c in range(width):
            self.column(x0 + c, x0 + c, base)
        for c, r, kind in ts.slope_cells(width, height, rising):
            name = f"{label}_{direction}_{c}_{r}"
            x, y = x0 + c, base + r
            if kind == "solid":
                self.solid[x][y] = EARTH
                self.special[(x, y)] = name
            else:
                self.slope_art[(x, y)] = name
        for c in range(width):
            lo = c * height / width if rising else height - (c + 1) * height / width
            for r in range(0, height):
                if r + 1 <= lo and (x0 + c, base + r) not in self.special:
                    self.solid[x0 + c][base + r] = EARTH

    def slope30(self, x0, base, rising):
        self.slope(x0, base, 7, 4, rising)
        pts = ([(x0, base), (x0 + 7, base), (x0 + 7, base + 4)] if rising
               else [(x0, base), (x0 + 7, base), (x0, base + 4)])
        self.polygons.append((f"slope s30 {'up' if rising else 'down'} at {x0}", pts))

    def steps45(self, x0, base, n, rising):
        for k in range(n):
            self.slope(x0 + k, base + k if rising else base + n - 1 - k, 1, 1, rising)
        pts = ([(x0, base), (x0 + n, base), (x0 + n, base + n)] if rising
               else [(x0, base), (x0 + n, base), (x0, base + n)])
        self.polygons.append((f"slope s45 {'up' if rising else 'down'} at {x0}", pts))

    def plank(self, x0, x1, top):
        for x in range(x0, x1 + 1):
            self.planks.add((x, top - 1))

    def surface(self, template, x0, top):
        """A 4-tile surface object (ice, mud) lying in the top row of the ground at x0..x0+3."""
        for x in range(x0, x0 + 4):
            self.solid[x][top - 1] = SURFACE
        self.surfaces.append((template, x0, top))

    # ------------------------------------------------------------ actors
    def actor(self, name, template, x, y, props=None, point=True, width=0, height=0):
        """x, y in tiles (y up): the point, or the bottom-left corner of a rectangle."""
        self.actors.append({"name": name, "type": template, "tx": x, "ty": y, "point": point,
                            "w": width, "h": height, "properties": props or []})
        return len(self.actors) - 1

    def coins(self, name, points):
        """A trail of coins, one at each (x, y) tile position (the coin's centre)."""
        for i, (x, y) in enumerate(points):
            self.actor(f"{name} {i + 1}", "Coin", x, y)

    # ------------------------------------------------------------ tiles
    def is_solid(self, x, y):
        if x < 0 or x >= self.W or y < 0:
            return True
        if y >= self.H:
            return False
        return self.solid[x][y] != EMPTY or (x, y) in self.slope_art

    def ground_gid(self, x, y):
        if (x, y) in self.special:
            return ts.TILES[self.special[(x, y)]] + 1
        mask = 0
        if not self.is_solid(x, y + 1): mask |= ts.U
        if not self.is_solid(x + 1, y): mask |= ts.R
        if not self.is_solid(x, y - 1): mask |= ts.D
        if not self.is_solid(x - 1, y): mask |= ts.L
        kind = "rock" if self.solid[x][y] == ROCK else "ground"
        if kind == "ground" and mask in (0, 1):
            variants = 4 if mask == 0 else 3
            variant = (x * 7 + y * 13 + (x * y) % 5) % variants
            if variant:
                return ts.TILES[f"ground_{mask}_{variant - 1}"] + 1
        return ts.TILES[f"{kind}_{mask}"] + 1

    def plank_gid(self, x, y):
        left = (x - 1, y) in self.planks
        right = (x + 1, y) in self.planks
        kind = "mid" if left and right else "left" if right else "right" if left else "single"
        return ts.TILES[f"plank_{kind}"] + 1

    def grid(self, fill):
        data = []
        for row in range(self.H):
            y = self.H - 1 - row
            for x in range(self.W):
                data.append(fill(x, y))
        return data

    def px_y(self, y):
        return (self.H - y) * T

    # ------------------------------------------------------------ map
    def build(self, music, ground_y, bounds_bottom, extra_props=(), backgrounds=None):
        """`backgrounds`: layer name -> (offsety px, parallaxy) for maps taller than a screen or two;
        by default the picture layers sit as in Level 1, fixed to the world vertically."""
        W, H = self.W, self.H
        solid = self.solid
        ground = self.grid(lambda x, y: self.ground_gid(x, y) if solid[x][y] in (EARTH, ROCK) else 0)
        slopes = self.grid(lambda x, y: ts.TILES[self.slope_art[(x, y)]] + 1 if (x, y) in self.slope_art else 0)
        plank_data = self.grid(lambda x, y: self.plank_gid(x, y) if (x, y) in self.planks else 0)
        front = self.grid(lambda x, y: ts.TILES[self.decor_front[(x, y)]] + 1 if (x, y) in self.decor_front else 0)
        back = self.grid(lambda x, y: ts.TILES[self.decor_back[(x, y)]] + 1 if (x, y) in self.decor_back else 0)

        oid = [0]

        def obj(**kw):
            oid[0] += 1
            base = {"id": oid[0], "name": "", "type": "", "x": 0, "y": 0, "width": 0, "height": 0,
                    "rotation": 0, "visible": True}
            base.update(kw)
            return base

        shapes = []
        for name, pts in self.polygons:
            ox, oy = pts[0]
            shapes.append(obj(name=name, x=ox * T, y=self.px_y(oy),
                              polygon=[{"x": (px - ox) * T, "y": -(py - oy) * T} for px, py in pts]))
        surfaces = []
        for template, x0, top in self.surfaces:
            # a point at the block's centre: the template carries its own 4 x 1 collider and picture
            surfaces.append(obj(name=f"{template} at {x0}", type=template, point=True,
                                x=(x0 + 2) * T, y=self.px_y(top - 0.5)))

        bounds = obj(name="Bounds", type="CameraBounds", x=0, y=0, width=W * T, height=(H - bounds_bottom) * T)
        placed = []
        for a in self.actors:
            props = [dict(p) for p in a["properties"]]
            for p in props:
                if p["value"] == "@bounds":
                    p["value"] = bounds["id"]
            if a["point"]:
                o = obj(name=a["name"], type=a["type"], point=True, x=a["tx"] * T, y=self.px_y(a["ty"]))
            else:
                o = obj(name=a["name"], type=a["type"], x=a["tx"] * T, y=self.px_y(a["ty"] + a["h"]),
                        width=a["w"] * T, height=a["h"] * T)
            if props:
                o["properties"] = props
            placed.append(o)

        def tile_layer(lid, name, data, props=None):
            layer = {"id": lid, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": W, "height": H,
                     "opacity": 1, "visible": True, "data": data}
            if props:
                layer["properties"] = props
            return layer

        def image_layer(lid, name, image, offy, parallax):
            py = 1.0
            if backgrounds and name in backgrounds:
                offy, py = backgrounds[name]
            return {"id": lid, "name": name, "type": "imagelayer", "image": image, "x": 0, "y": 0,
                    "offsetx": 0, "offsety": offy, "opacity": 1, "visible": True,
                    "repeatx": True, "parallaxx": parallax, "parallaxy": py}

        gy = self.px_y(ground_y)
        layers = [
            image_layer(1, "Sky", "../sprites/background/sky.png", 0, 0.0),
            image_layer(2, "Mountains", "../sprites/background/mountains.png", gy - 300, 0.15),
            image_layer(3, "Clouds", "../sprites/background/clouds.png", 40, 0.25),
            image_layer(4, "Hills", "../sprites/background/hills.png", gy - 190, 0.45),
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
             "objects": surfaces + [bounds] + placed},
        ]
        return {
            "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
            "renderorder": "right-down", "infinite": False, "width": W, "height": H,
            "tilewidth": T, "tileheight": T, "compressionlevel": -1,
            "backgroundcolor": "#fde7c0",
            "nextlayerid": 12, "nextobjectid": oid[0] + 1,
            "properties": [prop("SoundManager.musicsGame", music, "string")] + list(extra_props),
            "tilesets": [{"firstgid": 1, "source": "../tilesets/terrain.tsj"}],
            "layers": layers,
        }

    def write(self, m, filename):
        root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        files.write_text(os.path.join(root, "content", "levels", filename), files.map_text(m, self.W, self.H))
        print(filename, "written")


def standard_actors(lv, start_x, start_top, managers_extra=None):
    """The actor set every level carries: hero, camera with its bounds, managers, input, touch, menu."""
    lv.actor("Player", "Player", start_x + 0.5, start_top + 0.75)
    lv.actor("Main Camera", "MainCamera", start_x + 0.5, start_top + 3,
             [prop("CameraFollow.Bounds", "@bounds", "object")])
    extra = managers_extra or {}
    for i, n in enumerate(("GameManager", "LevelManager", "SoundManager", "ControllerInput", "TouchControls",
                           "MenuManager", "TimerBeforeAds")):
        lv.actor(n, n, 0.5 + 0.75 * i, lv.H - 0.5, extra.get(n))


def level_frame(lv, start_x, start_top, stars, checkpoints, finish, manager_props=(), hero_props=None):
    """What every hand-laid level places around its course: the standard actors, the level
    manager's two star scores (after `manager_props`, such as a timer), the checkpoints in order
    ("CheckPoint 1", ...) and the "Finish" flag at `finish` (x, top). `hero_props` replaces the
    properties of the first actor, the hero."""
    props = list(manager_props) + [prop("LevelManager.point2Stars", stars[0], "int"),
                                   prop("LevelManager.point3Stars", stars[1], "int")]
    standard_actors(lv, start_x, start_top, {"LevelManager": props})
    if hero_props is not None:
        lv.actors[0]["properties"] = hero_props
    for i, (x, y) in enumerate(checkpoints, 1):
        lv.actor(f"CheckPoint {i}", "CheckPoint", x, y)
    lv.actor("Finish", "GameFinishFlag", finish[0], finish[1])


# The picture layers of the climbing levels (2, 4, 5) move vertically less than the world
# (parallax y below 1): the sky stays with the view, the mountains sink slowly and the hills fast
# as the hero climbs. Offsets put them where Level 1 has them while the camera is on the start.
CLIMB_BACKGROUNDS = {
    "Sky": (-272, 0.0),
    "Mountains": (179, 0.3),
    "Clouds": (35, 0.2),
    "Hills": (659, 0.6),
}


def link_objects(m):
    """Object properties written "@Name" point at the placed object of that name."""
    objects = [o for layer in m["layers"] if layer.get("type") == "objectgroup" for o in layer["objects"]]
    ids = {o["name"]: o["id"] for o in objects}
    for o in objects:
        for p in o.get("properties", []):
            if isinstance(p["value"], str) and p["value"].startswith("@") and p["value"][1:] in ids:
                p["value"] = ids[p["value"][1:]]
    return m


# The second dimension (Levels 12-17): the town's backdrop seen under a violet dusk, the far
# layers darker than the near ones so the depth still reads.
SECOND_DIMENSION_TINTS = {"Sky": "#8a6fd1", "Mountains": "#5b4a8f", "Clouds": "#c9a8ff", "Hills": "#7a62b8"}


def second_dimension(m):
    m["backgroundcolor"] = "#3b2d5e"
    for layer in m["layers"]:
        if layer["type"] == "imagelayer" and layer["name"] in SECOND_DIMENSION_TINTS:
            layer["tintcolor"] = SECOND_DIMENSION_TINTS[layer["name"]]
    return m


def fire_pit(lv, x0, x1, name, floor=3):
    """A pit of columns x0..x1 with a burning grate on its floor under each column, and a kill line
    just over the floor: a fall into it costs a life, never a long walk back out."""
    lv.clear(x0, x1)
    lv.column(x0, x1, floor)
    for i, x in enumerate(range(x0, x1 + 1)):
        lv.actor(f"{name} fire {i + 1}", "FireZone", x + 0.5, floor)
    lv.actor(f"{name} embers", "KillZone", (x0 + x1 + 1) / 2, floor + 0.5)
