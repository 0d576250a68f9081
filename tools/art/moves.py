#!/usr/bin/env python3
"""Writes the art, sounds and templates of the hero's movement objects: ladders and climbing nets,
water, grab walls and jump-wall zones, ceiling pipes, zip lines and rope points, push boxes, gravity
and wind zones, teleport pads, the shield with its three looks, and the jetpack, magnet and shield
pick-ups; and the hero's own jetpack flame.

Run from the repository root: python3 tools/art/moves.py
Flat vector in the level's style: 100 px a world unit, the ink outline #3a2317 at 4-5 px.
Zones drawn as rectangles in the level editor are filled with their picture by ZoneArt.
"""
import os

import art_files as files

SPR = "content/sprites/moves"
SND = "content/sounds"
TPL = "content/templates"
INK = "#3a2317"


def svg(name, w, h, body, comment):
    files.write_svg(SPR, name, w, h, body, comment)


def sfx(name, volume, layers):
    files.write_json(os.path.join(SND, name + ".sfx.json"), {"volume": volume, "layers": layers})


def template(t):
    files.write_json(os.path.join(TPL, t["name"] + ".json"), t)


def sprite(path, ppu=100, pivot=None):
    d = {"path": f"sprites/moves/{path}.svg", "pixelsPerUnit": ppu}
    if pivot:
        d["pivot"] = pivot
    return d


def art(name, path, order=5, layer=None, pos=None, extra=None, ppu=100, pivot=None):
    sr = {"type": "SpriteRenderer", "sprite": sprite(path, ppu, pivot), "orderInLayer": order}
    if layer:
        sr["sortingLayer"] = layer
    o = {"name": name, "components": [sr] + (extra or [])}
    if pos:
        o["position"] = pos
    return o


def zone(name, tag, layer, size, comps, zone_art=None, children=None):
    cs = [{"type": "BoxCollider2D", "isTrigger": True, "size": size}]
    if zone_art:
        cs.append(dict({"type": "ZoneArt"}, **zone_art))
    t = {"name": name, "layer": layer, "components": cs + comps}
    if tag:
        t["tag"] = tag
    if children:
        t["children"] = children
    return t


