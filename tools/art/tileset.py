#!/usr/bin/env python3
"""Draws the terrain tileset as one SVG atlas (content/tilesets/terrain.svg) and writes the
matching Tiled tileset (terrain.tsj). tools/art/bake.sh turns the SVG into the PNG that Tiled and
the game read.

Every tile is built from polygons clipped to its own cell, never from strokes: a stroke centred
on a cell edge would bleed a pixel into the neighbouring tile of the atlas and show as a seam.

Tile ids are given by name in TILES (local ids, 0-based); the level builder imports this module
so the map and the atlas can never disagree about which id is which piece.
"""
import math
import os
import random

import art_files as files

T = 32                      # pixels per tile (and per world unit in the maps)
COLS = 10
# Tiles sit apart in the atlas with their edge pixels repeated into the gap: a camera between two
# pixels samples a tile's neighbourhood, which must be the tile itself, not the next tile.
MARGIN = 1
SPACING = 2
OUTLINE = 2.0               # dark outline width in pixels, the same on every piece of art
GRASS = 9.0                 # depth of the grass band

INK = "#3a2317"
EARTH = "#c47a45"
EARTH_DARK = "#a35f33"
EARTH_LIGHT = "#d99261"
PEBBLE = "#8c5030"
GRASS_C = "#7cb342"
GRASS_DARK = "#5a8f34"
GRASS_LIGHT = "#a9d46a"
ROCK = "#a39282"
ROCK_DARK = "#85766a"
ROCK_LIGHT = "#c4b5a3"
WOOD = "#d69a54"
WOOD_DARK = "#a8682f"
WOOD_LIGHT = "#ecbb78"

U, R, D, L = 1, 2, 4, 8     # mask bits: that side borders empty space

# ---------------------------------------------------------------- geometry helpers


def clip(poly, inside, intersect):
    """Sutherland-Hodgman against one convex boundary."""
    out = []
    n = len(poly)
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        ia, ib = inside(a), inside(b)
        if ia:
            out.append(a)
            if not ib:
                out.append(intersect(a, b))
        elif ib:
            out.append(intersect(a, b))
    return out


def clip_halfplane(poly, f):
    """Keeps the part where f(p) >= 0; f must be affine."""
    def inter(a, b):
        fa, fb = f(a), f(b)
        t = fa / (fa - fb)
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    return clip(poly, lambda p: f(p) >= -1e-9, inter) if poly else []


def clip_rect(poly, x0, y0, x1, y1):
    poly = clip_halfplane(poly, lambda p: p[0] - x0)
    poly = clip_halfplane(poly, lambda p: x1 - p[0])
    poly = clip_halfplane(poly, lambda p: p[1] - y0)
    poly = clip_halfplane(poly, lambda p: y1 - p[1])
    return poly


def path(poly, fill):
    if len(poly) < 3:
        return ""
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in poly)
    return f'<polygon points="{pts}" fill="{fill}"/>'


def rect(x, y, w, h, fill, rx=0):
    r = f' rx="{rx}"' if rx else ""
    return f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" fill="{fill}"{r}/>'


def ellipse(cx, cy, rx, ry, fill):
    return f'<ellipse cx="{cx:.2f}" cy="{cy:.2f}" rx="{rx:.2f}" ry="{ry:.2f}" fill="{fill}"/>'


def rounded_cell(ox, oy, mask, radius=6.0, inset=0.0):
    """The cell as a polygon, its corners rounded where both sides meet open air."""
    x0, y0, x1, y1 = ox + inset, oy + inset, ox + T - inset, oy + T - inset
    # Only the open sides are pulled in by the inset: closed sides run to the cell edge.
    if not mask & L: x0 = ox
    if not mask & R: x1 = ox + T
    if not mask & U: y0 = oy
    if not mask & D: y1 = oy + T
    corners = [  # (corner point, round?, start angle) clockwise from top-left
        ((x0, y0), mask & U and mask & L, 180),
        ((x1, y0), mask & U and mask & R, 270),
        ((x1, y1), mask & D and mask & R, 0),
        ((x0, y1), mask & D and mask & L, 90),
    ]
    pts = []
    r = max(radius - inset, 0.5)
    for (cx, cy), rounded, a0 in corners:
        if not rounded:
            pts.append((cx, cy))
            continue
        # centre of the arc sits r inside the corner
        sx = 1 if a0 in (180, 90) else -1
        sy = 1 if a0 in (180, 270) else -1
        ccx, ccy = cx + sx * r, cy + sy * r
        for k in range(7):
            a = math.radians(a0 + 90 * k / 6)
            pts.append((ccx + r * math.cos(a), ccy + r * math.sin(a)))
    return pts


