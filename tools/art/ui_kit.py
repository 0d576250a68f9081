"""What the menu generators share to write UI templates: rectangles, images, texts and objects.

Sizes and positions are 1280x720 reference units; a sprite named without a folder is looked up in
the calling script's own UI folder.
"""

CREAM = [1.0, 0.945, 0.84, 1]


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), stretch=False, inset=0):
    if stretch:
        return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "offsetMin": [inset, inset], "offsetMax": [-inset, -inset]}
    amax = amax or amin
    return {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax),
            "offsetMin": [pos[0] - size[0] / 2, pos[1] - size[1] / 2],
            "offsetMax": [pos[0] + size[0] / 2, pos[1] + size[1] / 2]}


def image(folder, sprite=None, color=None, raycast=True, **extra):
    c = {"type": "UiImage"}
    if sprite:
        c["sprite"] = sprite if "/" in sprite else folder + sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(size, key=None, literal=None, bold=True, color=CREAM, align=1):
    comps = [{"type": "UiText", "text": literal or "", "fontSize": size, "bold": bold,
              "color": color, "alignment": align}]
    if key:
        comps.append({"type": "LocalizationProvider", "keyLang": key})
    return comps


def obj(name, comps, children=None, active=True):
    o = {"name": name, "components": comps}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


# ---- keyboard/gamepad focus --------------------------------------------------------------------
# The focused button grows and shows a ring around it (FocusMark): a tint alone does not read on a
# TV. Round buttons take the ring, everything else the rounded frame.
FOCUS_RING = "sprites/ui/menu/focus_ring.svg"
FOCUS_FRAME = "sprites/ui/menu/focus_frame.svg"


def focus_mark(grow=1.12):
    return {"type": "FocusMark", "scale": grow}


def focus_ring(round_button=True, outset=12):
    sprite = FOCUS_RING if round_button else FOCUS_FRAME
    return obj("FocusRing", [rect(stretch=True, inset=-outset),
                             {"type": "UiImage", "sprite": sprite, "raycastTarget": False}], active=False)
