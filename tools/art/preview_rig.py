#!/usr/bin/env python3
"""Draws a character template's cut-out rig as one SVG, optionally posed by animation clips, so the
art and the clips can be looked at without starting the game:

  preview_rig.py content/templates/Player.json out.svg [clip.json ...]

Each clip is sampled at five evenly spaced times, one row per clip. Only transforms, sprite
renderers (path, pivot, pixels per unit, colour, order in layer) and float curves are read; the
game's own drawing and animator remain the reference. Bake the SVG with tools/art/svg_bake.
"""
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
CELL = 220   # pixels per pose
SCALE = 120  # pixels per world unit in the preview


def svg_inner(path):
    text = open(os.path.join(CONTENT, path)).read()
    m = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S)
    w = float(re.search(r'width="([\d.]+)"', text).group(1))
    h = float(re.search(r'height="([\d.]+)"', text).group(1))
    return m.group(1), w, h


def sample(keys, t, interp):
    if t <= keys[0][0]:
        return keys[0][1]
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t <= t1:
            if interp == "constant":
                return v0
            u = (t - t0) / (t1 - t0) if t1 > t0 else 1
            if interp == "smooth":
                u = u * u * (3 - 2 * u)
            return v0 + (v1 - v0) * u
    return keys[-1][1]


def pose_of(clip, t):
    pose = {}
    for c in clip.get("curves", []):
        pose[(c["path"], c["property"])] = sample(c["keys"], t, c.get("interpolation", "linear"))
    return pose


def draw(node, path, pose, items, parent_xf):
    name = node.get("name", "")
    here = path + ("/" if path and name else "") + name if path is not None else ""
    pos = node.get("position", [0, 0])
    px = pose.get((here, "position.x"), pos[0])
    py = pose.get((here, "position.y"), pos[1])
    rot = pose.get((here, "rotation"), node.get("rotation", 0))
    sc = node.get("scale", [1, 1])
    sx = pose.get((here, "scale.x"), sc[0])
    sy = pose.get((here, "scale.y"), sc[1])
    # world y is up; the preview flips once at the top
    xf = parent_xf + f" translate({px * SCALE:.2f},{py * SCALE:.2f}) rotate({rot:.2f}) scale({sx:.3f},{sy:.3f})"
    for comp in node.get("components", []):
        if comp.get("type") != "SpriteRenderer":
            continue
        spr = comp["sprite"]
        spr = spr if isinstance(spr, dict) else {"path": spr}
        inner, w, h = svg_inner(spr["path"])
        ppu = spr.get("pixelsPerUnit", 100)
        pvx, pvy = spr.get("pivot", [0.5, 0.5])
        k = SCALE / ppu
        col = comp.get("color")
        tint = ""
        if col and col[:3] != [1, 1, 1]:
            tint = f' opacity="1" filter="none"'
        body = (f'<g transform="{xf} scale({k:.4f},{-k:.4f}) translate({-pvx * w:.2f},{-(1 - pvy) * h:.2f})"{tint}>'
                f"{inner}</g>")
        if col and col[:3] != [1, 1, 1]:
            shade = 1 - col[0]
            body += (f'<g transform="{xf} scale({k:.4f},{-k:.4f}) translate({-pvx * w:.2f},{-(1 - pvy) * h:.2f})" opacity="{shade:.2f}">'
                     + re.sub(r'fill="#[0-9a-fA-F]{6}"', 'fill="#000000"', inner) + "</g>")
        items.append((comp.get("orderInLayer", 0), body))
    for child in node.get("children", []):
        draw(child, here if path is not None else "", pose, items, xf)


def main():
    tpl = json.load(open(sys.argv[1]))
    out = sys.argv[2]
    clips = [json.load(open(p)) for p in sys.argv[3:]] or [{"name": "rest", "length": 0}]
    rows = []
    for r, clip in enumerate(clips):
        length = clip.get("length", 0)
        times = [length * i / 5 for i in range(5)] if length else [0]
        for ci, t in enumerate(times):
            items = []
            ox, oy = ci * CELL + CELL / 2, r * CELL + CELL * 0.72
            base = f"translate({ox},{oy}) scale(1,-1)"
            root = dict(tpl)
            root["name"] = ""
            root["position"] = [0, 0]
            draw(root, None, pose_of(clip, t), items, base)
            items.sort(key=lambda it: it[0])
            rows.append("".join(b for _, b in items))
            rows.append(f'<rect x="{ci * CELL + 10}" y="{oy + 0.6 * SCALE:.1f}" width="{CELL - 20}" height="3" fill="#7cb342"/>')
    w, h = CELL * 5, CELL * len(clips)
    with open(out, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                f'<rect width="{w}" height="{h}" fill="#fde7c0"/>' + "".join(rows) + "</svg>\n")


if __name__ == "__main__":
    main()