def wave(x):
    """Lower edge of the grass band: period 16 px and zero at every cell edge, so it tiles."""
    return 2.2 * math.sin(x / 16.0 * 2 * math.pi)


# ---------------------------------------------------------------- tiles


def pebbles(ox, oy, seed, keep=lambda x, y, r: True, dark=PEBBLE, light=EARTH_LIGHT, count=3):
    rnd = random.Random(seed)
    out = []
    for _ in range(count):
        r = rnd.uniform(1.6, 2.8)
        x = rnd.uniform(5 + r, T - 5 - r)
        y = rnd.uniform(5 + r, T - 5 - r)
        if keep(x, y, r):
            out.append(ellipse(ox + x, oy + y, r * 1.3, r, dark))
            out.append(ellipse(ox + x - r * 0.4, oy + y - r * 0.4, r * 0.45, r * 0.35, light))
    # a short streak of darker earth gives the inside some depth without a visible repeat
    sx, sy = rnd.uniform(6, 16), rnd.uniform(8, 24)
    if keep(sx + 5, sy, 2):
        out.append(rect(ox + sx, oy + sy, 10, 2.2, EARTH_DARK, 1.1))
    return out


def ground_tile(ox, oy, mask, seed, count=3):
    parts = []
    shape = rounded_cell(ox, oy, mask)
    parts.append(path(shape, INK))
    inner = rounded_cell(ox, oy, mask, inset=OUTLINE)
    parts.append(path(inner, EARTH))
    if mask & U:
        parts += pebbles(ox, oy, seed, keep=lambda x, y, r: y - r > GRASS + 3)
        # grass: the top of the cell cut along the wavy line, over a darker lip, under a lit strip
        lip = cut_below_wave(top_part(inner, oy + GRASS + 4.5), ox, oy, GRASS + 2.2)
        parts.append(path(lip, GRASS_DARK))
        grass = cut_below_wave(top_part(inner, oy + GRASS + 3), ox, oy)
        parts.append(path(grass, GRASS_C))
        hi = top_part(rounded_cell(ox, oy, mask, inset=OUTLINE + 1.2), oy + OUTLINE + 3.4)
        parts.append(path(hi, GRASS_LIGHT))
    else:
        parts += pebbles(ox, oy, seed, count=count)
    if mask & D:
        shade = clip_halfplane(inner, lambda p: p[1] - (oy + T - OUTLINE - 4))
        parts.append(path(shade, EARTH_DARK))
    return parts


def top_part(poly, ymax):
    return clip_halfplane(poly, lambda p: ymax - p[1])


def cut_below_wave(poly, ox, oy, depth=GRASS):
    """Cuts a polygon along the wavy grass edge, piecewise over 2 px columns."""
    out_pieces = []
    # the wave is not affine, so clip column by column (each column is convex and thin)
    step = 2
    for i in range(0, T, step):
        xa, xb = ox + i, ox + i + step
        col = clip_halfplane(poly, lambda p, xa=xa: p[0] - xa)
        col = clip_halfplane(col, lambda p, xb=xb: xb - p[0])
        ya, yb = oy + depth + wave(i), oy + depth + wave(i + step)
        col = clip_halfplane(col, lambda p, xa=xa, ya=ya, yb=yb: (ya + (yb - ya) * (p[0] - xa) / step) - p[1])
        out_pieces.append(col)
    return merge_columns(out_pieces)


def merge_columns(cols):
    """Joins thin convex columns that share edges into one outline (top chain + bottom chain)."""
    cols = [c for c in cols if len(c) >= 3]
    if not cols:
        return []
    top, bottom = [], []
    for c in cols:
        xs = sorted(set(round(p[0], 3) for p in c))
        xa, xb = xs[0], xs[-1]
        for x in (xa, xb):
            ys = [p[1] for p in c if abs(p[0] - x) < 1e-3]
            top.append((x, min(ys)))
            bottom.append((x, max(ys)))
    return top + bottom[::-1]