def pictures():
    wood, wood_dark = "#b07a45", "#7d5230"
    svg("ladder", 100, 100, [
        f'<rect x="18" y="-4" width="14" height="108" fill="{wood}" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="68" y="-4" width="14" height="108" fill="{wood}" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="28" y="22" width="44" height="11" rx="3" fill="{wood}" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="28" y="70" width="44" height="11" rx="3" fill="{wood}" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="22" y="0" width="4" height="100" fill="{wood_dark}" opacity="0.6"/>',
    ], "one unit of wooden ladder: two rails, two rungs")
    svg("ladder_top", 100, 100, [
        f'<rect x="18" y="14" width="14" height="90" fill="{wood}" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="68" y="14" width="14" height="90" fill="{wood}" stroke="{INK}" stroke-width="4"/>',
        f'<circle cx="25" cy="14" r="9" fill="{wood}" stroke="{INK}" stroke-width="4"/>',
        f'<circle cx="75" cy="14" r="9" fill="{wood}" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="28" y="40" width="44" height="11" rx="3" fill="{wood}" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="28" y="80" width="44" height="11" rx="3" fill="{wood}" stroke="{INK}" stroke-width="4"/>',
    ], "the ladder's top unit with round rail caps")
    rope = "#d8c089"
    net = [f'<line x1="{x}" y1="0" x2="{x + 50}" y2="100" stroke="{INK}" stroke-width="8"/>' for x in (-50, 0, 50)]
    net += [f'<line x1="{x}" y1="0" x2="{x - 50}" y2="100" stroke="{INK}" stroke-width="8"/>' for x in (50, 100, 150)]
    net += [f'<line x1="{x}" y1="0" x2="{x + 50}" y2="100" stroke="{rope}" stroke-width="4"/>' for x in (-50, 0, 50)]
    net += [f'<line x1="{x}" y1="0" x2="{x - 50}" y2="100" stroke="{rope}" stroke-width="4"/>' for x in (50, 100, 150)]
    net += [f'<circle cx="{x}" cy="{y}" r="5" fill="{wood}" stroke="{INK}" stroke-width="2"/>'
            for x, y in ((0, 0), (100, 0), (50, 50), (0, 100), (100, 100))]
    svg("net", 100, 100, net, "one cell of a rope climbing net, knots at the crossings")
    svg("water", 100, 100, [
        '<rect x="-2" y="-2" width="104" height="104" fill="#2f7fc1"/>',
        '<rect x="10" y="30" width="34" height="5" rx="2.5" fill="#7cc2f2"/>',
        '<rect x="58" y="68" width="26" height="5" rx="2.5" fill="#5eaee6"/>',
    ], "deep water with a few light streaks (made see-through by its template)")
    svg("water_top", 100, 100, [
        '<path d="M-2 14 H0 Q12.5 4 25 14 T50 14 T75 14 T100 14 H102 V102 H-2 Z" fill="#2f7fc1"/>',
        '<path d="M0 14 Q12.5 4 25 14 T50 14 T75 14 T100 14" fill="none" stroke="#d8f1ff" stroke-width="6"/>',
        '<rect x="18" y="40" width="30" height="5" rx="2.5" fill="#7cc2f2"/>',
    ], "the water's surface with a white wave line")
    svg("grab_wall", 100, 100, [
        '<rect x="2" y="2" width="96" height="96" rx="6" fill="#7b8794" stroke="#3a2317" stroke-width="4"/>',
        '<rect x="12" y="12" width="76" height="76" rx="4" fill="#909ca8"/>',
    ] + [f'<rect x="{18 + 14 * i}" y="18" width="6" height="64" rx="3" fill="#5c6670"/>' for i in range(5)]
      + [f'<circle cx="{x}" cy="{y}" r="4" fill="#c9d2da" stroke="{INK}" stroke-width="2"/>'
         for x, y in ((10, 10), (90, 10), (10, 90), (90, 90))],
        "a grip plate: the hero holds still on it")
    svg("jump_wall", 100, 100, [
        '<rect x="-2" y="-2" width="104" height="104" fill="#8a7a3a"/>',
        '<path d="M30 70 L50 45 L70 70" fill="none" stroke="#ffd84a" stroke-width="7" stroke-linecap="round"/>',
        '<path d="M30 45 L50 20 L70 45" fill="none" stroke="#e0bd40" stroke-width="7" stroke-linecap="round"/>',
    ], "a jump-wall shaft: faint rising chevrons")
    svg("pipe", 100, 40, [
        '<rect x="-4" y="8" width="108" height="24" fill="#8a9199" stroke="#3a2317" stroke-width="4"/>',
        '<rect x="-4" y="12" width="108" height="5" fill="#c5ccd3"/>',
        '<rect x="44" y="4" width="12" height="32" rx="3" fill="#6b727a" stroke="#3a2317" stroke-width="3"/>',
    ], "one unit of ceiling pipe the hero hangs from")
    svg("rope_pole", 40, 200, [
        f'<rect x="12" y="10" width="16" height="190" fill="{wood_dark}" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="4" y="4" width="32" height="16" rx="4" fill="{wood}" stroke="{INK}" stroke-width="4"/>',
    ], "the post a zip line starts or ends at")
    svg("rope_handle", 60, 60, [
        f'<circle cx="30" cy="14" r="10" fill="#c5ccd3" stroke="{INK}" stroke-width="4"/>',
        f'<path d="M12 52 L30 20 L48 52" fill="none" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>',
        f'<path d="M12 52 L30 20 L48 52" fill="none" stroke="#e04a3a" stroke-width="4" stroke-linejoin="round"/>',
        f'<rect x="8" y="48" width="44" height="9" rx="4" fill="#e04a3a" stroke="{INK}" stroke-width="3"/>',
    ], "the zip line's trolley and red grip")
    svg("rope_point", 60, 60, [
        '<circle cx="30" cy="30" r="28" fill="#fff6c8" opacity="0.35"/>',
        f'<circle cx="30" cy="30" r="16" fill="none" stroke="{INK}" stroke-width="10"/>',
        '<circle cx="30" cy="30" r="16" fill="none" stroke="#e0b040" stroke-width="5"/>',
    ], "a brass ring to swing from")
    svg("push_box", 100, 100, [
        f'<rect x="3" y="3" width="94" height="94" rx="5" fill="#c98b4a" stroke="{INK}" stroke-width="5"/>',
        f'<rect x="3" y="14" width="94" height="10" fill="#6b727a" stroke="{INK}" stroke-width="3"/>',
        f'<rect x="3" y="76" width="94" height="10" fill="#6b727a" stroke="{INK}" stroke-width="3"/>',
        '<path d="M14 30 L86 70" stroke="#9c6633" stroke-width="8"/>',
        '<rect x="38" y="40" width="24" height="20" rx="3" fill="#f0d37a" stroke="#3a2317" stroke-width="3"/>',
        '<path d="M43 50 h14 M52 45 l5 5 l-5 5" fill="none" stroke="#3a2317" stroke-width="3"/>',
    ], "a heavy banded crate with a push arrow plate")
    svg("gravity", 100, 100, [
        '<rect x="-2" y="-2" width="104" height="104" fill="#6b3fc0"/>',
        '<path d="M35 75 L50 55 L65 75" fill="none" stroke="#e8dcff" stroke-width="7" stroke-linecap="round"/>',
        '<path d="M35 45 L50 25 L65 45" fill="none" stroke="#b99cf0" stroke-width="7" stroke-linecap="round"/>',
    ], "a gravity field: violet with upward arrows")
    svg("wind", 100, 100, [
        '<rect x="-2" y="-2" width="104" height="104" fill="#a8d8ee"/>',
        '<path d="M20 90 C10 60 30 40 20 10" fill="none" stroke="#ffffff" stroke-width="6"/>',
        '<path d="M60 95 C50 70 70 50 60 20" fill="none" stroke="#ffffff" stroke-width="6"/>',
        '<path d="M85 80 C78 60 92 45 85 25" fill="none" stroke="#f0fbff" stroke-width="5"/>',
    ], "an updraft: pale streaks")
    svg("teleport", 120, 60, [
        '<ellipse cx="60" cy="44" rx="56" ry="14" fill="#3a2317"/>',
        '<ellipse cx="60" cy="40" rx="52" ry="12" fill="#39d0c0"/>',
        '<ellipse cx="60" cy="40" rx="34" ry="7" fill="#b9fff6"/>',
        '<rect x="26" y="0" width="68" height="40" fill="#b9fff6" opacity="0.25"/>',
    ], "a teleport pad, glowing teal")
    looks = {1: ("#5cc8ff", "#d8f4ff"), 2: ("#58d66b", "#dcffd8"), 3: ("#ffcf3a", "#fff6c8")}
    for i, (c, light) in looks.items():
        svg(f"shield_{i}", 160, 160, [
            f'<circle cx="80" cy="80" r="74" fill="{c}" opacity="0.22"/>',
            f'<circle cx="80" cy="80" r="74" fill="none" stroke="{c}" stroke-width="6" opacity="0.9"/>',
            f'<path d="M40 50 A50 50 0 0 1 90 28" fill="none" stroke="{light}" stroke-width="8" stroke-linecap="round" opacity="0.8"/>',
        ], f"shield look {i}: a see-through bubble")
    svg("shield_pickup", 60, 66, [
        '<circle cx="30" cy="33" r="29" fill="#d8f4ff" opacity="0.45"/>',
        f'<path d="M30 6 L52 14 V32 C52 46 42 56 30 62 C18 56 8 46 8 32 V14 Z" fill="#5cc8ff" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        '<path d="M30 14 L44 19 V32 C44 41 38 48 30 52 Z" fill="#d8f4ff" opacity="0.6"/>',
    ], "shield pick-up: a blue crest")
    svg("jetpack_pickup", 70, 70, [
        '<circle cx="35" cy="35" r="33" fill="#fff6c8" opacity="0.4"/>',
        f'<rect x="12" y="10" width="20" height="42" rx="9" fill="#d9463b" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="38" y="10" width="20" height="42" rx="9" fill="#d9463b" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="28" y="18" width="14" height="22" fill="#6b727a" stroke="{INK}" stroke-width="3"/>',
        '<path d="M16 54 L22 66 L28 54 Z M42 54 L48 66 L54 54 Z" fill="#ffb020"/>',
        '<rect x="16" y="16" width="5" height="26" rx="2.5" fill="#f08a80"/>',
    ], "jetpack pick-up: twin red tanks with flames")
    svg("magnet_pickup", 70, 70, [
        '<circle cx="35" cy="35" r="33" fill="#fff6c8" opacity="0.4"/>',
        f'<path d="M14 12 V36 A21 21 0 0 0 56 36 V12 H42 V36 A7 7 0 0 1 28 36 V12 Z" fill="#d9463b" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        f'<rect x="14" y="8" width="14" height="12" fill="#c5ccd3" stroke="{INK}" stroke-width="3"/>',
        f'<rect x="42" y="8" width="14" height="12" fill="#c5ccd3" stroke="{INK}" stroke-width="3"/>',
    ], "magnet pick-up")
    svg("jetpack_flame", 40, 60, [
        '<path d="M8 2 Q20 70 32 2 Z" fill="#ff7a1a"/>',
        '<path d="M13 2 Q20 44 27 2 Z" fill="#ffe14d"/>',
    ], "the jetpack's engine flame, pointing down")
    svg("splash", 80, 50, [
        '<path d="M10 48 Q20 10 28 40 Q40 0 52 40 Q60 10 70 48 Z" fill="#8fd0ff" opacity="0.8"/>',
        '<circle cx="18" cy="14" r="5" fill="#d8f1ff"/><circle cx="62" cy="10" r="4" fill="#d8f1ff"/>',
    ], "a splash of water")


