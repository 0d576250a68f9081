#!/usr/bin/env python3
"""Writes the level maker's kit: sprites (content/sprites/kit), animation clips and controllers,
synthesized sounds and the templates a designer places (spikes, kill zones, falling spiked blocks,
bridge planks, rocks, springs, jump bubbles, cannons, fire zones, slow-motion zones, laser
spawners, gates, door switches and conveyors).

Run from the repository root: python3 tools/art/kit_art.py
100 px is one world unit in these sprites; outlines are the level's #3a2317.
"""
import json
import math
import os

import art_files as files

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPR = os.path.join(ROOT, "content", "sprites", "kit")
ANIM = os.path.join(ROOT, "content", "anim")
SND = os.path.join(ROOT, "content", "sounds")
TPL = os.path.join(ROOT, "content", "templates")
INK = "#3a2317"
BRASS = "#c9913a"
COPPER = "#b8643a"
STEEL = "#8fa3ad"


def svg(name, w, h, body, comment):
    files.write_svg(SPR, name, w, h, body, comment)


def write_json(folder, name, data):
    files.write_json(os.path.join(folder, name), data)


def sprite(name, pivot=(0.5, 0.5)):
    return {"path": f"sprites/kit/{name}.svg", "pixelsPerUnit": 100, "pivot": list(pivot)}


def art():
    teeth = " ".join(f"{x},40 {x + 10},4 {x + 20},40" for x in range(0, 100, 20))
    svg("spikes", 100, 44, [
        f'<polygon points="{teeth}" fill="{STEEL}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        f'<rect x="0" y="36" width="100" height="8" fill="#5d4a3a" stroke="{INK}" stroke-width="3"/>',
        '<polyline points="10,12 10,34" stroke="#dfe9ee" stroke-width="3"/>',
    ], "a row of steel spikes, one unit wide")
    down = " ".join(f"{x},30 {x + 12.5},62 {x + 25},30" for x in range(0, 200, 25))
    svg("spiked_block", 200, 64, [
        f'<polygon points="{down}" fill="{STEEL}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        f'<rect x="3" y="3" width="194" height="30" rx="5" fill="#6b4f3a" stroke="{INK}" stroke-width="5"/>',
        f'<rect x="14" y="10" width="172" height="8" rx="3" fill="#8a6a4e"/>',
        f'<circle cx="22" cy="18" r="4" fill="{BRASS}"/><circle cx="178" cy="18" r="4" fill="{BRASS}"/>',
    ], "a hanging block with spikes underneath, 2 x 0.64")
    svg("shard", 24, 24, [f'<polygon points="2,20 12,2 22,16" fill="#8a6a4e" stroke="{INK}" stroke-width="3"/>'],
        "a splinter of a shattered block")
    svg("bridge_plank", 100, 30, [
        f'<rect x="2" y="4" width="96" height="22" rx="3" fill="#a87444" stroke="{INK}" stroke-width="4"/>',
        '<line x1="8" y1="12" x2="92" y2="12" stroke="#c89262" stroke-width="3"/>',
        f'<circle cx="12" cy="18" r="3" fill="{INK}"/><circle cx="88" cy="18" r="3" fill="{INK}"/>',
    ], "a bridge plank, one unit wide")
    svg("rock", 80, 80, [
        f'<path d="M12 52 L8 30 L26 10 L52 8 L72 26 L74 52 L56 72 L26 72 Z" fill="#7d7368" stroke="{INK}" stroke-width="5"/>',
        '<path d="M26 20 L48 16 L60 28" fill="none" stroke="#a1978a" stroke-width="4"/>',
    ], "a falling rock")
    svg("spring_base", 100, 30, [
        f'<rect x="6" y="6" width="88" height="20" rx="4" fill="#555a60" stroke="{INK}" stroke-width="4"/>',
    ], "the spring's foot")
    coil = " ".join(f"{20 if i % 2 == 0 else 80},{50 - i * 8}" for i in range(7))
    svg("spring_coil", 100, 60, [
        f'<polyline points="{coil}" fill="none" stroke="{BRASS}" stroke-width="7" stroke-linejoin="round"/>',
        f'<rect x="8" y="0" width="84" height="12" rx="4" fill="#e04a3a" stroke="{INK}" stroke-width="4"/>',
    ], "the spring's coil and red pad")
    svg("bubble", 160, 160, [
        '<circle cx="80" cy="80" r="72" fill="#bfe8ff" fill-opacity="0.35" stroke="#e8f8ff" stroke-width="6"/>',
        '<path d="M40 60 A46 46 0 0 1 80 30" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>',
        '<circle cx="112" cy="108" r="7" fill="#ffffff" fill-opacity="0.8"/>',
    ], "a jump bubble, 1.6 units across")
    svg("bubble_dot", 20, 20, ['<circle cx="10" cy="10" r="8" fill="#e8f8ff"/>'], "a bubble particle")
    svg("cannon_base", 120, 70, [
        f'<path d="M10 66 L22 24 L98 24 L110 66 Z" fill="#6b4f3a" stroke="{INK}" stroke-width="5"/>',
        f'<circle cx="60" cy="34" r="20" fill="{BRASS}" stroke="{INK}" stroke-width="5"/>',
    ], "the cannon's carriage")
    svg("cannon_barrel", 140, 64, [
        f'<rect x="10" y="8" width="118" height="48" rx="12" fill="{COPPER}" stroke="{INK}" stroke-width="5"/>',
        f'<rect x="112" y="2" width="24" height="60" rx="6" fill="{BRASS}" stroke="{INK}" stroke-width="5"/>',
        '<rect x="26" y="16" width="70" height="8" rx="3" fill="#d98a5e"/>',
        f'<circle cx="40" cy="44" r="4" fill="{INK}"/><circle cx="70" cy="44" r="4" fill="{INK}"/>',
    ], "the cannon's barrel, pointing right from its pivot")
    svg("flame", 40, 60, [
        '<path d="M20 58 C4 50 4 30 16 16 C18 26 24 28 22 8 C36 22 38 46 20 58 Z" fill="#ff8a2a"/>',
        '<path d="M20 56 C12 50 12 38 20 30 C26 40 28 48 20 56 Z" fill="#ffe14d"/>',
    ], "a flame particle")
    svg("fire_grate", 100, 24, [
        f'<rect x="2" y="4" width="96" height="18" rx="3" fill="#3b3b40" stroke="{INK}" stroke-width="4"/>',
        *[f'<rect x="{x}" y="8" width="6" height="10" fill="#ff6a2a"/>' for x in range(12, 92, 14)],
    ], "the grate a fire zone burns over")
    svg("slow_glyph", 80, 80, [
        '<circle cx="40" cy="40" r="34" fill="#6fd3ff" fill-opacity="0.18" stroke="#9fe4ff" stroke-width="4" stroke-dasharray="8 6"/>',
        '<path d="M40 18 L40 40 L56 50" fill="none" stroke="#d8f4ff" stroke-width="6" stroke-linecap="round"/>',
    ], "the clock glyph that marks a slow-motion zone")
    svg("laser_emitter", 80, 80, [
        f'<circle cx="40" cy="40" r="30" fill="#42304f" stroke="{INK}" stroke-width="5"/>',
        '<circle cx="40" cy="40" r="14" fill="#ff3d6e"/>',
        '<circle cx="35" cy="35" r="5" fill="#ffc2d2"/>',
    ], "the laser spawner's eye")
    svg("laser_shot", 60, 20, [
        '<rect x="2" y="4" width="56" height="12" rx="6" fill="#ff3d6e"/>',
        '<rect x="10" y="7" width="40" height="6" rx="3" fill="#ffd6e0"/>',
    ], "an energy shot")
    svg("gate_leaf", 60, 300, [
        f'<rect x="4" y="2" width="52" height="296" rx="4" fill="#7a5a3a" stroke="{INK}" stroke-width="5"/>',
        *[f'<rect x="10" y="{y}" width="40" height="10" rx="2" fill="{BRASS}" stroke="{INK}" stroke-width="2"/>' for y in (30, 140, 250)],
    ], "a gate leaf, 3 units tall")
    svg("gate_lock", 40, 50, [
        f'<path d="M10 22 V14 A10 10 0 0 1 30 14 V22" fill="none" stroke="{INK}" stroke-width="6"/>',
        f'<rect x="4" y="20" width="32" height="28" rx="5" fill="#ffc928" stroke="{INK}" stroke-width="4"/>',
        f'<circle cx="20" cy="33" r="4" fill="{INK}"/>',
    ], "the padlock shown on a locked gate")
    svg("door_switch_base", 60, 60, [
        f'<rect x="6" y="4" width="48" height="52" rx="6" fill="#555a60" stroke="{INK}" stroke-width="5"/>',
        '<circle cx="30" cy="36" r="8" fill="#e04a3a"/>',
        f'<rect x="22" y="4" width="16" height="8" rx="3" fill="{INK}"/>',
    ], "a lever switch's box")
    svg("door_switch_handle", 20, 50, [
        f'<rect x="5" y="8" width="10" height="40" rx="4" fill="{BRASS}" stroke="{INK}" stroke-width="3"/>',
        f'<circle cx="10" cy="8" r="7" fill="#e04a3a" stroke="{INK}" stroke-width="3"/>',
    ], "a lever switch's handle, pivot at its foot")
    svg("door_slab", 60, 300, [
        f'<rect x="4" y="2" width="52" height="296" fill="#6a6f78" stroke="{INK}" stroke-width="5"/>',
        *[f'<circle cx="16" cy="{y}" r="4" fill="{STEEL}"/><circle cx="44" cy="{y}" r="4" fill="{STEEL}"/>' for y in (20, 150, 280)],
    ], "a steel door slab, 3 units tall")
    belt = "".join(f'<rect x="{x}" y="6" width="10" height="18" fill="#2b2b30"/>' for x in range(6, 400, 24))
    svg("conveyor_4", 400, 100, [
        f'<rect x="4" y="30" width="392" height="66" fill="#5a4636" stroke="{INK}" stroke-width="4"/>',
        *[f'<rect x="{x}" y="50" width="30" height="8" rx="3" fill="{BRASS}"/>' for x in range(30, 380, 70)],
        f'<rect x="2" y="2" width="396" height="36" rx="18" fill="#4a4e55" stroke="{INK}" stroke-width="4"/>',
        belt,
        *[f'<circle cx="{x}" cy="20" r="10" fill="{BRASS}" stroke="{INK}" stroke-width="3"/>' for x in (22, 378)],
    ], "a conveyor belt on its housing, one 4 x 1 block")