def rock_tile(ox, oy, mask, seed):
    parts = []
    parts.append(path(rounded_cell(ox, oy, mask, radius=4), INK))
    inner = rounded_cell(ox, oy, mask, radius=4, inset=OUTLINE)
    parts.append(path(inner, ROCK))
    # mortar joints on a 16 px grid, staggered by 8 px per row: the period divides the tile, so
    # walls of any size line up
    for row in range(2):
        y = oy + row * 16
        joints = (4, 20) if row == 0 else (12, 28)
        line = clip_rect([(ox, y + 15), (ox + T, y + 15), (ox + T, y + 16.6), (ox, y + 16.6)],
                         ox, oy, ox + T, oy + T)
        parts.append(path(clip_inside(line, inner), ROCK_DARK))
        for jx in joints:
            j = [(ox + jx, y), (ox + jx + 1.6, y), (ox + jx + 1.6, y + 16), (ox + jx, y + 16)]
            parts.append(path(clip_inside(j, inner), ROCK_DARK))
        # a lit upper-left face on each block
        for bx in ((ox - 12 + 16 * k) for k in range(3)):
            bx += joints[0] + 1.6 - 4 + 4
            face = [(bx + 2, y + 2), (bx + 12, y + 2), (bx + 12, y + 4), (bx + 2, y + 4)]
            parts.append(path(clip_inside(face, inner), ROCK_LIGHT))
    if mask & U:
        cap = top_part(inner, oy + OUTLINE + 4)
        parts.append(path(cap, ROCK_LIGHT))
    rnd = random.Random(seed)
    cx, cy = rnd.uniform(8, 24), rnd.uniform(8, 24)
    parts.append(path(clip_inside([(ox + cx, oy + cy), (ox + cx + 4, oy + cy + 3), (ox + cx + 3, oy + cy + 3.8)], inner), ROCK_DARK))
    return parts


def clip_inside(poly, convexish):
    """Clips to the bounding box of `convexish` (the rounded cell, close enough to convex)."""
    xs = [p[0] for p in convexish]
    ys = [p[1] for p in convexish]
    return clip_rect(poly, min(xs), min(ys), max(xs), max(ys))


def slope_cells(width, height, rising):
    """The cells of one slope piece `width` x `height` tiles (y up, row -1 is the ground row under
    it). Yields (col, row, kind) with kind 'cross' (the line passes: decoration over the polygon
    collider) or 'solid' (fully under the line but touched by the grass band)."""
    def line(x):
        return x * height / width if rising else height - x * height / width
    g = GRASS / T
    for c in range(width):
        lo = min(line(c), line(c + 1))
        hi = max(line(c), line(c + 1))
        for r in range(-1, height):
            if r >= hi:
                continue                      # above the line
            if r + 1 <= lo:
                if r + 1 <= lo - g:
                    continue                  # plain earth
                yield c, r, "solid"
            else:
                yield c, r, "cross"


def slope_tile(ox, oy, c, r, width, height, rising, seed):
    def line(x):
        return x * height / width if rising else height - x * height / width
    slope = height / width * (1 if rising else -1)
    # tile units (x right, y up) of the piece -> pixels of this atlas cell
    def px(p):
        return (ox + (p[0] - c) * T, oy + (1 - (p[1] - r)) * T)
    cell = [(c, r), (c + 1, r), (c + 1, r + 1), (c, r + 1)]
    below = lambda off: (lambda p: line(p[0]) - off - p[1])
    above = lambda off: (lambda p: p[1] - (line(p[0]) - off))
    # outline thickness measured across the line, not vertically
    k = math.sqrt(1 + slope * slope)
    ow, gw = OUTLINE / T * k, GRASS / T * k * 0.85
    parts = []
    earth = clip_halfplane(cell, below(0))
    parts.append(path([px(p) for p in earth], EARTH))
    def keep(x, y, rad):
        wx, wy = c + x / T, r + 1 - y / T
        return wy + rad / T < line(wx) - gw - 0.12 and line(wx) - gw - 0.12 > wy
    parts += pebbles(ox, oy, seed, keep=keep)
    grass = clip_halfplane(earth, above(gw))
    parts.append(path([px(p) for p in grass], GRASS_C))
    lip = clip_halfplane(clip_halfplane(earth, above(gw)), below(gw - 2.2 / T * k))
    parts.append(path([px(p) for p in lip], GRASS_DARK))
    hi = clip_halfplane(clip_halfplane(earth, above(ow + 3.4 / T * k)), below(ow + 1.2 / T * k))
    parts.append(path([px(p) for p in hi], GRASS_LIGHT))
    ink = clip_halfplane(earth, above(ow))
    parts.append(path([px(p) for p in ink], INK))
    return parts


