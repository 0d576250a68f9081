#!/usr/bin/env python3
"""Writes what talks and teaches: the speech box, the chat icon, the people who talk to the hero
(a townsperson, the friend who keeps a shop, the warehouse keeper), an invisible talk zone, the
hint sign, their sounds and their templates.

Run from the repository root: python3 tools/art/talk_art.py
100 px is one world unit; outlines are the level's ink, #3a2317. The speech box panel is drawn
white so the talk's background colour tints it.

Speakers carry no collider: they are never solid and never in a trigger pass. Their templates
leave AutoActiveFirstTime off, so nobody grabs a hero who only runs past: a talk starts when the
player presses up beside the speaker.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPR = os.path.join(ROOT, "content", "sprites", "talk")
SND = os.path.join(ROOT, "content", "sounds")
TPL = os.path.join(ROOT, "content", "templates")
INK = "#3a2317"
CREAM = [1.0, 0.97, 0.88, 0.96]
INK_RGBA = [0.23, 0.14, 0.09, 1.0]


def svg(name, w, h, body, comment):
    art_files.write_svg(SPR, name, w, h, body, comment)


def write_json(folder, name, data):
    art_files.write_json(os.path.join(folder, name), data)


def sprite(name, pivot=(0.5, 0.5)):
    return {"path": f"sprites/talk/{name}.svg", "pixelsPerUnit": 100, "pivot": list(pivot)}


def face(cx, cy):
    return [f'<circle cx="{cx - 7}" cy="{cy}" r="3.5" fill="{INK}"/>',
            f'<circle cx="{cx + 7}" cy="{cy}" r="3.5" fill="{INK}"/>',
            f'<circle cx="{cx - 8}" cy="{cy - 1}" r="1.2" fill="#ffffff"/>',
            f'<circle cx="{cx + 6}" cy="{cy - 1}" r="1.2" fill="#ffffff"/>',
            f'<path d="M{cx - 6} {cy + 9} Q{cx} {cy + 14} {cx + 6} {cy + 9}" stroke="{INK}" stroke-width="3" '
            'fill="none" stroke-linecap="round"/>',
            f'<circle cx="{cx - 13}" cy="{cy + 7}" r="3" fill="#f29b8a" opacity="0.7"/>',
            f'<circle cx="{cx + 13}" cy="{cy + 7}" r="3" fill="#f29b8a" opacity="0.7"/>']


def person(skin, shirt, legs, head_extra, body_extra=()):
    """A front-facing person 80 x 160, feet at the bottom: which way they 'face' never shows."""
    return ([f'<g stroke="{INK}" stroke-width="4.5" stroke-linejoin="round" stroke-linecap="round">',
             f'<path d="M28 150 L30 112 M52 150 L50 112" fill="none" stroke="{legs}" stroke-width="11"/>',
             f'<path d="M22 154 L34 154 M46 154 L58 154" fill="none" stroke-width="7"/>',
             f'<path d="M18 118 C16 92 20 74 40 72 C60 74 64 92 62 118 Z" fill="{shirt}"/>',
             f'<path d="M20 84 L8 108 M60 84 L72 108" fill="none" stroke="{skin}" stroke-width="9"/>',
             f'<circle cx="40" cy="46" r="24" fill="{skin}"/>', "</g>"]
            + list(body_extra) + face(40, 46) + list(head_extra))


def art():
    svg("speech_box", 480, 150, [
        f'<path d="M22 6 L458 6 Q474 6 474 22 L474 112 Q474 128 458 128 L262 128 L240 146 L222 128 L22 128 '
        'Q6 128 6 112 L6 22 Q6 6 22 6 Z" fill="#ffffff" stroke="#d8d0c0" stroke-width="6" stroke-linejoin="round"/>',
        '<path d="M24 16 L300 16" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>',
    ], "the speech box panel, 4.8 x 1.5 with its tail pointing down at the speaker; tinted by the talk")
    svg("chat_icon", 60, 52, [
        f'<path d="M10 4 L50 4 Q56 4 56 10 L56 32 Q56 38 50 38 L26 38 L14 48 L16 38 L10 38 Q4 38 4 32 L4 10 '
        f'Q4 4 10 4 Z" fill="#fff4d6" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        f'<circle cx="18" cy="21" r="4" fill="{INK}"/><circle cx="30" cy="21" r="4" fill="{INK}"/>'
        f'<circle cx="42" cy="21" r="4" fill="{INK}"/>',
    ], "a small speech bubble with three dots over someone who has something to say")
    svg("townsperson", 80, 160, person("#f2c9a0", "#6fae5a", "#5a4636", [
        f'<path d="M16 40 C16 14 64 14 64 40 C58 28 22 28 16 40 Z" fill="#b04a3a" stroke="{INK}" stroke-width="4"/>',
        f'<path d="M12 40 L68 40" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>',
    ], [f'<rect x="30" y="88" width="20" height="22" rx="3" fill="#e8dcc0" stroke="{INK}" stroke-width="3"/>']),
        "a townsperson in a green smock and a red hat, seen from the front")
    svg("friend", 80, 160, person("#e0ad84", "#3f7fc4", "#3a3a4a", [
        f'<path d="M14 36 C14 16 66 16 66 36 Z" fill="#f0b23c" stroke="{INK}" stroke-width="4"/>',
        f'<path d="M40 36 L76 40" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>',
        f'<circle cx="40" cy="24" r="4" fill="#c9913a" stroke="{INK}" stroke-width="2"/>',
    ], [f'<path d="M24 78 L40 100 L56 78" fill="none" stroke="#f0b23c" stroke-width="5" stroke-linecap="round"/>',
        f'<rect x="52" y="96" width="18" height="16" rx="3" fill="#c9913a" stroke="{INK}" stroke-width="3"/>',
        f'<path d="M56 96 Q61 88 66 96" fill="none" stroke="{INK}" stroke-width="3"/>']),
        "the hero's friend, the shopkeeper: blue jacket, yellow cap and scarf, a shopping bag")
    svg("keeper", 80, 160, person("#d9a27a", "#8a6a4e", "#4a3a2e", [
        f'<path d="M18 34 C22 18 58 18 62 34" fill="none" stroke="#9a9a9a" stroke-width="8" stroke-linecap="round"/>',
        f'<path d="M28 62 Q40 72 52 62" fill="#9a9a9a" stroke="{INK}" stroke-width="3"/>',
    ], [f'<path d="M24 86 L56 86 L58 118 L22 118 Z" fill="#d8c7a0" stroke="{INK}" stroke-width="3.5"/>',
        f'<rect x="6" y="96" width="16" height="20" rx="2" fill="#f3ead2" stroke="{INK}" stroke-width="3"/>',
        f'<path d="M9 102 L19 102 M9 108 L19 108" stroke="{INK}" stroke-width="2"/>']),
        "the warehouse keeper: grey hair and moustache, brown coat, apron and a clipboard")
    svg("sign", 120, 130, [
        f'<rect x="52" y="56" width="16" height="72" rx="3" fill="#8a5a36" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="6" y="6" width="108" height="62" rx="8" fill="#c98a4e" stroke="{INK}" stroke-width="5"/>',
        '<path d="M16 22 L104 22 M16 38 L96 38 M16 54 L104 54" stroke="#a86e3c" stroke-width="3"/>',
        f'<circle cx="60" cy="36" r="16" fill="#fff4d6" stroke="{INK}" stroke-width="4"/>',
        f'<path d="M60 28 L60 38" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>',
        f'<circle cx="60" cy="45" r="3" fill="{INK}"/>',
    ], "a wooden hint sign with a round 'i' plate, 1.2 x 1.3, its post in the ground")
    svg("hint_panel", 360, 130, [
        f'<rect x="4" y="4" width="352" height="122" rx="16" fill="#fff4d6" stroke="{INK}" stroke-width="5" '
        'opacity="0.94"/>',
    ], "the plate a sign's hint is written on, 3.6 x 1.3: three lines")
    svg("hint_panel_wide", 450, 160, [
        f'<rect x="4" y="4" width="442" height="152" rx="18" fill="#fff4d6" stroke="{INK}" stroke-width="5" '
        'opacity="0.94"/>',
    ], "the plate of a sign with a longer hint (up to four lines), 4.5 x 1.6")


def sfx(name, layers, volume=0.8):
    write_json(SND, name + ".sfx.json", {"volume": volume, "layers": layers})


def env(a, d, s, r):
    return {"attack": a, "decay": d, "sustain": s, "release": r}


def sounds():
    sfx("talk_begin", [{"wave": "triangle", "freq": 520, "freqEnd": 780, "duration": 0.07,
                        "envelope": env(0.002, 0.05, 0.3, 0.04)},
                       {"wave": "triangle", "freq": 700, "freqEnd": 620, "duration": 0.08, "delay": 0.08,
                        "envelope": env(0.002, 0.05, 0.3, 0.05)}], 0.5)
    sfx("sign_show", [{"wave": "sine", "freq": 880, "freqEnd": 1320, "slide": "easeOut", "duration": 0.12,
                       "envelope": env(0.002, 0.08, 0.3, 0.08)}], 0.4)


def text(name, pos, key, size, order, color=INK_RGBA, wrap=0, typer=False, bold=False):
    comps = [{"type": "TextRenderer", "fontSize": size, "color": color, "bold": bold,
              "sortingLayer": "Front", "orderInLayer": order}]
    if wrap:
        comps[0]["wrapWidth"] = wrap
    if key:
        comps.append({"type": "LocalizationProvider", "keyLang": key})
    if typer:
        comps.append({"type": "TextTyper", "letterPause": 0.02, "text": name})
    return {"name": name, "position": list(pos), "components": comps}


def art_child(name, pic, pivot, pos=(0, 0), order=0, layer="Default", active=True, color=None):
    c = {"type": "SpriteRenderer", "sprite": sprite(pic, pivot), "sortingLayer": layer, "orderInLayer": order}
    if color:
        c["color"] = color
    o = {"name": name, "position": list(pos), "components": [c]}
    if not active:
        o["active"] = False
    return o


def prompt_children(icon_y):
    """The chat icon and, shown beside it while the hero is in range, "Press Up To Chat"."""
    guide = text("Guide", (0, icon_y + 0.55), "PressUpToChat", 0.26, 41, bold=True)
    guide["active"] = False
    return [art_child("ChatIcon", "chat_icon", (0.5, 0.5), (0, icon_y), 40, "Front", active=False), guide]


def speaker(name, pic, finish_talk, keys=()):
    talk = {"type": "TalkingGuySimple", "AutoActiveFirstTime": False, "chatIcon": "ChatIcon",
            "chatGuideObj": "Guide", "soundBegin": "sounds/talk_begin.sfx.json",
            "TextBackgroundColor": CREAM, "TextColor": INK_RGBA, "dialogueLocalPosition": [0, 2.75],
            "InactiveTime": 1.5, "finishTalk": finish_talk, "localizationKeys": list(keys)}
    return {"name": name, "layer": "Default",
            "components": [talk],
            "children": [art_child("Art", pic, (0.5, 0.0), (0, 0), -2)] + prompt_children(1.95)}


def templates():
    write_json(TPL, "DialogueBox.json", {
        "name": "DialogueBox",
        "components": [{"type": "DialogueBox", "TextPanel": "Panel", "DialogueText": "Text", "panelHeight": 1.5,
                        "panelBody": 1.22}],
        "children": [
            art_child("Panel", "speech_box", (0.5, 0.5), (0, 0), 60, "Front", color=[1, 1, 1, 0]),
            text("Text", (0, 0.1), "", 0.27, 61, wrap=4.3, typer=True),
        ]})
    write_json(TPL, "Townsperson.json", speaker("Townsperson", "townsperson", True))
    write_json(TPL, "ShopFriend.json", speaker("ShopFriend", "friend", False))
    write_json(TPL, "WarehouseKeeper.json", speaker("WarehouseKeeper", "keeper", True))
    # A talk zone says its own lines (Dialogue); it has no picture, only the chat icon over it.
    write_json(TPL, "TalkZone.json", {
        "name": "TalkZone", "layer": "Default",
        "components": [{"type": "DialogueZone", "AutoActiveFirstTime": False, "chatIcon": "ChatIcon",
                        "chatGuideObj": "Guide", "soundBegin": "sounds/talk_begin.sfx.json",
                        "TextBackgroundColor": CREAM, "TextColor": INK_RGBA, "dialogueLocalPosition": [0, 2.2],
                        "manualDisableObj": True}],
        "children": prompt_children(1.2)})
    write_json(TPL, "InfoSign.json", info_sign("InfoSign", "hint_panel", 2.25, 3.4))
    # For hints of four lines, which overflow the plate above.
    write_json(TPL, "InfoSignWide.json", info_sign("InfoSignWide", "hint_panel_wide", 2.4, 4.3))


def info_sign(name, plate, hint_y, wrap):
    return {
        "name": name, "layer": "Default",
        "components": [
            {"type": "InformationSign", "radius": 1.6, "sound": "sounds/sign_show.sfx.json",
             "spriteRenderer": "Art", "inforContainer": "Hint", "mobileTut": "Hint/Touch", "windowsTut": "Hint/Keys"},
            {"type": "SignHint"}],
        "children": [
            art_child("Art", "sign", (0.5, 0.0), (0, 0), -3),
            {"name": "Hint", "position": [0, hint_y], "children": [
                art_child("Plate", plate, (0.5, 0.5), (0, 0), 44, "Front"),
                {"name": "Touch", "children": [text("Text", (0, 0), "", 0.25, 45, wrap=wrap, bold=True)]},
                {"name": "Keys", "children": [text("Text", (0, 0), "", 0.25, 45, wrap=wrap, bold=True)]},
            ]},
        ]}


def main():
    art()
    sounds()
    templates()
    print("talk art, sounds and templates written")


if __name__ == "__main__":
    main()