def art_row():
    svg("row_plate", 200, 40, [
        f'<rect x="3" y="3" width="194" height="34" rx="8" fill="#5aa0c8" stroke="{INK}" stroke-width="5"/>',
        '<rect x="16" y="10" width="168" height="8" rx="4" fill="#a8dcf0"/>',
        *[f'<circle cx="{x}" cy="28" r="3" fill="{INK}"/>' for x in (20, 180)],
    ], "a plate of a show/hide row, 2 x 0.4")


def art_zones():
    svg("dark_cover", 800, 500, [
        '<rect x="0" y="0" width="800" height="500" rx="40" fill="#0d0b14"/>',
        '<rect x="20" y="20" width="760" height="460" rx="30" fill="none" stroke="#1d1826" stroke-width="14"/>',
    ], "the cover of a dark room, 8 x 5 units")
    svg("bush", 200, 120, [
        f'<path d="M10 118 C0 80 30 56 58 64 C64 26 112 14 130 46 C160 30 198 56 188 92 C200 104 196 118 190 118 Z" fill="#3f8a3a" stroke="{INK}" stroke-width="5"/>',
        '<path d="M46 96 C60 80 80 80 92 94 M112 86 C126 70 146 72 156 88" fill="none" stroke="#6cbf5a" stroke-width="6" stroke-linecap="round"/>',
    ], "a hiding bush, 2 units wide")
    svg("pipe_passage", 300, 120, [
        f'<rect x="4" y="4" width="292" height="30" fill="#6a6f78" stroke="{INK}" stroke-width="5"/>',
        *[f'<circle cx="{x}" cy="19" r="5" fill="{STEEL}"/>' for x in range(24, 290, 40)],
    ], "the low ceiling of a small passage, 3 units wide")


def art_works():
    """The steam works' own pieces: the lift and its arrows, the key box, shells and darts, the
    steam mine, cogs, lamps and the far cog wall the levels scroll behind."""
    svg("lift_car", 200, 100, [
        f'<rect x="3" y="3" width="194" height="94" rx="6" fill="#5d4a3a" stroke="{INK}" stroke-width="5"/>',
        f'<rect x="3" y="3" width="194" height="22" rx="6" fill="{BRASS}" stroke="{INK}" stroke-width="5"/>',
        *[f'<line x1="{x}" y1="30" x2="{x + 30}" y2="92" stroke="#8a6a4e" stroke-width="6"/>' for x in range(14, 170, 34)],
        *[f'<circle cx="{x}" cy="14" r="5" fill="{INK}"/>' for x in (20, 100, 180)],
    ], "the lift's car, 2 x 1, its deck on top")
    svg("lift_shaft", 240, 100, [
        '<rect x="0" y="0" width="240" height="100" fill="#2c2420" fill-opacity="0.55"/>',
        f'<rect x="6" y="0" width="14" height="100" fill="{COPPER}" stroke="{INK}" stroke-width="3"/>',
        f'<rect x="220" y="0" width="14" height="100" fill="{COPPER}" stroke="{INK}" stroke-width="3"/>',
        '<line x1="20" y1="10" x2="220" y2="90" stroke="#4a3c32" stroke-width="5"/>',
        '<line x1="220" y1="10" x2="20" y2="90" stroke="#4a3c32" stroke-width="5"/>',
    ], "one unit of the lift's shaft, stretched to its height")
    for name, pts in (("lift_arrow_up", "30,6 56,44 38,44 38,56 22,56 22,44 4,44"),
                      ("lift_arrow_down", "30,56 56,18 38,18 38,6 22,6 22,18 4,18")):
        svg(name, 60, 62, [
            f'<polygon points="{pts}" fill="#ffcf3a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        ], "a lift arrow the hero clicks")
    svg("key_box", 100, 100, [
        f'<rect x="3" y="3" width="94" height="94" rx="8" fill="{COPPER}" stroke="{INK}" stroke-width="5"/>',
        f'<rect x="14" y="14" width="72" height="72" rx="4" fill="#9a5432" stroke="{INK}" stroke-width="3"/>',
        *[f'<circle cx="{x}" cy="{y}" r="4" fill="{BRASS}"/>' for x in (10, 90) for y in (10, 90)],
    ], "a riveted key box, one unit")
    svg("key_emblem", 60, 60, [
        f'<circle cx="20" cy="30" r="13" fill="none" stroke="#ffcf3a" stroke-width="7"/>',
        '<path d="M32 30 H54 M46 30 V40 M52 30 V38" stroke="#ffcf3a" stroke-width="7" stroke-linecap="round"/>',
    ], "the key shown on a key box")
    svg("steam_valve", 200, 40, [
        f'<rect x="3" y="3" width="194" height="34" rx="6" fill="{STEEL}" stroke="{INK}" stroke-width="5"/>',
        *[f'<rect x="{x}" y="12" width="20" height="16" rx="3" fill="#6a6f78"/>' for x in range(20, 180, 40)],
    ], "a steel plate a key box lets down, 2 x 0.4")
    svg("big_shell", 160, 80, [
        f'<path d="M10 8 H110 C140 8 156 26 156 40 C156 54 140 72 110 72 H10 Z" fill="{COPPER}" stroke="{INK}" stroke-width="6"/>',
        f'<rect x="4" y="4" width="22" height="72" rx="4" fill="{BRASS}" stroke="{INK}" stroke-width="5"/>',
        '<path d="M40 22 H108" stroke="#e3a07a" stroke-width="8" stroke-linecap="round"/>',
    ], "a big brass shell flying right, 1.6 x 0.8")
    svg("dart", 80, 30, [
        f'<path d="M2 6 L14 15 L2 24" fill="none" stroke="{COPPER}" stroke-width="5" stroke-linejoin="round"/>',
        f'<path d="M6 12 H52 V4 L78 15 L52 26 V18 H6 Z" fill="{STEEL}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
    ], "a falling row's dart, its head to the right")
    spikes = " ".join(f"{50 + 46 * math.cos(a * math.pi / 4):.1f},{50 + 46 * math.sin(a * math.pi / 4):.1f}"
                      f" {50 + 30 * math.cos((a + 0.5) * math.pi / 4):.1f},{50 + 30 * math.sin((a + 0.5) * math.pi / 4):.1f}"
                      for a in range(8))
    svg("steam_mine", 100, 100, [
        f'<polygon points="{spikes}" fill="{STEEL}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        f'<circle cx="50" cy="50" r="28" fill="#42304f" stroke="{INK}" stroke-width="5"/>',
        '<circle cx="50" cy="50" r="10" fill="#ff5a3a"/>',
    ], "a spiked steam mine that can be shot apart")
    svg("puff", 40, 40, ['<circle cx="20" cy="20" r="17" fill="#e9e4dc"/>'], "a puff of steam")
    teeth = []
    for i in range(12):
        a = i * math.pi / 6
        teeth.append(f'<rect x="44" y="2" width="12" height="18" rx="2" fill="{BRASS}" stroke="{INK}" stroke-width="3" '
                     f'transform="rotate({math.degrees(a):.0f} 50 50)"/>')
    svg("cog", 100, 100, [
        *teeth,
        f'<circle cx="50" cy="50" r="36" fill="{BRASS}" stroke="{INK}" stroke-width="5"/>',
        f'<circle cx="50" cy="50" r="12" fill="#6b4f3a" stroke="{INK}" stroke-width="4"/>',
        *[f'<circle cx="{50 + 22 * math.cos(k * math.pi / 2):.1f}" cy="{50 + 22 * math.sin(k * math.pi / 2):.1f}" r="5" fill="#8a6a2e"/>'
          for k in range(4)],
    ], "a brass cog")
    far = []
    for cx, cy, r in ((120, 160, 110), (330, 90, 80), (470, 230, 120), (700, 120, 95)):
        far.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#6e5a4a" stroke-width="{r // 4}" '
                   f'stroke-dasharray="{r // 5} {r // 6}"/>')
        far.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.55:.0f}" fill="#5b4a3d"/>')
    svg("far_cogs", 800, 360, [
        *far,
        '<rect x="0" y="300" width="800" height="60" fill="#4a3c32"/>',
        *[f'<rect x="{x}" y="120" width="22" height="190" fill="#544438"/>' for x in (40, 260, 600)],
    ], "the works' far wall of idle cogs and chimneys, seen through the haze")
    for i, glow in enumerate(("#ffd27a", "#ffe4a8", "#ffc35a")):
        svg(f"lamp_{i}", 50, 80, [
            f'<rect x="19" y="0" width="12" height="14" fill="{INK}"/>',
            f'<circle cx="25" cy="44" r="{22 + i * 2}" fill="{glow}" fill-opacity="0.25"/>',
            f'<path d="M10 20 H40 L36 66 H14 Z" fill="{glow}" stroke="{INK}" stroke-width="4"/>',
            f'<rect x="8" y="64" width="34" height="10" rx="3" fill="{BRASS}" stroke="{INK}" stroke-width="3"/>',
        ], "a gas lamp, flicker frame " + str(i + 1))
    svg("reveal_half", 300, 150, [
        f'<rect x="3" y="3" width="294" height="144" fill="#5a4636" stroke="{INK}" stroke-width="5"/>',
        *[f'<rect x="{x}" y="20" width="30" height="110" rx="6" fill="#6b5544" stroke="{INK}" stroke-width="3"/>'
          for x in range(20, 280, 50)],
    ], "one half of a sliding wall, 3 x 1.5")
    svg("sag_plate", 200, 40, [
        f'<rect x="3" y="3" width="194" height="34" rx="4" fill="#a87444" stroke="{INK}" stroke-width="5"/>',
        '<path d="M20 20 L60 14 L100 22 L140 12 L180 20" fill="none" stroke="#7a5032" stroke-width="4"/>',
    ], "a cracked plank that sags under the hero, 2 x 0.4")
    svg("cart", 200, 60, [
        f'<rect x="3" y="3" width="194" height="34" rx="6" fill="#6a6f78" stroke="{INK}" stroke-width="5"/>',
        *[f'<circle cx="{x}" cy="46" r="12" fill="{BRASS}" stroke="{INK}" stroke-width="4"/>' for x in (40, 160)],
    ], "a rail cart the hero rides, 2 wide")
    svg("clock_plate", 60, 60, [
        f'<circle cx="30" cy="30" r="26" fill="{BRASS}" stroke="{INK}" stroke-width="5"/>',
        f'<path d="M30 12 V30 L42 38" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>',
    ], "the brass clock plate of a slow-motion switch")
    svg("hanging_sign", 160, 120, [
        f'<line x1="30" y1="0" x2="30" y2="40" stroke="{INK}" stroke-width="5"/>',
        f'<line x1="130" y1="0" x2="130" y2="40" stroke="{INK}" stroke-width="5"/>',
        f'<rect x="6" y="36" width="148" height="80" rx="8" fill="{COPPER}" stroke="{INK}" stroke-width="5"/>',
        '<path d="M30 76 H130 M110 60 L130 76 L110 92" fill="none" stroke="#ffe0b0" stroke-width="9" stroke-linecap="round"/>',
    ], "a sign hanging on two chains, rattled by the works")