def sounds():
    env = lambda a, d, s, r: {"attack": a, "decay": d, "sustain": s, "release": r}  # noqa: E731
    sfx("water_out", 0.5, [{"wave": "noise", "freq": 900, "freqEnd": 2400, "duration": 0.1, "seed": 81,
                            "lowpass": 2600, "envelope": env(0.003, 0.1, 0.2, 0.12)}])
    sfx("jetpack_engine", 0.45, [{"wave": "noise", "freq": 320, "freqEnd": 320, "duration": 0.5, "seed": 82,
                                  "lowpass": 900, "envelope": env(0.01, 0.0, 1.0, 0.01)},
                                 {"wave": "saw", "freq": 70, "duration": 0.5, "volume": 0.25, "lowpass": 400,
                                  "envelope": env(0.01, 0.0, 1.0, 0.01)}])
    sfx("dash", 0.6, [{"wave": "noise", "freq": 3000, "freqEnd": 600, "slide": "easeOut", "duration": 0.16,
                       "seed": 83, "lowpass": 4000, "highpass": 400, "envelope": env(0.002, 0.1, 0.3, 0.08)},
                      {"wave": "sine", "freq": 880, "freqEnd": 330, "duration": 0.12, "volume": 0.3,
                       "envelope": env(0.002, 0.08, 0.2, 0.05)}])
    sfx("slide", 0.5, [{"wave": "noise", "freq": 1200, "freqEnd": 700, "duration": 0.35, "seed": 84,
                        "lowpass": 1800, "envelope": env(0.01, 0.2, 0.4, 0.15)}])
    sfx("wall_slide", 0.35, [{"wave": "noise", "freq": 2200, "freqEnd": 1800, "duration": 0.3, "seed": 85,
                              "lowpass": 3200, "highpass": 800, "envelope": env(0.02, 0.1, 0.6, 0.1)}])
    sfx("rope_catch", 0.6, [{"wave": "square", "duty": 0.3, "freq": 500, "freqEnd": 260, "duration": 0.08,
                             "envelope": env(0.002, 0.05, 0.2, 0.05), "lowpass": 3000},
                            {"wave": "noise", "freq": 2500, "duration": 0.4, "delay": 0.05, "seed": 86,
                             "volume": 0.4, "lowpass": 5000, "highpass": 1500, "envelope": env(0.05, 0.2, 0.4, 0.1)}])
    sfx("drag", 0.4, [{"wave": "noise", "freq": 140, "freqEnd": 180, "duration": 0.5, "seed": 87, "lowpass": 500,
                       "envelope": env(0.02, 0.0, 1.0, 0.02)}])
    sfx("shield_hit", 0.6, [{"wave": "triangle", "freq": 1200, "freqEnd": 500, "duration": 0.18,
                             "envelope": env(0.002, 0.12, 0.2, 0.1)},
                            {"wave": "sine", "freq": 1800, "freqEnd": 1600, "duration": 0.25, "volume": 0.4,
                             "envelope": env(0.002, 0.2, 0.1, 0.1)}])
    sfx("shield_loop", 0.25, [{"wave": "sine", "freq": 220, "duration": 0.6, "envelope": env(0.05, 0.0, 1.0, 0.05)},
                              {"wave": "sine", "freq": 331, "duration": 0.6, "volume": 0.5,
                               "envelope": env(0.05, 0.0, 1.0, 0.05)}])
    sfx("shield_pickup", 0.6, [{"wave": "square", "duty": 0.4, "freq": 440, "freqEnd": 1320, "slide": "easeOut",
                                "duration": 0.25, "envelope": env(0.005, 0.1, 0.5, 0.15), "lowpass": 5000}])
    sfx("jetpack_pickup", 0.6, [{"wave": "saw", "freq": 160, "freqEnd": 640, "duration": 0.3, "lowpass": 2500,
                                 "envelope": env(0.01, 0.15, 0.5, 0.15)},
                                {"wave": "noise", "freq": 900, "duration": 0.3, "seed": 88, "volume": 0.3,
                                 "lowpass": 1500, "envelope": env(0.05, 0.1, 0.4, 0.1)}])
    sfx("magnet_pickup", 0.6, [{"wave": "sine", "freq": 300, "freqEnd": 900, "duration": 0.2,
                                "envelope": env(0.005, 0.1, 0.5, 0.1)},
                               {"wave": "sine", "freq": 600, "freqEnd": 1800, "duration": 0.2, "delay": 0.08,
                                "volume": 0.5, "envelope": env(0.005, 0.1, 0.5, 0.1)}])
    sfx("teleport", 0.55, [{"wave": "sine", "freq": 200, "freqEnd": 1600, "slide": "easeIn", "duration": 0.6,
                            "envelope": env(0.05, 0.3, 0.4, 0.2)},
                           {"wave": "triangle", "freq": 400, "freqEnd": 3200, "slide": "easeIn", "duration": 0.6,
                            "volume": 0.3, "envelope": env(0.05, 0.3, 0.4, 0.2)}])