def plank_tile(ox, oy, kind):
    """One-way plank: the walkable top is the tile's top edge; the rest is open below."""
    parts = []
    h = 12
    x0 = ox + (3 if kind in ("left", "single") else 0)
    x1 = ox + T - (3 if kind in ("right", "single") else 0)
    rx = 3
    parts.append(rect(x0, oy, x1 - x0, h, INK, rx if kind != "mid" else 0))
    if kind == "left":
        parts.append(rect(x0 + 4, oy, x1 - x0 - 4, h, INK))
    if kind == "right":
        parts.append(rect(x0, oy, x1 - x0 - 4, h, INK))
    ix0 = x0 + (OUTLINE if kind in ("left", "single") else 0)
    ix1 = x1 - (OUTLINE if kind in ("right", "single") else 0)
    parts.append(rect(ix0, oy + OUTLINE, ix1 - ix0, h - 2 * OUTLINE, WOOD))
    parts.append(rect(ix0, oy + OUTLINE, ix1 - ix0, 2.5, WOOD_LIGHT))
    parts.append(rect(ix0, oy + h - OUTLINE - 2.5, ix1 - ix0, 2.5, WOOD_DARK))
    # board joints every tile and nails beside them
    if kind in ("mid", "right"):
        parts.append(rect(ox, oy + OUTLINE, 1.6, h - 2 * OUTLINE, INK))
    for nx in ((8, 24) if kind == "mid" else (10,) if kind == "left" else (22,) if kind == "right" else (16,)):
        parts.append(ellipse(ox + nx, oy + 6, 1.3, 1.3, INK))
    # brackets under the board ends hold it to nothing in particular; they read as a shelf
    if kind in ("left", "single"):
        parts.append(path([(x0 + 4, oy + h), (x0 + 10, oy + h), (x0 + 7, oy + h + 7)], INK))
        parts.append(path([(x0 + 5.8, oy + h), (x0 + 8.2, oy + h), (x0 + 7, oy + h + 3.6)], WOOD_DARK))
    if kind in ("right", "single"):
        parts.append(path([(x1 - 10, oy + h), (x1 - 4, oy + h), (x1 - 7, oy + h + 7)], INK))
        parts.append(path([(x1 - 8.2, oy + h), (x1 - 5.8, oy + h), (x1 - 7, oy + h + 3.6)], WOOD_DARK))
    return parts