BG = os.path.join(ROOT, "content", "sprites", "background")


def backdrop(name, w, h, body, comment):
    files.write_svg(BG, name, w, h, body, comment)


def art_backdrops():
    """The works' backdrops (baked to PNG by bake.sh like the outdoor ones): a smoky brass sky, a
    far row of chimneys and idle cogs, drifting steam, and near gantries and pipes. Each strip
    starts and ends alike so it repeats sideways; far layers are outlined in their own darker tint."""
    for name, top, mid, low in (("works_sky", "#6b4a3a", "#b07a4a", "#e8b77a"),
                                ("works_sky_dusk", "#3a2c3e", "#7a4a4a", "#d08a5a")):
        backdrop(name, 256, 768, [
            '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="0.55" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{low}"/></linearGradient></defs>',
            '<rect width="256" height="768" fill="url(#g)"/>',
        ], "the smoke-browned sky over the works")
    far = []
    for x, w, h in ((40, 34, 210), (210, 26, 250), (430, 40, 190), (640, 30, 240), (860, 36, 200)):
        far.append(f'<rect x="{x}" y="{320 - h}" width="{w}" height="{h}" fill="#8a5e48" stroke="#7a5040" stroke-width="3"/>')
        far.append(f'<rect x="{x - 6}" y="{320 - h}" width="{w + 12}" height="14" fill="#7a5040"/>')
    for cx, cy, r in ((120, 250, 90), (330, 270, 70), (560, 240, 100), (780, 265, 80), (960, 255, 60)):
        far.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#946652" stroke-width="{r // 3}" '
                   f'stroke-dasharray="{r // 4} {r // 5}"/>')
        far.append(f'<circle cx="{cx}" cy="{cy}" r="{r // 2}" fill="#8a5e48"/>')
    backdrop("works_far", 1024, 320, [
        *far,
        '<path d="M0 290 H1024 V320 H0 Z" fill="#8a5e48"/>',
    ], "far chimneys and idle cogs of the works")
    puffs = []
    for i, (cx, cy) in enumerate(((60, 120), (250, 80), (430, 140), (610, 90), (800, 130), (980, 100))):
        for k in range(3):
            puffs.append(f'<circle cx="{cx + k * 34}" cy="{cy - k * 12}" r="{30 + k * 8}" fill="#f2e6d8" fill-opacity="0.35"/>')
        # a denser core, so the strip reads as steam and not as haze
        puffs.append(f'<circle cx="{cx + 34}" cy="{cy - 6}" r="22" fill="#f6ede2" fill-opacity="0.9"/>')
    backdrop("works_steam", 1024, 260, puffs, "steam drifting from the chimneys")
    near = [
        '<path d="M0 400 V250 H1024 V400 Z" fill="#5a3e30" stroke="#4a3228" stroke-width="4"/>',
        '<rect x="0" y="230" width="1024" height="22" fill="#6e4c38"/>',
    ]
    for x in range(0, 1024, 128):
        near.append(f'<rect x="{x + 20}" y="120" width="18" height="112" fill="#6e4c38" stroke="#4a3228" stroke-width="3"/>')
        near.append(f'<path d="M{x + 29} 130 L{x + 100} 230 M{x + 29} 230 L{x + 100} 130" stroke="#4a3228" stroke-width="6"/>')
    near.append('<rect x="0" y="110" width="1024" height="16" fill="#7a5640" stroke="#4a3228" stroke-width="3"/>')
    for x in range(64, 1024, 256):
        near.append(f'<rect x="{x}" y="260" width="90" height="60" rx="8" fill="#6e4c38" stroke="#4a3228" stroke-width="4"/>')
        near.append(f'<circle cx="{x + 45}" cy="290" r="16" fill="#a07040"/>')
    backdrop("works_near", 1024, 400, near, "near gantries, girders and boiler housings")
    clock = list(near)
    for x in range(192, 1024, 512):
        clock.append(f'<circle cx="{x}" cy="160" r="80" fill="#c9a060" stroke="#4a3228" stroke-width="8"/>')
        clock.append(f'<circle cx="{x}" cy="160" r="64" fill="#f0dcb0"/>')
        clock.extend(f'<rect x="{x - 3}" y="100" width="6" height="14" fill="#4a3228" transform="rotate({a} {x} 160)"/>'
                     for a in range(0, 360, 30))
        clock.append(f'<path d="M{x} 160 V112 M{x} 160 L{x + 36} 176" stroke="#4a3228" stroke-width="7" stroke-linecap="round"/>')
    backdrop("works_clocks", 1024, 400, clock, "near gantries with the tower clocks that set the works' pace")


def clip(name, length, loop, curves, events=None):
    c = {"name": name, "length": length, "loop": loop, "curves": curves}
    if events:
        c["events"] = events
    write_json(ANIM, name + ".clip.json", c)


def curve(path, prop, keys, interp="smooth"):
    return {"path": path, "property": prop, "interpolation": interp, "keys": keys}


def controller(name, params, clips, default, states, transitions):
    write_json(ANIM, name + ".controller.json", {
        "parameters": params, "clips": [c + ".clip.json" for c in clips],
        "defaultState": default, "states": states, "transitions": transitions})