def templates():
    template(zone("Ladder", None, "Ladder", [1, 4], [],
                  {"sprite": sprite("ladder"), "top": sprite("ladder_top"), "tile": [1, 1], "stretchX": True,
                   "orderInLayer": -10}))
    template(zone("ClimbNet", None, "Ladder", [4, 4], [{"type": "Ladder8DirsZone"}],
                  {"sprite": sprite("net"), "tile": [1, 1], "orderInLayer": -10}))
    # The light on the water drifts (kit_art.py draws it): the zone's own box is the pool.
    drift = [{"type": "ImageLayerRenderer", "image": "sprites/kit/water_drift.svg", "pixelsPerUnit": 100,
              "sortingLayer": "Front", "orderInLayer": 21, "color": [1, 1, 1, 0.4]},
             {"type": "WaterScrollingEffect", "speed": 0.04}]
    template(zone("WaterZone", "Water", "Water", [6, 3], drift,
                  {"sprite": sprite("water"), "top": sprite("water_top"), "tile": [1, 1], "sortingLayer": "Front",
                   "orderInLayer": 20, "color": [1, 1, 1, 0.55]}))
    template(zone("JumpWallZone", "ContinueJumpWall", "Default", [3, 8], [],
                  {"sprite": sprite("jump_wall"), "tile": [1, 1], "orderInLayer": -20, "color": [1, 1, 1, 0.18]}))
    template(zone("GravityZone", None, "Default", [4, 4], [{"type": "GravityZone"}],
                  {"sprite": sprite("gravity"), "tile": [1, 1], "orderInLayer": -20, "color": [1, 1, 1, 0.22]}))
    template(zone("WindZone", None, "Default", [3, 6], [{"type": "WindPhysic2D", "Gravity": 3}],
                  {"sprite": sprite("wind"), "tile": [1, 1], "orderInLayer": -20, "color": [1, 1, 1, 0.16]}))
    # Solid pieces: sized in their template (a designer may override BoxCollider2D.size).
    template({"name": "GrabWall", "tag": "GrabWall", "layer": "Ground", "components": [
        {"type": "BoxCollider2D", "size": [1, 4]},
        {"type": "ZoneArt", "sprite": sprite("grab_wall"), "tile": [1, 1], "orderInLayer": 2}]})
    template({"name": "ClimbOnTopPipe", "tag": "ClimbOnTop", "layer": "Ground", "components": [
        {"type": "BoxCollider2D", "size": [6, 0.4]},
        {"type": "ZoneArt", "sprite": sprite("pipe"), "tile": [1, 0.4], "orderInLayer": 2}]})
    template({"name": "PushBox", "layer": "Platform", "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "BoxCollider2D", "size": [1.2, 1.2]},
        {"type": "Controller2D", "collisionMask": ["Ground", "Platform"], "horizontalRayCount": 4,
         "verticalRayCount": 4},
        {"type": "BoxSetup"},
        {"type": "CanBePull"}],
        "children": [{"name": "Art", "scale": [1.2, 1.2], "components": [
            {"type": "SpriteRenderer", "sprite": sprite("push_box"), "orderInLayer": 4}]}]})
    template({"name": "RopePoint", "layer": "Default", "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.35},
        {"type": "CheckRopePlayer"},
        {"type": "SpriteRenderer", "sprite": sprite("rope_point"), "orderInLayer": 3}]})
    template({"name": "ZipLine", "layer": "Default", "components": [
        {"type": "LineRenderer", "width": 0.06, "color": [0.23, 0.14, 0.09, 1], "sortingLayer": "Default",
         "orderInLayer": 2},
        {"type": "RopeCatcher", "radius": 1.6, "playerLayer": ["Player", "IgnoreAll"],
         "hangingRopeSound": "sounds/rope_catch.sfx.json", "dot": "Dot", "end": "Dot/End", "beginPos": "Begin",
         "targetPoint": "Target", "movingHangingSpeed": 8}],
        "children": [
            {"name": "Begin", "position": [0, 0]},
            {"name": "Target", "position": [10, -4]},
            art("PoleStart", "rope_pole", 1, pos=[0, -1], ppu=100),
            {"name": "Dot", "position": [0, -0.15], "children": [
                art("Handle", "rope_handle", 4, pivot=[0.5, 0.75]),
                {"name": "End", "position": [0, -0.95]}]}]})
    template({"name": "ZipLineEnd", "layer": "Default", "components": [
        {"type": "SpriteRenderer", "sprite": sprite("rope_pole", pivot=[0.5, 0.95]), "orderInLayer": 1}]})
    template({"name": "TeleportPad", "layer": "Default", "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1, 0.6], "offset": [0, 0.3]},
        {"type": "TeleportPoint"},
        {"type": "SpriteRenderer", "sprite": sprite("teleport", 100, [0.5, 0.2]), "orderInLayer": 2}]})
    template({"name": "Teleport", "layer": "Default", "components": [
        {"type": "Teleport", "teleportTimer": 0.4, "smoothTranparent": 12, "sound": "sounds/teleport.sfx.json"}]})
    looks = [art(f"Effect{i}", f"shield_{i}", 30, layer="Front", ppu=100) for i in (1, 2, 3)]
    for i, l in enumerate(looks):
        l["active"] = i == 0
    template({"name": "Shield", "layer": "Default", "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.8},
        {"type": "Animator", "controller": "anim/shield.controller.json"},
        {"type": "Shield", "soundHit": "sounds/shield_hit.sfx.json", "soundUsing": "sounds/shield_loop.sfx.json",
         "Effect1": "Effect1", "Effect2": "Effect2", "Effect3": "Effect3"},
        # The bubble hides in a bush with the hero it covers.
        {"type": "SetLayerFollowPlayer"}],
        "children": looks})
    pick = lambda name, pic, comp: {"name": name, "layer": "Default", "components": [  # noqa: E731
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.6, 0.6]}, comp],
        "children": [{"name": "Art", "components": [
            {"type": "SpriteRenderer", "sprite": sprite(pic), "orderInLayer": 5},
            {"type": "Animator", "controller": "anim/pickup.controller.json"}]}]}
    template(pick("ShieldPickup", "shield_pickup",
                  {"type": "ShieldCollect", "Shield": "Shield", "soundCollect": "sounds/shield_pickup.sfx.json",
                   "collectFX": "CollectSparkle"}))
    template(pick("JetpackPickup", "jetpack_pickup",
                  {"type": "JetpackItem", "sound": "sounds/jetpack_pickup.sfx.json", "Effect": "CollectSparkle"}))
    template(pick("MagnetPickup", "magnet_pickup",
                  {"type": "MagnetItem", "sound": "sounds/magnet_pickup.sfx.json", "Effect": "CollectSparkle"}))
    template({"name": "WaterSplash", "layer": "Default", "components": [
        {"type": "SpriteRenderer", "sprite": sprite("splash", 100, [0.5, 0.1]), "sortingLayer": "Front",
         "orderInLayer": 21},
        {"type": "BlockDestroyEffect", "timeToLive": 0.4}]})


