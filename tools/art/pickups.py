#!/usr/bin/env python3
"""Writes the pick-up, block and treasure sprites (flat vector, the level's dark outline).

Run from the repository root: python3 tools/art/pickups.py
100 px is one world unit; outlines are the level's #3a2317 at 5 px.
"""
import math

import art_files as files

OUT = "content/sprites/pickups"
INK = "#3a2317"


def svg(name, w, h, body, comment):
    files.write_svg(OUT, name, w, h, body, comment)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def heart_path(cx, cy, s):
    return (f"M{cx} {cy + 0.9 * s} C{cx - 1.3 * s} {cy + 0.05 * s} {cx - 1.0 * s} {cy - 0.95 * s} {cx} {cy - 0.35 * s} "
            f"C{cx + 1.0 * s} {cy - 0.95 * s} {cx + 1.3 * s} {cy + 0.05 * s} {cx} {cy + 0.9 * s} Z")


def main():
    svg("coin", 50, 50, [
        f'<circle cx="25" cy="25" r="21" fill="#ffc928" stroke="{INK}" stroke-width="4"/>',
        '<circle cx="25" cy="25" r="13" fill="none" stroke="#e59a12" stroke-width="4"/>',
        '<rect x="21" y="14" width="8" height="22" rx="3" fill="#fff2a8"/>',
    ], "gold coin")
    svg("sparkle", 24, 24, [
        f'<polygon points="{star_points(12, 12, 11, 3.5, 4, -90)}" fill="#fffbe0"/>',
    ], "sparkle particle")
    svg("bullet_box", 70, 56, [
        '<rect x="14" y="4" width="9" height="20" rx="4" fill="#f0c050" stroke="#3a2317" stroke-width="4"/>',
        '<rect x="30" y="2" width="9" height="22" rx="4" fill="#f0c050" stroke="#3a2317" stroke-width="4"/>',
        '<rect x="46" y="4" width="9" height="20" rx="4" fill="#f0c050" stroke="#3a2317" stroke-width="4"/>',
        f'<rect x="4" y="20" width="62" height="33" rx="5" fill="#6f7d3a" stroke="{INK}" stroke-width="5"/>',
        '<rect x="14" y="30" width="42" height="12" rx="3" fill="#9aa85a"/>',
    ], "ammunition box with three bullets")
    svg("bullet_special", 70, 60, [
        '<circle cx="35" cy="30" r="29" fill="#bfe8ff" opacity="0.45"/>',
        '<rect x="14" y="6" width="10" height="22" rx="5" fill="#4fc3ff" stroke="#3a2317" stroke-width="4"/>',
        '<rect x="30" y="3" width="10" height="25" rx="5" fill="#7fe0ff" stroke="#3a2317" stroke-width="4"/>',
        '<rect x="46" y="6" width="10" height="22" rx="5" fill="#4fc3ff" stroke="#3a2317" stroke-width="4"/>',
        f'<rect x="4" y="24" width="62" height="32" rx="5" fill="#2b4f8c" stroke="{INK}" stroke-width="5"/>',
        f'<polygon points="{star_points(35, 40, 10, 4)}" fill="#ffe14d"/>',
    ], "special bullets: a blue box with glowing rounds and a star")
    colours = {1: "#ffd23f", 2: "#ffd23f", 3: "#ffd23f"}
    for i in (1, 2, 3):
        dots = [f'<circle cx="{40 + (k - (i - 1) / 2) * 12:.1f}" cy="47" r="4" fill="{INK}"/>' for k in range(i)]
        svg(f"big_star_{i}", 80, 80, [
            '<circle cx="40" cy="42" r="36" fill="#fff6c8" opacity="0.45"/>',
            f'<polygon points="{star_points(40, 42, 34, 15)}" fill="{colours[i]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
            f'<polygon points="{star_points(36, 36, 12, 5)}" fill="#fff4b0"/>',
        ] + dots, f"big star {i}")
    ribbons = {1: "#d9463b", 2: "#3b7fd9", 3: "#3bb35a"}
    for i in (1, 2, 3):
        svg(f"scroll_{i}", 70, 60, [
            '<circle cx="35" cy="30" r="29" fill="#fff6c8" opacity="0.4"/>',
            f'<rect x="14" y="12" width="42" height="36" fill="#f4e2b0" stroke="{INK}" stroke-width="4"/>',
            f'<rect x="6" y="8" width="12" height="44" rx="6" fill="#e0c58a" stroke="{INK}" stroke-width="4"/>',
            f'<rect x="52" y="8" width="12" height="44" rx="6" fill="#e0c58a" stroke="{INK}" stroke-width="4"/>',
            '<rect x="22" y="20" width="26" height="3" fill="#b59a6a"/>',
            '<rect x="22" y="28" width="22" height="3" fill="#b59a6a"/>',
            f'<rect x="30" y="8" width="9" height="44" fill="{ribbons[i]}" stroke="{INK}" stroke-width="3"/>',
        ], f"scroll {i}, ribbon colour tells it apart")
    svg("gem", 50, 56, [
        f'<polygon points="25,4 46,20 25,52 4,20" fill="#35d0e0" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        '<polygon points="25,8 38,20 25,22 12,20" fill="#bff6ff"/>',
        '<polygon points="25,24 38,22 25,46" fill="#1a9fb8"/>',
    ], "points gem")
    svg("key", 70, 40, [
        f'<circle cx="17" cy="20" r="13" fill="#ffc928" stroke="{INK}" stroke-width="4"/>',
        '<circle cx="17" cy="20" r="5" fill="#7a5a3a"/>',
        f'<path d="M29 16 H64 V24 H58 V32 H52 V24 H46 V30 H40 V24 H29 Z" fill="#ffc928" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
    ], "the level key")
    svg("grenade_crate", 70, 60, [
        f'<rect x="4" y="14" width="62" height="42" rx="4" fill="#8a6a3a" stroke="{INK}" stroke-width="5"/>',
        '<rect x="4" y="30" width="62" height="6" fill="#6a4f2a"/>',
        f'<ellipse cx="35" cy="16" rx="12" ry="13" fill="#4f7a33" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="30" y="0" width="10" height="8" rx="2" fill="#9aa0a8" stroke="{INK}" stroke-width="3"/>',
        '<rect x="27" y="12" width="16" height="3" fill="#355524"/>',
    ], "crate of grenades")
    svg("extra_life", 64, 60, [
        '<circle cx="32" cy="30" r="29" fill="#d6ffd0" opacity="0.45"/>',
        f'<path d="{heart_path(32, 28, 22)}" fill="#39c46a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        '<rect x="28" y="14" width="8" height="26" rx="2" fill="#ffffff"/>',
        '<rect x="19" y="23" width="26" height="8" rx="2" fill="#ffffff"/>',
    ], "extra life: green heart with a plus")
    svg("heart", 56, 52, [
        f'<path d="{heart_path(28, 24, 20)}" fill="#e8384a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        '<ellipse cx="19" cy="17" rx="5" ry="4" fill="#ff9aa4"/>',
    ], "health heart")
    question = ("M38 38 C38 24 62 24 62 38 C62 48 50 48 50 58 V62"
                " M50 72 V76")
    svg("block_question", 100, 100, [
        f'<rect x="3" y="3" width="94" height="94" rx="8" fill="#f5a623" stroke="{INK}" stroke-width="5"/>',
        '<rect x="10" y="10" width="80" height="6" rx="3" fill="#ffd27a"/>',
        '<circle cx="14" cy="86" r="3.5" fill="#a8620e"/><circle cx="86" cy="86" r="3.5" fill="#a8620e"/>',
        '<circle cx="14" cy="26" r="3.5" fill="#a8620e"/><circle cx="86" cy="26" r="3.5" fill="#a8620e"/>',
        f'<path d="{question}" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>',
        f'<path d="{question}" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>',
    ], "question block, not yet used")
    svg("block_used", 100, 100, [
        f'<rect x="3" y="3" width="94" height="94" rx="8" fill="#9a6b3c" stroke="{INK}" stroke-width="5"/>',
        '<rect x="10" y="10" width="80" height="6" rx="3" fill="#b8875a"/>',
        '<circle cx="14" cy="86" r="3.5" fill="#5e3d20"/><circle cx="86" cy="86" r="3.5" fill="#5e3d20"/>',
        '<circle cx="14" cy="26" r="3.5" fill="#5e3d20"/><circle cx="86" cy="26" r="3.5" fill="#5e3d20"/>',
    ], "used block: dull, no mark")
    svg("block_brick", 100, 100, [
        f'<rect x="3" y="3" width="94" height="94" rx="4" fill="#c8553a" stroke="{INK}" stroke-width="5"/>',
        f'<path d="M5 34 H95 M5 66 H95 M50 5 V34 M28 34 V66 M72 34 V66 M50 66 V95" stroke="{INK}" stroke-width="4"/>',
        '<rect x="9" y="9" width="36" height="5" fill="#e88a6a"/><rect x="56" y="9" width="34" height="5" fill="#e88a6a"/>',
    ], "brick block")
    svg("debris_brick", 30, 24, [
        f'<polygon points="3,4 26,2 28,20 6,22" fill="#c8553a" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>',
    ], "brick piece")
    svg("crate", 100, 100, [
        f'<rect x="4" y="4" width="92" height="92" rx="5" fill="#c08a4a" stroke="{INK}" stroke-width="5"/>',
        f'<rect x="14" y="14" width="72" height="72" fill="none" stroke="#8a5a2a" stroke-width="5"/>',
        f'<path d="M16 16 L84 84 M84 16 L16 84" stroke="#8a5a2a" stroke-width="9" stroke-linecap="round"/>',
    ], "destroyable crate")
    svg("debris_wood", 34, 16, [
        f'<rect x="2" y="3" width="30" height="10" rx="2" fill="#c08a4a" stroke="{INK}" stroke-width="3"/>',
    ], "plank piece")
    chest_body = [
        f'<rect x="6" y="40" width="88" height="52" rx="5" fill="#a0622e" stroke="{INK}" stroke-width="5"/>',
        '<rect x="6" y="56" width="88" height="7" fill="#f0b828"/>',
        f'<rect x="42" y="50" width="16" height="20" rx="3" fill="#f0b828" stroke="{INK}" stroke-width="3"/>',
    ]
    svg("chest_closed", 100, 100, [
        f'<path d="M6 42 V28 C6 12 94 12 94 28 V42 Z" fill="#b87236" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
        '<rect x="20" y="16" width="7" height="26" fill="#f0b828"/><rect x="73" y="16" width="7" height="26" fill="#f0b828"/>',
    ] + chest_body, "treasure chest, closed")
    svg("chest_open", 100, 100, [
        '<ellipse cx="50" cy="40" rx="40" ry="10" fill="#fff2a0"/>',
        f'<path d="M10 38 L18 6 C30 -2 70 -2 82 6 L90 38" fill="#7a4a20" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
        '<circle cx="36" cy="38" r="8" fill="#ffc928"/><circle cx="56" cy="36" r="9" fill="#ffc928"/>',
    ] + chest_body, "treasure chest, open, coins inside")


if __name__ == "__main__":
    main()