def anims():
    jitter = [[round(i * 0.05, 2), (0.05 if i % 2 else -0.05)] for i in range(9)]
    clip("kit_idle", 1, True, [curve("Art", "position.x", [[0, 0], [1, 0]])])
    clip("kit_shake", 0.4, True, [curve("Art", "position.x", jitter, "linear")])
    controller("kit_shaker", [{"name": "shake", "type": "trigger"}, {"name": "Shake", "type": "trigger"},
                              {"name": "reset", "type": "trigger"}],
               ["kit_idle", "kit_shake"], "Idle",
               [{"name": "Idle", "clip": "kit_idle"}, {"name": "Shake", "clip": "kit_shake"}],
               [{"from": "Any", "to": "Shake", "conditions": [{"parameter": "shake", "mode": "If"}]},
                {"from": "Any", "to": "Shake", "conditions": [{"parameter": "Shake", "mode": "If"}]},
                {"from": "Any", "to": "Idle", "conditions": [{"parameter": "reset", "mode": "If"}]}])
    clip("spring_push", 0.3, False, [
        curve("Coil", "scale.y", [[0, 1], [0.06, 0.55], [0.16, 1.35], [0.3, 1]]),
    ])
    clip("spring_idle", 1, True, [curve("Coil", "scale.y", [[0, 1], [1, 1]])])
    controller("spring", [{"name": "jump", "type": "trigger"}], ["spring_idle", "spring_push"], "Idle",
               [{"name": "Idle", "clip": "spring_idle"}, {"name": "Push", "clip": "spring_push"}],
               [{"from": "Any", "to": "Push", "canTransitionToSelf": True,
                 "conditions": [{"parameter": "jump", "mode": "If"}]},
                {"from": "Push", "to": "Idle", "exitTime": 1}])
    clip("bubble_idle", 1.6, True, [
        curve("Art", "scale.x", [[0, 1], [0.8, 1.06], [1.6, 1]]),
        curve("Art", "scale.y", [[0, 1], [0.8, 0.95], [1.6, 1]]),
    ])
    clip("bubble_pop", 0.25, False, [
        curve("Art", "scale.x", [[0, 1], [0.25, 1.5]]), curve("Art", "scale.y", [[0, 1], [0.25, 1.5]]),
    ])
    clip("bubble_gone", 1, True, [curve("Art", "scale.x", [[0, 0.05], [1, 0.05]]),
                                  curve("Art", "scale.y", [[0, 0.05], [1, 0.05]])])
    controller("bubble", [{"name": "hide", "type": "trigger"}, {"name": "isUsed", "type": "bool"}],
               ["bubble_idle", "bubble_pop", "bubble_gone"], "Idle",
               [{"name": "Idle", "clip": "bubble_idle"}, {"name": "Pop", "clip": "bubble_pop"},
                {"name": "Gone", "clip": "bubble_gone"}],
               [{"from": "Any", "to": "Pop", "conditions": [{"parameter": "hide", "mode": "If"}]},
                {"from": "Pop", "to": "Gone", "exitTime": 1},
                {"from": "Gone", "to": "Idle", "conditions": [{"parameter": "isUsed", "mode": "IfNot"}]}])
    clip("cannon_aim", 2.4, True, [curve("Barrel", "rotation", [[0, 15], [1.2, 75], [2.4, 15]])])
    clip("cannon_rest", 1, True, [curve("Barrel", "rotation", [[0, 45], [1, 45]])])
    controller("cannon", [{"name": "Rotate", "type": "bool"}], ["cannon_rest", "cannon_aim"], "Rest",
               [{"name": "Rest", "clip": "cannon_rest"}, {"name": "Aim", "clip": "cannon_aim"}],
               [{"from": "Rest", "to": "Aim", "conditions": [{"parameter": "Rotate", "mode": "If"}]},
                {"from": "Aim", "to": "Rest", "conditions": [{"parameter": "Rotate", "mode": "IfNot"}]}])
    clip("switch_open", 0.3, False, [curve("Lever", "rotation", [[0, 30], [0.3, -30]])])
    clip("switch_opened", 1, True, [curve("Lever", "rotation", [[0, -30], [1, -30]])])
    clip("switch_idle", 1, True, [curve("Lever", "rotation", [[0, 30], [1, 30]])])
    controller("door_switch", [{"name": "open", "type": "trigger"}], ["switch_idle", "switch_open", "switch_opened"],
               "Idle", [{"name": "Idle", "clip": "switch_idle"}, {"name": "Open", "clip": "switch_open"},
                        {"name": "Opened", "clip": "switch_opened"}],
               [{"from": "Any", "to": "Open", "conditions": [{"parameter": "open", "mode": "If"}]},
                {"from": "Open", "to": "Opened", "exitTime": 1}])
    clip("laser_pulse", 0.6, True, [curve("Art", "scale.x", [[0, 1], [0.3, 1.15], [0.6, 1]]),
                                     curve("Art", "scale.y", [[0, 1], [0.3, 1.15], [0.6, 1]])])
    clip("bush_rest", 1, True, [curve("Art", "scale.y", [[0, 1], [1, 1]])])
    clip("bush_hide", 0.8, True, [curve("Art", "scale.x", [[0, 1], [0.4, 1.04], [0.8, 1]]),
                                  curve("Art", "scale.y", [[0, 1], [0.4, 0.96], [0.8, 1]])])
    controller("bush", [{"name": "active", "type": "bool"}], ["bush_rest", "bush_hide"], "Rest",
               [{"name": "Rest", "clip": "bush_rest"}, {"name": "Hide", "clip": "bush_hide"}],
               [{"from": "Rest", "to": "Hide", "conditions": [{"parameter": "active", "mode": "If"}]},
                {"from": "Hide", "to": "Rest", "conditions": [{"parameter": "active", "mode": "IfNot"}]}])
    controller("laser_emitter", [], ["laser_pulse"], "Pulse", [{"name": "Pulse", "clip": "laser_pulse"}], [])


def anims_works():
    # The two halves wait apart (hidden until the hero comes) and slide together into view.
    clip("reveal_closed", 1, True, [curve("Up", "position.y", [[0, 2.4], [1, 2.4]]),
                                    curve("Down", "position.y", [[0, -2.4], [1, -2.4]])])
    clip("reveal_open", 1.2, False, [curve("Up", "position.y", [[0, 2.4], [1.2, 0.75]]),
                                     curve("Down", "position.y", [[0, -2.4], [1.2, -0.75]])])
    clip("reveal_opened", 1, True, [curve("Up", "position.y", [[0, 0.75], [1, 0.75]]),
                                    curve("Down", "position.y", [[0, -0.75], [1, -0.75]])])
    controller("sliding_reveal", [{"name": "show", "type": "trigger"}],
               ["reveal_closed", "reveal_open", "reveal_opened"], "Closed",
               [{"name": "Closed", "clip": "reveal_closed"}, {"name": "Open", "clip": "reveal_open"},
                {"name": "Opened", "clip": "reveal_opened"}],
               [{"from": "Any", "to": "Open", "conditions": [{"parameter": "show", "mode": "If"}]},
                {"from": "Open", "to": "Opened", "exitTime": 1}])
    clip("sag_rest", 1, True, [curve("Art", "rotation", [[0, 0], [1, 0]])])
    clip("sag_down", 0.5, False, [curve("Art", "rotation", [[0, 0], [0.15, -4], [0.3, -2], [0.5, -6]]),
                                  curve("Art", "position.y", [[0, 0], [0.5, -0.12]])])
    controller("sag_plate", [{"name": "contact", "type": "bool"}], ["sag_rest", "sag_down"], "Rest",
               [{"name": "Rest", "clip": "sag_rest"}, {"name": "Sag", "clip": "sag_down"}],
               [{"from": "Rest", "to": "Sag", "conditions": [{"parameter": "contact", "mode": "If"}]}])


def sfx(name, layers, volume=0.8):
    write_json(SND, name + ".sfx.json", {"volume": volume, "layers": layers})


def env(a, d, s, r):
    return {"attack": a, "decay": d, "sustain": s, "release": r}


def sounds():
    sfx("spring", [{"wave": "triangle", "freq": 180, "freqEnd": 900, "slide": "easeOut", "duration": 0.18,
                    "envelope": env(0.002, 0.1, 0.4, 0.1)},
                   {"wave": "square", "duty": 0.2, "freq": 90, "freqEnd": 60, "duration": 0.05, "volume": 0.4,
                    "envelope": env(0.001, 0.04, 0.2, 0.05), "lowpass": 1800}], 0.6)
    sfx("bubble_pop", [{"wave": "sine", "freq": 500, "freqEnd": 1400, "slide": "exponential", "duration": 0.08,
                        "envelope": env(0.001, 0.05, 0.3, 0.05)}])
    sfx("cannon_fire", [{"wave": "noise", "freq": 1800, "freqEnd": 200, "duration": 0.25, "seed": 7, "lowpass": 2200,
                         "envelope": env(0.001, 0.2, 0.3, 0.25)},
                        {"wave": "sine", "freq": 90, "freqEnd": 40, "duration": 0.3, "volume": 0.8,
                         "envelope": env(0.001, 0.2, 0.4, 0.2)}], 0.7)
    sfx("cannon_load", [{"wave": "square", "duty": 0.35, "freq": 140, "freqEnd": 220, "duration": 0.12,
                         "envelope": env(0.003, 0.08, 0.3, 0.08), "lowpass": 2500}])
    sfx("bridge_creak", [{"wave": "saw", "freq": 120, "freqEnd": 80, "slide": "linear", "duration": 0.35,
                          "envelope": env(0.02, 0.2, 0.5, 0.15), "lowpass": 900}])
    sfx("shatter", [{"wave": "noise", "freq": 4000, "freqEnd": 800, "duration": 0.2, "seed": 13, "lowpass": 5000,
                     "envelope": env(0.001, 0.15, 0.2, 0.15)}])
    sfx("block_fall", [{"wave": "saw", "freq": 300, "freqEnd": 90, "slide": "easeIn", "duration": 0.4,
                        "envelope": env(0.01, 0.3, 0.4, 0.1), "lowpass": 1500}], 0.6)
    sfx("gate_open", [{"wave": "saw", "freq": 70, "freqEnd": 110, "slide": "linear", "duration": 0.9,
                       "envelope": env(0.05, 0.4, 0.6, 0.3), "lowpass": 700}], 0.7)
    sfx("gate_locked", [{"wave": "square", "duty": 0.5, "freq": 160, "duration": 0.06,
                         "envelope": env(0.001, 0.04, 0.2, 0.03), "lowpass": 1500},
                        {"wave": "square", "duty": 0.5, "freq": 120, "duration": 0.06, "delay": 0.09,
                         "envelope": env(0.001, 0.04, 0.2, 0.03), "lowpass": 1500}])
    sfx("unlock", [{"wave": "triangle", "freq": 660, "freqEnd": 990, "duration": 0.1,
                    "envelope": env(0.002, 0.06, 0.4, 0.08)},
                   {"wave": "triangle", "freq": 990, "freqEnd": 1320, "duration": 0.12, "delay": 0.1,
                    "envelope": env(0.002, 0.06, 0.4, 0.1)}])
    sfx("lever", [{"wave": "noise", "freq": 2500, "freqEnd": 1200, "duration": 0.05, "seed": 3, "lowpass": 3000,
                   "envelope": env(0.001, 0.04, 0.1, 0.03)},
                  {"wave": "square", "duty": 0.3, "freq": 200, "freqEnd": 140, "duration": 0.08, "volume": 0.5,
                   "envelope": env(0.001, 0.06, 0.2, 0.05), "lowpass": 1800}])
    sfx("fire_hurt", [{"wave": "noise", "freq": 900, "freqEnd": 300, "duration": 0.2, "seed": 21, "lowpass": 1600,
                       "envelope": env(0.01, 0.12, 0.3, 0.1)}], 0.6)
    sfx("row_tick", [{"wave": "triangle", "freq": 1320, "duration": 0.03, "envelope": env(0.001, 0.03, 0.1, 0.03)}],
        0.5)
    sfx("laser", [{"wave": "square", "duty": 0.15, "freq": 1400, "freqEnd": 300, "slide": "exponential",
                   "duration": 0.15, "envelope": env(0.001, 0.1, 0.2, 0.06), "lowpass": 6000}], 0.6)