def decor_tile(ox, oy, kind):
    """Small decorations standing on the ground below them (their bottom edge is the grass top)."""
    b = oy + T  # ground line
    p = []
    if kind == "tuft":
        for dx, hgt, lean in ((10, 12, -3), (15, 16, 0), (20, 11, 3), (24, 8, 4)):
            p.append(path([(ox + dx - 2.8, b), (ox + dx + 2.8, b), (ox + dx + lean, b - hgt - 1.5)], INK))
            p.append(path([(ox + dx - 1.2, b), (ox + dx + 1.2, b), (ox + dx + lean * 0.9, b - hgt + 1)], GRASS_C))
    elif kind == "flowers":
        for dx, hgt, col in ((9, 13, "#f2c14e"), (18, 17, "#e8684a"), (25, 10, "#fff1d6")):
            p.append(rect(ox + dx - 1.5, b - hgt, 3, hgt, INK))
            p.append(rect(ox + dx - 0.5, b - hgt, 1, hgt, GRASS_DARK))
            p.append(ellipse(ox + dx, b - hgt, 4.6, 4.6, INK))
            p.append(ellipse(ox + dx, b - hgt, 3.2, 3.2, col))
            p.append(ellipse(ox + dx, b - hgt, 1.2, 1.2, "#8c5030"))
    elif kind == "stone":
        p.append(ellipse(ox + 16, b - 7, 10, 7, INK))
        p.append(ellipse(ox + 16, b - 7, 8, 5.2, ROCK))
        p.append(ellipse(ox + 13, b - 9.5, 3.5, 1.6, ROCK_LIGHT))
        p.append(rect(ox + 4, b - 1.5, 24, 1.5, INK))
    elif kind == "mushroom":
        p.append(rect(ox + 12.5, b - 12, 7, 12, INK, 2))
        p.append(rect(ox + 14, b - 11, 4, 11, "#fff1d6", 1.5))
        p.append(ellipse(ox + 16, b - 13, 10, 6.5, INK))
        p.append(ellipse(ox + 16, b - 13.5, 8.2, 4.8, "#e8684a"))
        p.append(ellipse(ox + 12.5, b - 15, 1.8, 1.3, "#fff1d6"))
        p.append(ellipse(ox + 19, b - 14, 1.4, 1.1, "#fff1d6"))
    elif kind == "bush":
        blobs = ((10, b - 9.5, 7.5), (22, b - 10, 8), (16, b - 14, 9))
        for cx, cy, r in blobs:
            p.append(ellipse(ox + cx, cy, r + OUTLINE, r + OUTLINE, INK))
        for cx, cy, r in blobs:
            p.append(ellipse(ox + cx, cy, r, r, GRASS_DARK))
        p.append(ellipse(ox + 14, b - 15, 4.5, 3.5, GRASS_C))
        p.append(ellipse(ox + 13, b - 16, 1.8, 1.3, GRASS_LIGHT))
        p.append(rect(ox + 1.5, b - 2, 29, 2, INK))
    elif kind == "fence":
        for dx in (6, 24):
            p.append(path([(ox + dx - 3, b), (ox + dx + 3, b), (ox + dx + 3, b - 17), (ox + dx, b - 21), (ox + dx - 3, b - 17)], INK))
            p.append(path([(ox + dx - 1.3, b), (ox + dx + 1.3, b), (ox + dx + 1.3, b - 16.5), (ox + dx, b - 18.5), (ox + dx - 1.3, b - 16.5)], WOOD))
        p.append(rect(ox, b - 15, T, 5, INK))
        p.append(rect(ox, b - 13.6, T, 2.2, WOOD_DARK))
    elif kind == "arrow":
        # a signpost pointing right: "this way"
        p.append(rect(ox + 13, b - 20, 6, 20, INK))
        p.append(rect(ox + 14.5, b - 19, 3, 19, WOOD_DARK))
        p.append(path([(ox + 3, b - 27), (ox + 23, b - 27), (ox + 30, b - 21), (ox + 23, b - 15), (ox + 3, b - 15)], INK))
        p.append(path([(ox + 5, b - 25), (ox + 22.2, b - 25), (ox + 27.2, b - 21), (ox + 22.2, b - 17), (ox + 5, b - 17)], WOOD))
        p.append(rect(ox + 7, b - 22, 12, 2, WOOD_DARK))
    elif kind == "flag_top":
        # the finish pennant, flying to the right of the pole
        p.append(rect(ox + 5, oy + 6, 6, T - 6, INK))
        p.append(rect(ox + 6.5, oy + 7, 3, T - 7, WOOD_LIGHT))
        p.append(ellipse(ox + 8, oy + 6, 5, 5, INK))
        p.append(ellipse(ox + 8, oy + 6, 3.2, 3.2, "#f2c14e"))
        p.append(path([(ox + 10, oy + 9), (ox + 31, oy + 15), (ox + 10, oy + 27)], INK))
        p.append(path([(ox + 11.5, oy + 11.5), (ox + 27, oy + 15.5), (ox + 11.5, oy + 24.5)], "#d9463b"))
        p.append(path([(ox + 11.5, oy + 18.5), (ox + 27, oy + 15.5), (ox + 11.5, oy + 24.5)], "#a8322b"))
        p.append(ellipse(ox + 16, oy + 16, 2.6, 2.6, "#f2c14e"))
    elif kind == "flag_pole":
        p.append(rect(ox + 5, oy, 6, T, INK))
        p.append(rect(ox + 6.5, oy, 3, T, WOOD_LIGHT))
    elif kind == "flag_base":
        p.append(rect(ox + 5, oy, 6, T - 8, INK))
        p.append(rect(ox + 6.5, oy, 3, T - 8, WOOD_LIGHT))
        p.append(rect(ox + 1, oy + T - 10, 14, 10, INK, 3))
        p.append(rect(ox + 3, oy + T - 8, 10, 6.5, ROCK, 2))
        p.append(rect(ox + 4, oy + T - 7.5, 6, 2, ROCK_LIGHT, 1))
    return p