def shield_anim():
    clips = {
        "shield_idle": {"name": "shield_idle", "length": 1.2, "loop": True, "curves": [
            {"path": "", "property": "scale.x", "interpolation": "smooth", "keys": [[0, 1], [0.6, 1.05], [1.2, 1]]},
            {"path": "", "property": "scale.y", "interpolation": "smooth", "keys": [[0, 1], [0.6, 0.96], [1.2, 1]]}]},
        "shield_hit": {"name": "shield_hit", "length": 0.2, "loop": False, "curves": [
            {"path": "", "property": "scale.x", "interpolation": "smooth", "keys": [[0, 1.25], [0.2, 1]]},
            {"path": "", "property": "scale.y", "interpolation": "smooth", "keys": [[0, 1.25], [0.2, 1]]}]},
        "shield_stop": {"name": "shield_stop", "length": 0.2, "loop": False, "curves": [
            {"path": "", "property": "scale.x", "keys": [[0, 1], [0.2, 0.2]]},
            {"path": "", "property": "scale.y", "keys": [[0, 1], [0.2, 0.2]]}]},
    }
    for n, c in clips.items():
        files.write_json(f"content/anim/{n}.clip.json", c)
    ctl = {"parameters": [{"name": "hit", "type": "trigger"}, {"name": "stop", "type": "trigger"}],
           "clips": [f"{n}.clip.json" for n in clips], "defaultState": "Idle",
           "states": [{"name": "Idle", "clip": "shield_idle"}, {"name": "Hit", "clip": "shield_hit"},
                      {"name": "Stop", "clip": "shield_stop"}],
           "transitions": [{"from": "Any", "to": "Stop", "conditions": [{"parameter": "stop", "mode": "If"}]},
                           {"from": "Idle", "to": "Hit", "conditions": [{"parameter": "hit", "mode": "If"}]},
                           {"from": "Hit", "to": "Idle", "exitTime": 1}]}
    files.write_json("content/anim/shield.controller.json", ctl)


def hurt_overlay():
    # The hurt flash: clear in the middle so the hero stays readable, red towards the edges. It is
    # drawn over the whole view at full opacity for an instant, so the centre must stay clear.
    files.write_svg("content/sprites/ui", "hurt_vignette", 640, 360, [
        '<defs><radialGradient id="v" cx="50%" cy="50%" r="50%">'
        '<stop offset="0.62" stop-color="#b3140a" stop-opacity="0"/>'
        '<stop offset="0.9" stop-color="#b3140a" stop-opacity="0.4"/>'
        '<stop offset="1" stop-color="#7a0a04" stop-opacity="0.9"/>'
        '</radialGradient></defs>',
        '<rect x="0" y="0" width="640" height="360" fill="url(#v)"/>',
    ], "the red hurt vignette over the whole view")


if __name__ == "__main__":
    hurt_overlay()
    pictures()
    sounds()
    templates()
    shield_anim()