def sounds_works():
    sfx("lift_click", [{"wave": "square", "duty": 0.25, "freq": 900, "freqEnd": 600, "duration": 0.05,
                        "envelope": env(0.001, 0.04, 0.2, 0.03), "lowpass": 4000},
                       {"wave": "noise", "freq": 3000, "duration": 0.03, "seed": 5, "delay": 0.05, "lowpass": 3500,
                        "envelope": env(0.001, 0.02, 0.1, 0.02)}], 0.6)
    sfx("lift_hum", [{"wave": "saw", "freq": 55, "duration": 1.0, "lowpass": 500,
                      "envelope": env(0.05, 0.1, 0.9, 0.05)},
                     {"wave": "square", "duty": 0.5, "freq": 110, "duration": 1.0, "volume": 0.2, "lowpass": 700,
                      "envelope": env(0.05, 0.1, 0.9, 0.05)}], 0.35)
    sfx("steam_hiss", [{"wave": "noise", "freq": 6000, "freqEnd": 2500, "duration": 0.5, "seed": 17, "lowpass": 7000,
                        "envelope": env(0.02, 0.3, 0.4, 0.2)}], 0.5)
    sfx("clank", [{"wave": "square", "duty": 0.4, "freq": 320, "freqEnd": 180, "duration": 0.1,
                   "envelope": env(0.001, 0.08, 0.2, 0.06), "lowpass": 2500},
                  {"wave": "noise", "freq": 2000, "duration": 0.06, "seed": 9, "lowpass": 2600,
                   "envelope": env(0.001, 0.05, 0.1, 0.04)}], 0.6)


