#!/usr/bin/env python3
"""The cut-out rig shared by both playable characters: part names, joints and drawing order.

Both characters' templates are written from this one table so the animation clips (which address
parts by these names) fit either of them. Positions are world units from the hero's centre (the
middle of its collision box) before SCALE; pivots are the joints inside each part's SVG.
"""

# name, svg file, pivot (0..1, y up), local position, order in layer, tint (back limbs are shaded)
PARTS = [
    ("ArmBack",  "arm.svg",      [0.5, 0.85],  [-0.07, 0.13], 1, [0.8, 0.77, 0.75, 1]),
    ("LegBack",  "leg.svg",      [0.423, 0.896], [-0.05, -0.19], 2, [0.8, 0.77, 0.75, 1]),
    ("Backpack", "backpack.svg", [0.5, 0.5],   [-0.21, 0.03], 3, None),
    ("Scarf",    "scarf.svg",    [0.913, 0.69], [-0.07, 0.19], 4, None),
    ("LegFront", "leg.svg",      [0.423, 0.896], [0.06, -0.19], 5, None),
    ("Torso",    "torso.svg",    [0.5, 0.111], [0.0, -0.21], 6, None),
    ("Head",     "head.svg",     [0.467, 0.1], [0.02, 0.19], 7, None),
    ("ArmFront", "arm.svg",      [0.5, 0.85],  [0.05, 0.13], 8, None),
]


# The parts are drawn at 100 SVG units per world unit of this table; the character is shown 1.19
# times that size (84 units per world unit) so that its 5-unit outlines come out as wide on screen
# as the tiles' 2-pixel ones.
PIXELS_PER_UNIT = 84
SCALE = 100 / PIXELS_PER_UNIT


def body(sprite_dir):
    children = []
    for name, svg, pivot, pos, order, tint in PARTS:
        pos = [round(pos[0] * SCALE, 3), round(pos[1] * SCALE, 3)]
        sr = {"type": "SpriteRenderer",
              "sprite": {"path": f"{sprite_dir}/{svg}", "pixelsPerUnit": PIXELS_PER_UNIT, "pivot": pivot},
              "sortingLayer": "Player", "orderInLayer": order}
        if tint:
            sr["color"] = tint
        children.append({"name": name, "position": pos, "components": [sr]})
    return {"name": "Body", "position": [0, 0], "children": children}
