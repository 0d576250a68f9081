#!/usr/bin/env python3
"""Writes Level 10's indoor look: the warehouse's back wall, the far racks, the lamps hanging from
the rafters and the near pillars (background strips, baked to PNG by tools/art/bake.sh), and the
tarp-covered crate stack the hero hides behind (the HidingTarp template and its picture).

The strips take the places of the outdoor ones in the map (see level_10.py): wall for the sky,
racks for the mountains, lamps for the clouds, pillars for the hills. Each starts and ends alike
so it repeats sideways; far layers are outlined in a darker tint of their own colour, never in ink.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_files as files  # noqa: E402
from enemies import INK  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BACKGROUND = os.path.join(ROOT, "content", "sprites", "background")
PROPS = os.path.join(ROOT, "content", "sprites", "level")
TEMPLATES = os.path.join(ROOT, "content", "templates")

# Where the strips sit in Level 10's map (pixels down from the map's top; the roof's underside is
# at 320 and the floor at 512): layer name -> (offsety, parallaxy).
PLACES = {
    "Sky": (0, 1.0),
    "Mountains": (212, 1.0),
    "Clouds": (318, 1.0),
    "Hills": (322, 1.0),
}
IMAGES = {
    "Sky": "../sprites/background/warehouse_wall.png",
    "Mountains": "../sprites/background/warehouse_racks.png",
    "Clouds": "../sprites/background/warehouse_lamps.png",
    "Hills": "../sprites/background/warehouse_pillars.png",
}
# Sideways parallax: indoors the wall is near, so nothing stands still as the sky does outside.
PARALLAX = {"Sky": 0.2, "Mountains": 0.35, "Clouds": 0.6, "Hills": 0.75}
BACKGROUND_COLOUR = "#2b1f1a"


def wall():
    planks = "".join(f'  <rect x="{x}" y="300" width="30" height="468" fill="{c}"/>\n'
                     for x, c in zip(range(0, 256, 32), ("#4a3529", "#45312a", "#4d372b", "#473328") * 2))
    seams = "".join(f'  <path d="M{x} 300 L{x} 768" stroke="#32241d" stroke-width="3"/>\n' for x in range(31, 256, 32))
    nails = "".join(f'  <circle cx="{x + 15}" cy="{y}" r="2.5" fill="#2a1d17"/>\n'
                    for x in range(0, 256, 32) for y in (360, 470))
    return files.svg(256, 768, f'''  <defs>
    <linearGradient id="dusk" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="768">
      <stop offset="0" stop-color="#1d1512"/>
      <stop offset="0.4" stop-color="#2b1f1a"/>
      <stop offset="1" stop-color="#3a2a22"/>
    </linearGradient>
  </defs>
  <rect x="0" y="0" width="256" height="768" fill="url(#dusk)"/>
{planks}{seams}{nails}  <rect x="0" y="402" width="256" height="18" fill="#5a3f2c"/>
  <path d="M0 402 L256 402 M0 420 L256 420" stroke="#32241d" stroke-width="3"/>
''', "The warehouse's back wall: dark upright planks under a cross rail. Repeats sideways.")


def racks():
    # One rack bay is 256 wide; four make the strip. Boxes differ per bay so the repeat is not plain.
    body = []
    fills = ("#6b5443", "#5f4b3d", "#735a45", "#66503f")
    for bay in range(4):
        x0 = bay * 256
        body.append(f'  <g stroke="#3f3128" stroke-width="3" fill="#4f3e33">\n'
                    f'    <rect x="{x0 + 12}" y="150" width="10" height="170"/>\n'
                    f'    <rect x="{x0 + 234}" y="150" width="10" height="170"/>\n'
                    f'    <rect x="{x0 + 12}" y="200" width="232" height="8"/>\n'
                    f'    <rect x="{x0 + 12}" y="262" width="232" height="8"/>\n  </g>\n')
        for shelf, (top, n) in enumerate(((200, 3 + bay % 2), (262, 4 - bay % 2), (320, 3))):
            w = 200 // n
            for i in range(n):
                h = 30 + ((bay * 7 + shelf * 5 + i * 11) % 3) * 8
                body.append(f'  <rect x="{x0 + 26 + i * w}" y="{top - h}" width="{w - 8}" height="{h}" '
                            f'fill="{fills[(bay + shelf + i) % 4]}" stroke="#3f3128" stroke-width="3"/>\n')
    return files.svg(1024, 320, "".join(body), "Far racks of boxes along the back wall; only the lower part shows under the roof.")


def lamps():
    body = []
    for x in (128, 384, 640, 896):
        body.append(f'''  <path d="M{x} 0 L{x} 46" stroke="#241a15" stroke-width="3"/>
  <path d="M{x - 60} 96 C{x - 30} 80 {x + 30} 80 {x + 60} 96 L{x + 90} 150 L{x - 90} 150 Z" fill="#ffd98a" opacity="0.16"/>
  <path d="M{x - 26} 70 L{x - 10} 46 L{x + 10} 46 L{x + 26} 70 Z" fill="#4f5b52" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
  <circle cx="{x}" cy="74" r="9" fill="#ffe6a8" stroke="#c99a45" stroke-width="2"/>
''')
    return files.svg(1024, 160, "".join(body), "Lamps hanging from the rafters on short chains, each with a faint cone of light.")


def pillars():
    body = []
    for x in (0, 512):
        body.append(f'''  <g stroke="#241a15" stroke-width="4" stroke-linejoin="round">
    <rect x="{x + 60}" y="0" width="34" height="190" fill="#6e5440"/>
    <path d="M{x + 60} 0 L{x + 20} 40 M{x + 94} 0 L{x + 134} 40" fill="none"/>
    <rect x="{x + 300}" y="120" width="70" height="70" fill="#57412f"/>
    <rect x="{x + 320}" y="70" width="50" height="50" fill="#4e3a2b"/>
    <path d="M{x + 300} 120 L{x + 370} 190 M{x + 370} 120 L{x + 300} 190" fill="none" stroke="#3a2a20"/>
  </g>
''')
    return files.svg(1024, 400, "".join(body), "Near pillars with their braces (lighter than the dark spiders that drop past them) and crate stacks in shadow; the lower half is under the floor.")


TARP = files.svg(96, 80, f'''  <g stroke="{INK}" stroke-width="4" stroke-linejoin="round">
    <rect x="8" y="34" width="40" height="42" fill="#b7824e"/>
    <rect x="48" y="44" width="40" height="32" fill="#a8733f"/>
    <path d="M4 40 C10 10 40 2 60 8 C80 14 92 30 92 48 L82 46 L74 54 L64 44 L52 52 L44 42 L30 50 L18 40 Z" fill="#5f7d5a"/>
  </g>
  <path d="M16 30 C28 16 44 12 58 14" stroke="#89a77f" stroke-width="4" fill="none" stroke-linecap="round"/>
  <path d="M12 56 L44 56 M52 60 L84 60" stroke="#7a5230" stroke-width="3"/>
''', "Crates under a green tarp, big enough to crouch behind. Joint: the bottom middle (48, 78), pivot 0.025 up from the bottom.")


def hiding_tarp():
    return {"name": "HidingTarp", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [2.0, 1.2], "offset": [0, 0.6]},
        {"type": "HidingZone", "layerEnemy": ["Enemy"], "checkRadius": 3}],
        "children": [{"name": "Art", "components": [
            {"type": "SpriteRenderer", "sprite": {"path": "sprites/level/hiding_tarp.svg", "pixelsPerUnit": 48,
                                                  "pivot": [0.5, 0.025]},
             "sortingLayer": "Front", "orderInLayer": 5}]}]}


def main():
    files.write_texts(BACKGROUND, {"warehouse_wall.svg": wall(), "warehouse_racks.svg": racks(),
                                   "warehouse_lamps.svg": lamps(), "warehouse_pillars.svg": pillars()})
    files.write_text(os.path.join(PROPS, "hiding_tarp.svg"), TARP)
    t = hiding_tarp()
    files.write_json(os.path.join(TEMPLATES, t["name"] + ".json"), t)


if __name__ == "__main__":
    main()