def templates():
    shaker = "anim/kit_shaker.controller.json"
    t = {}
    t["Spikes"] = {"name": "Spikes", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.9, 0.35], "offset": [0, 0.18]},
        {"type": "KillPlayerOnTouch"}], "children": [
        {"name": "Art", "position": [0, 0.22], "components": [
            {"type": "SpriteRenderer", "sprite": sprite("spikes"), "sortingLayer": "Front"}]}]}
    t["KillZone"] = {"name": "KillZone", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [4, 1]},
        {"type": "KillPlayerOnTouch", "thisIsKillZone": True, "killEnemies": True}]}
    t["SpikedShards"] = {"name": "SpikedShards", "components": [
        {"type": "ParticleEmitter", "looping": False, "duration": 0.5, "rateOverTime": 0, "bursts": [[0, 18]],
         "startLifetime": 0.7, "startSpeed": 4, "startSize": 0.22, "shapeAngle": 80, "gravityModifier": 1.5,
         "startColor": [1, 1, 1, 1], "colorOverLifetime": True, "endColor": [1, 1, 1, 0], "sprite": sprite("shard")},
        {"type": "BlockDestroyEffect", "timeToLive": 0.8}]}
    t["SpikedFallingBlock"] = {"name": "SpikedFallingBlock", "layer": "Platform", "components": [
        {"type": "BoxCollider2D", "size": [2, 0.32], "offset": [0, 0.16]},
        {"type": "Animator", "controller": shaker},
        {"type": "StandFallingSpikedObject", "passengerMask": ["Player", "Enemy", "HidingZone", "IgnoreAll"],
         "verticalRayCount": 8, "speed": 12, "fallingDelay": 0.6, "destroyFX": "SpikedShards",
         "soundFalling": "sounds/block_fall.sfx.json", "soundDestroy": "sounds/shatter.sfx.json"}],
        "children": [
            {"name": "Art", "components": [{"type": "SpriteRenderer", "sprite": sprite("spiked_block", (0.5, 0.5)),
                                            "sortingLayer": "Platform"}]},
            {"name": "Spikes", "position": [0, -0.16], "components": [
                {"type": "BoxCollider2D", "isTrigger": True, "size": [1.9, 0.3]},
                {"type": "GiveDamage", "Damage": 40, "damageOnce": True}]}]}
    t["BridgePlank"] = {"name": "BridgePlank", "layer": "Platform", "components": [
        {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 2.5},
        {"type": "BoxCollider2D", "size": [1, 0.26]},
        {"type": "Animator", "controller": shaker},
        {"type": "Bridge", "delayFalling": 0.5, "soundBridge": "sounds/bridge_creak.sfx.json"}],
        "children": [{"name": "Art", "components": [
            {"type": "SpriteRenderer", "sprite": sprite("bridge_plank"), "sortingLayer": "Platform"}]}]}
    t["FallingRock"] = {"name": "FallingRock", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "gravityScale": 1.5},
        {"type": "CircleCollider2D", "radius": 0.36},
        {"type": "FallingObj"}],
        # The rock's own collider is solid, so it can land; the hurt comes from a trigger a little
        # larger than it.
        "children": [
            {"name": "Art", "components": [
                {"type": "SpriteRenderer", "sprite": sprite("rock"), "sortingLayer": "Front"}]},
            {"name": "Hurt", "components": [
                {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.42},
                {"type": "GiveDamage", "Damage": 30, "damageOnce": True}]}]}
    t["Spring"] = {"name": "Spring", "layer": "Platform", "components": [
        {"type": "BoxCollider2D", "size": [0.9, 0.5], "offset": [0, 0.25]},
        {"type": "Animator", "controller": "anim/spring.controller.json"},
        {"type": "Spring", "pushHeight": 5, "soundEffect": "sounds/spring.sfx.json", "soundEffectVolume": 0.7}],
        "children": [
            {"name": "Base", "position": [0, 0.12], "components": [
                {"type": "SpriteRenderer", "sprite": sprite("spring_base"), "sortingLayer": "Platform"}]},
            {"name": "Coil", "position": [0, 0.22], "components": [
                {"type": "SpriteRenderer", "sprite": sprite("spring_coil", (0.5, 0.0)), "sortingLayer": "Platform"}]}]}
    t["JumpBubble"] = {"name": "JumpBubble", "layer": "Default", "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.8},
        {"type": "Animator", "controller": "anim/bubble.controller.json"},
        {"type": "JumpProp", "force": 20, "sound": "sounds/bubble_pop.sfx.json", "child": "Art",
         "bubble": "Bubbles"}],
        "children": [
            {"name": "Art", "components": [{"type": "SpriteRenderer", "sprite": sprite("bubble"), "sortingLayer": "Front"}]},
            {"name": "Bubbles", "components": [
                {"type": "ParticleEmitter", "rateOverTime": 4, "startLifetime": 1.2, "startSpeed": 0.6,
                 "startSize": 0.12, "shapeAngle": 40, "shapeRadius": 0.6, "colorOverLifetime": True,
                 "startColor": [1, 1, 1, 0.8], "endColor": [1, 1, 1, 0], "sprite": sprite("bubble_dot")}]}]}
    t["JumpBubbleOnce"] = json.loads(json.dumps(t["JumpBubble"]))
    t["JumpBubbleOnce"]["name"] = "JumpBubbleOnce"
    t["JumpBubbleOnce"]["components"][2]["canUseAgain"] = False
    t["Cannon"] = {"name": "Cannon", "layer": "Default", "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.55, "offset": [0, 0.3]},
        {"type": "Animator", "controller": "anim/cannon.controller.json"},
        {"type": "Cannon", "FirePoint": "Barrel/Muzzle", "force": 42, "sound": "sounds/cannon_fire.sfx.json"}],
        "children": [
            {"name": "Barrel", "position": [0, 0.3], "rotation": 45, "components": [
                {"type": "SpriteRenderer", "sprite": sprite("cannon_barrel", (0.14, 0.5)), "sortingLayer": "Front",
                 "orderInLayer": 1}],
             "children": [{"name": "Muzzle", "position": [1.2, 0]}]},
            {"name": "Base", "position": [0, 0.3], "components": [
                {"type": "SpriteRenderer", "sprite": sprite("cannon_base", (0.5, 0.5)), "sortingLayer": "Front",
                 "orderInLayer": 2}]}]}
    t["FireZone"] = {"name": "FireZone", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1, 0.9], "offset": [0, 0.45]},
        {"type": "DealDamageZone", "dealDamage": 25, "damageRate": 1}],
        "children": [
            {"name": "Grate", "position": [0, 0.1], "components": [
                {"type": "SpriteRenderer", "sprite": sprite("fire_grate"), "sortingLayer": "Front"}]},
            {"name": "Flames", "position": [0, 0.2], "rotation": 90, "components": [
                {"type": "ParticleEmitter", "rateOverTime": 18, "startLifetime": 0.6, "startSpeed": 1.4,
                 "startSize": 0.35, "shapeAngle": 12, "shapeRadius": 0.4, "colorOverLifetime": True,
                 "startColor": [1, 1, 1, 1], "endColor": [1, 0.6, 0.2, 0], "sprite": sprite("flame"),
                 "sortingLayer": "Front"}]}]}
    t["SlowMotionZone"] = {"name": "SlowMotionZone", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [4, 4]},
        {"type": "SlowGameSpeed", "speed": 0.5}],
        "children": [{"name": "Glyph", "components": [
            {"type": "SpriteRenderer", "sprite": sprite("slow_glyph"), "sortingLayer": "Default",
             "color": [1, 1, 1, 0.7]}]}]}
    # Switches its target on (it stays off until then) when the hero walks in: a laser eye, a trap.
    t["ObstacleTrigger"] = {"name": "ObstacleTrigger", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1, 5], "offset": [0, 2.5]},
        {"type": "TriggerObstacles", "resetWhenPlayerDead": True}]}
    t["LaserShot"] = {"name": "LaserShot", "layer": "Enemy", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.5, 0.16]},
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "LaserBulletUpDown", "speedMin": 3, "speedMax": 4, "timeToLive": 6},
        {"type": "GiveDamage", "Damage": 25, "damageOnce": True}],
        "children": [{"name": "Art", "components": [
            {"type": "SpriteRenderer", "sprite": sprite("laser_shot"), "sortingLayer": "Front"}]}]}
    t["LaserSpawner"] = {"name": "LaserSpawner", "layer": "Default", "components": [
        {"type": "Animator", "controller": "anim/laser_emitter.controller.json"},
        {"type": "LaserBulletupDownManager", "laserBullet": "LaserShot", "delaySpawn": 0.6, "delayAttack": 1,
         "numberBullet": 3, "Points": ["P1", "P2", "P3"]}],
        "children": [
            {"name": "Art", "components": [{"type": "SpriteRenderer", "sprite": sprite("laser_emitter"),
                                            "sortingLayer": "Front"}]},
            {"name": "P1", "position": [-1.5, -1]}, {"name": "P2", "position": [0, -1.3]},
            {"name": "P3", "position": [1.5, -1]}]}
    t["Gate"] = {"name": "Gate", "layer": "Default", "components": [
        {"type": "TheGate", "gate": "Leaf", "speed": 2, "moveY": 3, "checkingRadius": 1.6,
         "buttonTrigger": "Lock", "soundOpen": "sounds/gate_open.sfx.json",
         "soundLocked": "sounds/gate_locked.sfx.json", "soundUnlock": "sounds/unlock.sfx.json",
         "openFX": "CollectSparkle"}],
        "children": [
            {"name": "Leaf", "layer": "Ground", "position": [0, 1.5], "components": [
                {"type": "BoxCollider2D", "size": [0.56, 3]},
                {"type": "SpriteRenderer", "sprite": sprite("gate_leaf"), "sortingLayer": "Platform"}]},
            {"name": "Lock", "position": [0, 3.4], "components": [
                {"type": "SpriteRenderer", "sprite": sprite("gate_lock"), "sortingLayer": "Front"}]}]}
    t["LockedGate"] = json.loads(json.dumps(t["Gate"]))
    t["LockedGate"]["name"] = "LockedGate"
    t["LockedGate"]["components"][0]["isLocked"] = True
    t["DoorSwitch"] = {"name": "DoorSwitch", "layer": "Enemy", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.6, 0.8], "offset": [0, 0.4]},
        {"type": "Animator", "controller": "anim/door_switch.controller.json"},
        {"type": "DoorSwitch", "useCameraShake": True, "doorSound": "sounds/gate_open.sfx.json",
         "switchSound": "sounds/lever.sfx.json"}],
        "children": [
            {"name": "Lever", "position": [0, 0.58], "rotation": 30, "components": [
                {"type": "SpriteRenderer", "sprite": sprite("door_switch_handle", (0.5, 0.04)), "sortingLayer": "Front"}]},
            {"name": "Box", "position": [0, 0.3], "components": [
                {"type": "SpriteRenderer", "sprite": sprite("door_switch_base"), "sortingLayer": "Front",
                 "orderInLayer": 1}]}]}
    t["Door"] = {"name": "Door", "layer": "Ground", "components": [
        {"type": "BoxCollider2D", "size": [0.56, 3], "offset": [0, 1.5]},
        {"type": "PlatformController", "passengerMask": ["Player", "Enemy"], "localWaypoints": [[0, 0], [0, 3]],
         "speed": 1.5, "isLoop": False, "easeAmount": 1}],
        "children": [{"name": "Art", "position": [0, 1.5], "components": [
            {"type": "SpriteRenderer", "sprite": sprite("door_slab"), "sortingLayer": "Platform"}]}]}
    t["ConveyorBelt"] = {"name": "ConveyorBelt", "layer": "Ground", "components": [
        {"type": "BoxCollider2D", "size": [4, 1]},
        {"type": "SurfaceModifier", "addForce": 2.5, "forceDirection": 0}],
        "children": [
            # The push comes from a trigger over the belt; the hero takes it only while it stands on
            # the belt itself (the root's surface).
            {"name": "Push", "position": [0, 0.65], "components": [
                {"type": "BoxCollider2D", "isTrigger": True, "size": [3.9, 0.3]},
                {"type": "SurfaceModifier", "addForce": 2.5, "forceDirection": 0}]},
            {"name": "Art", "components": [
                {"type": "SpriteRenderer", "sprite": sprite("conveyor_4"), "sortingLayer": "Platform"}]}]}
    t["DarkRoom"] = {"name": "DarkRoom", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [7.6, 4.6]},
        {"type": "SpriteRenderer", "sprite": sprite("dark_cover"), "sortingLayer": "Front"},
        {"type": "DarkRoomTrigger", "overPlayer": True}]}
    t["HidingBush"] = {"name": "HidingBush", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1.6, 1.1], "offset": [0, 0.55]},
        {"type": "Animator", "controller": "anim/bush.controller.json"},
        {"type": "HidingZone", "layerEnemy": ["Enemy"], "checkRadius": 3, "anim": ""}],
        "children": [{"name": "Art", "position": [0, 0.6], "components": [
            {"type": "SpriteRenderer", "sprite": sprite("bush"), "sortingLayer": "Front", "orderInLayer": 5}]}]}
    t["SmallPassage"] = {"name": "SmallPassage", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [3, 0.9], "offset": [0, 0.45]},
        {"type": "SmallerZone", "smallerSize": 0.5}],
        "children": [{"name": "Ceiling", "layer": "Ground", "position": [0, 1.15], "components": [
            {"type": "BoxCollider2D", "size": [3, 0.3]},
            {"type": "SpriteRenderer", "sprite": sprite("pipe_passage", (0.5, 0.9)), "sortingLayer": "Platform"}]}]}
    t["ShowHideRow"] = {"name": "ShowHideRow", "layer": "Default", "components": [
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "ShowHidePlatformer", "showTime": 1, "sound": "sounds/row_tick.sfx.json", "ASource": "",
         "platformers": ["A", "B", "C"]}],
        "children": [{"name": n, "layer": "Platform", "position": [x, 0], "components": [
            {"type": "BoxCollider2D", "size": [2, 0.4]},
            {"type": "SpriteRenderer", "sprite": sprite("row_plate"), "sortingLayer": "Platform"}]}
            for n, x in (("A", -2), ("B", 0), ("C", 2))]}
    t["FlashEffect"] = {"name": "FlashEffect", "components": [
        {"type": "ScreenFade", "order": 8}, {"type": "FadeInOutEffect", "image": ""}]}
    t["FlashTrigger"] = {"name": "FlashTrigger", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1, 4]},
        {"type": "FadeInOutTrigger", "timeShow": 0.15, "timeHold": 0.1, "timeHide": 0.6,
         "sound": "sounds/shatter.sfx.json"}]}
    for name, data in t.items():
        write_json(TPL, name + ".json", data)


def lift(name, rises):
    """A lift whose stops are `rises` units above its foot; the root stands at the first stop, the
    car's deck flush with the floor there. The car follows the Track marker the Elevator moves, so
    it carries riders like any moving platform."""
    stops = [0] + list(rises)
    top = stops[-1]
    children = [
        {"name": "Shaft", "position": [0, top / 2], "scale": [1, top + 1], "components": [
            {"type": "SpriteRenderer", "sprite": sprite("lift_shaft"), "sortingLayer": "Default",
             "orderInLayer": -50}]},
        {"name": "Track", "position": [0, 0]},
        {"name": "Car", "layer": "Platform", "position": [0, 0], "components": [
            {"type": "BoxCollider2D", "size": [2, 1]},
            {"type": "SpriteRenderer", "sprite": sprite("lift_car"), "sortingLayer": "Platform"},
            {"type": "PlatformController", "verticalRayCount": 6, "horizontalRayCount": 4,
             "passengerMask": ["Player", "Enemy", "HidingZone", "IgnoreAll"], "followTarget": "Track"}]},
    ]
    for i, y in enumerate(stops):
        stop = f"Stop {i + 1}"
        children.append({"name": stop, "position": [0, y], "components": [
            {"type": "ElevatorTrigger", "radius": 1.6, "elevator": ".", "UpButton": f"{stop}/Up",
             "DownButton": f"{stop}/Down"}], "children": [
            {"name": arrow, "active": False, "position": [-1.7, dy], "components": [
                {"type": "BoxCollider2D", "isTrigger": True, "size": [0.6, 0.6]},
                {"type": "ElevatorTriggerButton", "buttonType": kind, "elevator": stop},
                {"type": "SpriteRenderer", "sprite": sprite(art), "sortingLayer": "Front", "orderInLayer": 3}]}
            for arrow, dy, kind, art in (("Up", 1.55, 0, "lift_arrow_up"), ("Down", 0.85, 1, "lift_arrow_down"))]})
    return {"name": name, "layer": "Default", "components": [
        {"type": "Elevator", "speed": 3, "movingObj": "Track", "paths": [f"Stop {i + 1}" for i in range(len(stops))],
         "clickSound": "sounds/lift_click.sfx.json", "movingSound": "sounds/lift_hum.sfx.json"}],
        "children": children}