# ---------------------------------------------------------------- atlas

def build():
    tiles = {}      # name -> local id
    cells = []      # (name, parts)

    def add(name, parts):
        ox, oy = origin(len(cells))
        cx, cy = ox + T / 2, oy + T / 2
        k = (T + SPACING) / T
        # the same tile, a pixel larger all round, underneath: that is the edge repeated into the gap
        grown = (f'<g transform="translate({cx},{cy}) scale({k:.5f}) translate({-cx},{-cy})">'
                 + "".join(parts) + "</g>")
        tiles[name] = len(cells)
        cells.append((name, [grown] + parts))

    def origin(i):
        return MARGIN + (i % COLS) * (T + SPACING), MARGIN + (i // COLS) * (T + SPACING)

    def next_origin():
        return origin(len(cells))

    for mask in range(16):
        ox, oy = next_origin()
        add(f"ground_{mask}", ground_tile(ox, oy, mask, 100 + mask))
    # plain inner earth comes in a few variants so big areas of it show no repeat
    for k, count in enumerate((1, 2, 0)):
        ox, oy = next_origin()
        add(f"ground_0_{k}", ground_tile(ox, oy, 0, 150 + k, count))
    for k in range(2):
        ox, oy = next_origin()
        add(f"ground_1_{k}", ground_tile(ox, oy, 1, 160 + k))
    for mask in range(16):
        ox, oy = next_origin()
        add(f"rock_{mask}", rock_tile(ox, oy, mask, 200 + mask))
    for kind in ("left", "mid", "right", "single"):
        ox, oy = next_origin()
        add(f"plank_{kind}", plank_tile(ox, oy, kind))
    for kind in ("tuft", "flowers", "stone", "mushroom", "bush", "fence", "arrow", "flag_top", "flag_pole", "flag_base"):
        ox, oy = next_origin()
        add(f"decor_{kind}", decor_tile(ox, oy, kind))
    for (w, h, label) in ((1, 1, "s45"), (7, 4, "s30")):
        for rising in (True, False):
            for c, r, kind in slope_cells(w, h, rising):
                ox, oy = next_origin()
                name = f"{label}_{'up' if rising else 'down'}_{c}_{r}"
                add(name, slope_tile(ox, oy, c, r, w, h, rising, 300 + len(cells)))
                SLOPE_KIND[name] = kind
    rows = (len(cells) + COLS - 1) // COLS
    return tiles, cells, rows


SLOPE_KIND = {}
TILES, _CELLS, ROWS = build()


def write(out_dir):
    w = 2 * MARGIN + COLS * T + (COLS - 1) * SPACING
    h = 2 * MARGIN + ROWS * T + (ROWS - 1) * SPACING
    body = "\n".join("".join(parts) for _, parts in _CELLS)
    # The atlas comment sits flush left, unlike the sprites' indented one.
    files.write_text(os.path.join(out_dir, "terrain.svg"),
                     files.svg(w, h, f"<!-- terrain atlas, {T} px tiles, {COLS} columns; drawn by tools/art/tileset.py -->\n"
                               f"{body}\n"))
    tileset = {
        "type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": "terrain",
        "tilewidth": T, "tileheight": T, "tilecount": len(_CELLS), "columns": COLS,
        "margin": MARGIN, "spacing": SPACING, "image": "terrain.png", "imagewidth": w, "imageheight": h,
    }
    files.write_json(os.path.join(out_dir, "terrain.tsj"), tileset, indent=1)


if __name__ == "__main__":
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    write(os.path.join(root, "content", "tilesets"))
    print(f"{len(_CELLS)} tiles, {ROWS} rows")