def puff(name, colour, count, life, speed, size):
    return {"name": name, "components": [
        {"type": "ParticleEmitter", "looping": False, "duration": 0.3, "rateOverTime": 0, "bursts": [[0, count]],
         "startLifetime": life, "startSpeed": speed, "startSize": size, "shapeAngle": 180, "gravityModifier": -0.2,
         "startColor": colour, "colorOverLifetime": True, "endColor": colour[:3] + [0], "sprite": sprite("puff")},
        {"type": "AudioSource", "clip": "sounds/steam_hiss.sfx.json", "playOnAwake": True, "volume": 0.6},
        {"type": "AutoDestroy", "time": life, "onlyDisactivity": False}]}


def cog(name, size, behaviour, layer="Default", order=-60):
    return {"name": name, "layer": "Default", "scale": [size, size], "components": [
        {"type": "SpriteRenderer", "sprite": sprite("cog"), "sortingLayer": layer, "orderInLayer": order},
        behaviour]}


def templates_works():
    t = {}
    t["Elevator"] = lift("Elevator", [6])
    t["Elevator3"] = lift("Elevator3", [4, 8])
    # Bumped from below it lets down its target (a plate set in the level) and loses its key.
    t["KeyBox"] = {"name": "KeyBox", "layer": "Ground", "components": [
        {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "SpriteRenderer", "sprite": sprite("key_box"), "sortingLayer": "Platform"},
        {"type": "TriggerBoxKeyObstacle", "boxKey": "Key", "sound": "sounds/unlock.sfx.json"}],
        "children": [{"name": "Key", "components": [
            {"type": "SpriteRenderer", "sprite": sprite("key_emblem"), "sortingLayer": "Platform", "orderInLayer": 1}]}]}
    t["SteamValvePlate"] = {"name": "SteamValvePlate", "layer": "Platform", "components": [
        {"type": "BoxCollider2D", "size": [2, 0.4]},
        {"type": "SpriteRenderer", "sprite": sprite("steam_valve"), "sortingLayer": "Platform"}]}
    t["BigShell"] = {"name": "BigShell", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1.4, 0.6]},
        {"type": "AutoMoveFoward", "speed": 4, "timeToLive": 9},
        {"type": "GiveDamage", "Damage": 40, "damageOnce": True}],
        "children": [{"name": "Art", "components": [
            {"type": "SpriteRenderer", "sprite": sprite("big_shell"), "sortingLayer": "Front"}]}]}
    shell = json.loads(json.dumps(t["BigShell"]))
    # The trigger's shells wait to its right, turned to fly left along the hero's way.
    t["BigShellTrigger"] = {"name": "BigShellTrigger", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1, 5], "offset": [0, 2.5]},
        {"type": "TriggerForBigBullets", "soundShowUp": "sounds/cannon_fire.sfx.json",
         "BigBullets": ["Shell 1", "Shell 2"]}],
        "children": [dict(shell, name=n, position=[x, y], rotation=180) for n, x, y in
                     (("Shell 1", 12, 0.6), ("Shell 2", 15, 2.4))]}
    t["SteamMine"] = {"name": "SteamMine", "layer": "Enemy", "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.42},
        {"type": "SmartDamageObject", "damageType": 1, "damage": 30, "health": 50, "HurtEffect": "EnemyHitSpark",
         "DestroyEffect": "SteamPuff", "hurtSound": "sounds/clank.sfx.json", "deadSound": "sounds/explosion.sfx.json"}],
        "children": [{"name": "Art", "components": [
            {"type": "SpriteRenderer", "sprite": sprite("steam_mine"), "sortingLayer": "Front"},
            {"type": "AutoRotate", "speed": 45}]}]}
    t["SteamPuff"] = puff("SteamPuff", [1, 1, 1, 0.9], 14, 0.8, 2.2, 0.35)
    blast = puff("SteamBlast", [1, 0.85, 0.7, 1], 26, 0.6, 4.5, 0.5)
    blast["components"].insert(0, {"type": "DealDamage", "attackZone": [2.4, 2.4], "CollisionMask": ["Player", "Enemy"],
                                   "dealDamage": 30, "pushObject": [5, 1]})
    t["SteamBlast"] = blast
    t["FallingRowDart"] = {"name": "FallingRowDart", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.7, 0.22]},
        {"type": "FallingProjectileBulletBullet", "targetLayer": ["Player", "Ground", "Platform"],
         "ExplosionFX": "SteamPuff", "soundExplosion": "sounds/clank.sfx.json", "damageToGive": 30}],
        "children": [{"name": "Art", "components": [
            {"type": "SpriteRenderer", "sprite": sprite("dart"), "sortingLayer": "Front"}]}]}
    t["FallingRow"] = {"name": "FallingRow", "layer": "Default", "components": [
        {"type": "FallingProjectileBullet", "bullet": "FallingRowDart", "speed": 9, "delay": 0.8, "space": 1.5,
         "numberBullet": 4}]}
    t["EffectSpawner"] = {"name": "EffectSpawner", "layer": "Default", "components": [
        {"type": "EffectChooseHelper", "effectChoose": 0, "Effect1": "SteamPuff", "Effect2": "CollectSparkle",
         "Effect3": "ShotExplosion"}]}
    t["LeaveTrigger"] = {"name": "LeaveTrigger", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1, 4], "offset": [0, 2]},
        {"type": "LeaveTrigger", "message": "Stop"}]}
    # A cart on a rail: the zone on its deck takes the hero along; the rail stays where it was laid.
    t["RailCart"] = {"name": "RailCart", "layer": "Default", "components": [
        {"type": "SimplePathedMoving", "localWaypoints": [[0, 0], [6, 0]], "speed": 2, "waitTime": 1,
         "easeAmount": 1}],
        "children": [
            {"name": "Deck", "layer": "Platform", "components": [
                {"type": "BoxCollider2D", "size": [2, 0.4]},
                {"type": "SpriteRenderer", "sprite": sprite("cart", (0.5, 0.34)), "sortingLayer": "Platform"}]},
            {"name": "Ride", "position": [0, 0.6], "components": [
                {"type": "BoxCollider2D", "isTrigger": True, "size": [1.8, 0.8]},
                {"type": "ParentPlayer"}]},
            {"name": "Rail", "position": [0, -0.55], "components": [
                {"type": "OutParent"},
                {"type": "LineRenderer", "width": 0.08, "color": [0.23, 0.14, 0.09, 1], "useWorldSpace": True},
                {"type": "DrawLineHelper", "Paths": "Rail/Ends", "updateOnPlay": True}],
             "children": [{"name": "Ends", "children": [{"name": "A", "position": [-1.2, 0]},
                                                       {"name": "B", "position": [7.2, 0]}]}]}]}
    # The trigger on its top tells it the hero has landed; the solid box is what the hero stands on.
    t["SagPlate"] = {"name": "SagPlate", "layer": "Platform", "components": [
        {"type": "BoxCollider2D", "size": [2, 0.4]},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1.9, 0.3], "offset": [0, 0.3]},
        {"type": "Animator", "controller": "anim/sag_plate.controller.json"},
        {"type": "PlatformAnimation"}],
        "children": [{"name": "Art", "components": [
            {"type": "SpriteRenderer", "sprite": sprite("sag_plate"), "sortingLayer": "Platform"}]}]}
    t["SlidingReveal"] = {"name": "SlidingReveal", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1, 3], "offset": [-3, 0]},
        {"type": "Animator", "controller": "anim/sliding_reveal.controller.json"},
        {"type": "SlidingTrigger", "speed": 1, "UpContainer": "Up", "DownContainer": "Down",
         "sound": "sounds/gate_open.sfx.json", "useCameraShake": True}],
        "children": [{"name": n, "position": [0, y], "components": [
            {"type": "SpriteRenderer", "sprite": sprite("reveal_half"), "sortingLayer": "Front", "orderInLayer": 4}]}
            for n, y in (("Up", 2.4), ("Down", -2.4))]}
    t["HangingSign"] = {"name": "HangingSign", "layer": "Default", "components": [
        {"type": "SpriteRenderer", "sprite": sprite("hanging_sign", (0.5, 1.0)), "sortingLayer": "Default",
         "orderInLayer": -40},
        {"type": "CameraShake", "sound": "", "shakeIntensity": 0.05, "shakeDecay": 0.004, "wide": 0.4,
         "timeShake": 1, "timeRate": 3, "auto": True}]}
    t["SlowMotionSwitch"] = {"name": "SlowMotionSwitch", "layer": "Default", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.8, 3], "offset": [0, 1.5]},
        {"type": "SlowGameSpeedTrigger", "isStart": True}],
        "children": [{"name": "Plate", "position": [0, 2.2], "components": [
            {"type": "SpriteRenderer", "sprite": sprite("clock_plate"), "sortingLayer": "Default",
             "orderInLayer": -40}]}]}
    t["Cog"] = cog("Cog", 1, {"type": "AutoRotate", "speed": 40})
    t["CogTicking"] = cog("CogTicking", 0.6, {"type": "Rotate", "rotateType": 0, "speed": 0.8})
    t["CogFreezing"] = cog("CogFreezing", 1.4, {"type": "RotateAround", "rotateType": 1, "speed": 0.4})
    t["FarCogs"] = {"name": "FarCogs", "layer": "Default", "components": [
        {"type": "SpriteRenderer", "sprite": sprite("far_cogs", (0.5, 0)), "sortingLayer": "Default",
         "orderInLayer": -90, "color": [1, 1, 1, 0.85]},
        {"type": "FollowPlayerOffset", "speed": 75}]}
    t["GasLamp"] = {"name": "GasLamp", "layer": "Default", "components": [
        {"type": "SpriteRenderer", "sprite": sprite("lamp_0", (0.5, 1.0)), "sortingLayer": "Default",
         "orderInLayer": -40},
        {"type": "SimpleAnimation", "ownerSpriteRenderer": ".", "ratePerSprite": 0.12,
         "spriters": [sprite(f"lamp_{i}", (0.5, 1.0)) for i in (0, 1, 2, 1)]}]}
    t["HeroGlow"] = {"name": "HeroGlow", "layer": "Default", "components": [
        {"type": "SpriteRenderer", "sprite": sprite("puff"), "sortingLayer": "Front", "orderInLayer": 30,
         "color": [1, 0.85, 0.55, 0.18]},
        {"type": "FollowTarget", "followTarget": 1}], "scale": [4, 4]}
    t["FadeIn"] = {"name": "FadeIn", "components": [
        {"type": "CameraFadeInEffect", "color": [1, 1, 1, 1], "time": 1.2}]}
    for name, data in t.items():
        write_json(TPL, name + ".json", data)


def works_backdrop(m, sky="works_sky", near="works_near"):
    """Puts the works' pictures on a map's picture layers (same places and parallax as outdoors)."""
    pictures = {"Sky": sky, "Mountains": "works_far", "Clouds": "works_steam", "Hills": near}
    for layer in m["layers"]:
        if layer.get("type") == "imagelayer" and layer["name"] in pictures:
            layer["image"] = f"../sprites/background/{pictures[layer['name']]}.png"
            if layer["name"] == "Hills":
                layer["opacity"] = 0.7  # the girders stay behind the play; they are not ledges
    m["backgroundcolor"] = "#e8b77a"
    return m


def art_backdrop_kit():
    """Pictures for the scrolling backdrops: the light on a pool's water (drifted by its zone), a
    haze that blurs the backdrop, and the tripwire's post and beam."""
    streaks = []
    for x, y, w in ((10, 22, 60), (120, 48, 40), (200, 30, 70), (60, 78, 50), (230, 86, 45), (160, 70, 30)):
        streaks.append(f'<rect x="{x}" y="{y}" width="{w}" height="5" rx="2.5" fill="#d8f1ff"/>')
        if x + w > 300:  # wrapped round, so the strip repeats without a seam
            streaks.append(f'<rect x="{x - 300}" y="{y}" width="{w}" height="5" rx="2.5" fill="#d8f1ff"/>')
    svg("water_drift", 300, 100, streaks, "light on the water: streaks that repeat every 3 units sideways and 1 down")
    svg("blur_haze", 200, 200, [
        '<defs><radialGradient id="h" cx="0.5" cy="0.5" r="0.7">'
        '<stop offset="0" stop-color="#f2e6d8" stop-opacity="0.55"/>'
        '<stop offset="1" stop-color="#b89a80" stop-opacity="0.9"/></radialGradient></defs>',
        '<rect width="200" height="200" fill="url(#h)"/>',
    ], "a soft haze that hides the backdrop behind it (stretched over the view)")
    svg("tripwire_post", 40, 100, [
        f'<rect x="12" y="20" width="16" height="80" fill="{STEEL}" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="4" y="92" width="32" height="8" fill="{BRASS}" stroke="{INK}" stroke-width="3"/>',
        f'<circle cx="20" cy="30" r="9" fill="#ffffff" stroke="{INK}" stroke-width="3"/>',
    ], "the tripwire's post; its lamp (the white eye) is tinted by the sensor")
    svg("tripwire_beam", 100, 10, [
        '<rect x="0" y="3" width="100" height="4" fill="#ff5a40"/>',
    ], "one unit of the tripwire's faint beam")


def sounds_backdrop_kit():
    sfx("tripwire", [{"wave": "square", "duty": 0.5, "freq": 880, "duration": 0.07,
                      "envelope": env(0.001, 0.05, 0.3, 0.03), "lowpass": 3000},
                     {"wave": "square", "duty": 0.5, "freq": 660, "duration": 0.07, "delay": 0.1,
                      "envelope": env(0.001, 0.05, 0.3, 0.03), "lowpass": 3000},
                     {"wave": "square", "duty": 0.5, "freq": 880, "duration": 0.07, "delay": 0.2,
                      "envelope": env(0.001, 0.05, 0.3, 0.03), "lowpass": 3000}], 0.6)


def templates_backdrop_kit():
    """Backdrop behaviours a level places once. Image layers are named ("Clouds" is the map's
    picture layer of that name); each drift is in picture widths per second or per unit of camera
    travel, so it reads the same whatever the picture's size."""
    t = {}
    # The sky's clouds (the works' steam in Levels 7-9) drift slowly on a wind of their own.
    t["SkyScroller"] = {"name": "SkyScroller", "components": [
        {"type": "Scroller", "img": "Clouds", "x": 0.006, "y": 0}]}
    # Far and near backdrop strips slide against their parallax as the camera travels: the far row
    # drags a little more behind (a negative share), the near row runs on a little.
    t["BackdropParallax"] = {"name": "BackdropParallax", "components": [
        {"type": "BackGroundController", "Midground": "Mountains", "speedMG": -0.0015,
         "Forceground": "Hills", "speedFG": 0.004}]}
    # The far row dragging, on the physics step: for a backdrop that must keep pace with bodies
    # rather than with the frame (it steps 50 times a second).
    t["BackdropParallaxX"] = {"name": "BackdropParallaxX", "components": [
        {"type": "BackGroundControllerX", "timeBase": 0, "Midground": "Mountains", "speedMG": -0.002}]}
    # A haze over the backdrop, turned on and off by level events (a tripwire, a switch).
    t["BlurOverlay"] = {"name": "BlurOverlay", "components": [
        {"type": "FollowTarget", "followTarget": 0},
        {"type": "BlurBackgroundX", "sprite": "Haze", "backgroundName": "Mountains", "turnOffOnRespawn": True}], "children": [
        {"name": "Haze", "scale": [20, 12], "components": [
            {"type": "SpriteRenderer", "sprite": sprite("blur_haze"), "sortingLayer": "Default",
             "orderInLayer": -95, "color": [1, 1, 1, 0.75]}]}]}
    # A beam along the floor, 4 units each way: the hero walking into it wakes the target (by
    # default the hatch it stands beside) and the lamp turns red. Hidden heroes pass unseen.
    t["TripwireHatch"] = {"name": "TripwireHatch", "layer": "Default", "components": [
        {"type": "SpriteRenderer", "sprite": sprite("tripwire_post", (0.5, 0)), "sortingLayer": "Default",
         "orderInLayer": -30},
        {"type": "RayCastCheckCollision", "RaycastPoint": "Eye", "CollisionMask": ["Player"],
         "rayLengthLeft": 4, "rayLengthRight": 4, "rayLengthBottom": 0},
        {"type": "RaySensorTrigger", "target": "Hatch", "activateTarget": False, "message": "Play",
         "lamp": "Lamp", "armedColor": [0.6, 1, 0.6, 1], "trippedColor": [1, 0.3, 0.2, 1],
         "soundTripped": "sounds/tripwire.sfx.json"}], "children": [
        {"name": "Eye", "position": [0, 0.5]},
        {"name": "Lamp", "position": [0, 0.7], "scale": [0.32, 0.32], "components": [
            {"type": "SpriteRenderer", "sprite": sprite("puff"), "sortingLayer": "Default", "orderInLayer": -29}]},
        {"name": "Beam", "position": [0, 0.7], "scale": [8, 1], "components": [
            {"type": "SpriteRenderer", "sprite": sprite("tripwire_beam"), "sortingLayer": "Default",
             "orderInLayer": -31, "color": [1, 1, 1, 0.5]}]},
        {"name": "Hatch", "template": "MonsterHatch", "position": [7, 0],
         "overrides": {"AutoSpawn.maxItemsSpawned": 2}}]}
    for name, data in t.items():
        write_json(TPL, name + ".json", data)


def main():
    art()
    art_zones()
    art_row()
    art_works()
    art_backdrops()
    anims()
    anims_works()
    sounds()
    sounds_works()
    templates()
    templates_works()
    art_backdrop_kit()
    sounds_backdrop_kit()
    templates_backdrop_kit()


if __name__ == "__main__":
    main()
