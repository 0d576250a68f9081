#!/usr/bin/env python3
"""Writes the in-level menu: its art (content/sprites/ui/menu/*.svg) and the template
content/templates/MenuManager.json.

Layout is in 1280x720 canvas units with the height matched, so every window shows 720 units of
height; panels are anchored to the centre and corner buttons to their corners, which keeps them on
screen at 16:9 and on phone-shaped windows alike."""
import os

import art_files as files
from ui_kit import CREAM, obj, rect, text
import ui_kit

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
UI = "sprites/ui/menu/"
DARK = [0.227, 0.137, 0.09, 1]
GOLD = [1.0, 0.81, 0.25, 1]
FOCUS = [1.0, 0.8, 0.35, 1]  # the selected button's tint: readable from a sofa

# ---- art ---------------------------------------------------------------------------------------
INK = "#3a2317"
PAPER = "#fff1d6"


def image(sprite=None, color=None, raycast=True, **extra):
    return ui_kit.image(UI, sprite, color, raycast, **extra)


def round_button(comment, fill, glyph):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <!-- in-level menu: {comment} -->
  <circle cx="64" cy="64" r="56" fill="{fill}" stroke="{INK}" stroke-width="8"/>
  <path d="M24 56 A42 42 0 0 1 56 24" fill="none" stroke="{PAPER}" stroke-opacity="0.7" stroke-width="7" stroke-linecap="round"/>
{glyph}
</svg>
'''


GLYPHS = {
    "play": ("resume / play", "#7cb342",
             f'  <polygon points="50,38 92,64 50,90" fill="{PAPER}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'),
    "pause": ("pause", "#f0a830",
              f'  <g fill="{PAPER}" stroke="{INK}" stroke-width="6" stroke-linejoin="round">\n'
              f'    <rect x="40" y="36" width="18" height="56" rx="4"/>\n    <rect x="70" y="36" width="18" height="56" rx="4"/>\n  </g>'),
    "restart": ("restart the level", "#4fa3d9",
                f'  <path d="M88 52 A26 26 0 1 0 90 72" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>\n'
                f'  <path d="M88 52 A26 26 0 1 0 90 72" fill="none" stroke="{PAPER}" stroke-width="7" stroke-linecap="round"/>\n'
                f'  <polygon points="96,30 98,60 72,52" fill="{PAPER}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'),
    "home": ("home", "#e0604a",
             f'  <g fill="{PAPER}" stroke="{INK}" stroke-width="6" stroke-linejoin="round">\n'
             f'    <polygon points="64,30 98,60 88,60 88,94 40,94 40,60 30,60"/>\n'
             f'    <rect x="56" y="70" width="16" height="24" fill="{INK}"/>\n  </g>'),
    "next": ("next level", "#7cb342",
             f'  <g fill="{PAPER}" stroke="{INK}" stroke-width="6" stroke-linejoin="round">\n'
             f'    <polygon points="34,40 64,64 34,88"/>\n    <polygon points="64,40 94,64 64,88"/>\n  </g>'),
    "music": ("music switch (tinted when off)", PAPER,
              f'  <g fill="{INK}" stroke="{INK}" stroke-width="6" stroke-linejoin="round">\n'
              f'    <polygon points="50,36 92,28 92,40 50,48"/>\n    <line x1="50" y1="40" x2="50" y2="84"/>\n'
              f'    <line x1="92" y1="32" x2="92" y2="76"/>\n    <ellipse cx="42" cy="86" rx="11" ry="9"/>\n'
              f'    <ellipse cx="84" cy="78" rx="11" ry="9"/>\n  </g>'),
    "sound": ("sound switch (tinted when off)", PAPER,
              f'  <g stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">\n'
              f'    <polygon points="32,52 48,52 68,34 68,94 48,76 32,76" fill="{INK}"/>\n'
              f'    <path d="M80 50 A18 18 0 0 1 80 78" fill="none"/>\n    <path d="M88 40 A30 30 0 0 1 88 88" fill="none"/>\n  </g>'),
    "video": ("watch a video for free lives", "#9c6ade",
              f'  <g stroke="{INK}" stroke-width="6" stroke-linejoin="round">\n'
              f'    <rect x="28" y="40" width="72" height="50" rx="8" fill="{PAPER}"/>\n'
              f'    <polygon points="56,52 78,65 56,78" fill="{INK}"/>\n  </g>'),
}

PANEL = f'''<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">
  <!-- in-level menu: the board behind a panel (drawn stretched; the corners stay round enough) -->
  <rect x="8" y="8" width="384" height="284" rx="36" fill="#6b4a2e" stroke="{INK}" stroke-width="10"/>
  <rect x="26" y="26" width="348" height="248" rx="24" fill="#8a6240"/>
  <path d="M44 40 H356" stroke="{PAPER}" stroke-opacity="0.35" stroke-width="6" stroke-linecap="round"/>
</svg>
'''

RIBBON = f'''<svg xmlns="http://www.w3.org/2000/svg" width="600" height="120" viewBox="0 0 600 120">
  <!-- in-level menu: the ribbon under a panel's title -->
  <polygon points="10,30 70,30 70,100 40,86 10,100" fill="#b23a2a" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <polygon points="590,30 530,30 530,100 560,86 590,100" fill="#b23a2a" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <rect x="50" y="10" width="500" height="84" rx="14" fill="#e0604a" stroke="{INK}" stroke-width="8"/>
</svg>
'''

BIG_STAR = f'''<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">
  <!-- finish panel: a big star for a scroll collected in the run -->
  <polygon points="80,8 99,56 150,58 110,90 124,142 80,112 36,142 50,90 10,58 61,56" fill="#ffcf3f" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>
  <polygon points="80,30 92,60 70,64" fill="{PAPER}" fill-opacity="0.7"/>
</svg>
'''

STAR_SLOT = f'''<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">
  <!-- finish panel: where a big star goes when it is not collected -->
  <polygon points="80,8 99,56 150,58 110,90 124,142 80,112 36,142 50,90 10,58 61,56" fill="#3a2317" fill-opacity="0.45" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>
</svg>
'''

FOCUS_RING = f'''<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">
  <!-- every menu: the ring around the button that has keyboard/gamepad focus -->
  <circle cx="80" cy="80" r="70" fill="none" stroke="{INK}" stroke-width="16"/>
  <circle cx="80" cy="80" r="70" fill="none" stroke="#ffd54a" stroke-width="9"/>
</svg>
'''

FOCUS_FRAME = f'''<svg xmlns="http://www.w3.org/2000/svg" width="320" height="160" viewBox="0 0 320 160">
  <!-- every menu: the frame around a wide button that has keyboard/gamepad focus -->
  <rect x="9" y="9" width="302" height="142" rx="34" fill="none" stroke="{INK}" stroke-width="16"/>
  <rect x="9" y="9" width="302" height="142" rx="34" fill="none" stroke="#ffd54a" stroke-width="9"/>
</svg>
'''

BAR_FRAME = f'''<svg xmlns="http://www.w3.org/2000/svg" width="640" height="64" viewBox="0 0 640 64">
  <!-- loading screen: the frame over the progress bar -->
  <rect x="5" y="5" width="630" height="54" rx="27" fill="none" stroke="{PAPER}" stroke-width="10"/>
</svg>
'''


def write_art():
    art = {f"{name}.svg": round_button(c, fill, g) for name, (c, fill, g) in GLYPHS.items()}
    art.update({"panel.svg": PANEL, "ribbon.svg": RIBBON, "big_star.svg": BIG_STAR,
                  "star_slot.svg": STAR_SLOT, "bar_frame.svg": BAR_FRAME,
                  "focus_ring.svg": FOCUS_RING, "focus_frame.svg": FOCUS_FRAME})
    files.write_texts(os.path.join(ROOT, UI), art)


# ---- the template ------------------------------------------------------------------------------


def button(name, sprite, pos, calls, size=112, amin=(0.5, 0.5), navigable=True, label=None, **nav):
    b = {"type": "UiButton", "selectedColor": FOCUS, "highlightedColor": [1, 0.93, 0.7, 1],
         "onClick": [{"target": t, "method": m} for t, m in calls]}
    if not navigable:
        b["navigable"] = False
    b.update(nav)
    children = [ui_kit.focus_ring()] if navigable else []
    if label:
        children.append(obj("Label", [rect((0.5, 0), pos=(0, -24), size=(210, 40))] + text(26, key=label)))
    comps = [rect(amin, pos=pos, size=(size, size)), image(sprite), b]
    if navigable:
        comps.append(ui_kit.focus_mark())
    return obj(name, comps, children or None)


def dim():
    return image(color=[0.05, 0.04, 0.03, 0.72])


def board(size, title_key, children):
    return obj("Panel", [rect((0.5, 0.5), size=size), image("panel.svg")], [
        obj("Ribbon", [rect((0.5, 1), pos=(0, 0), size=(640, 112)), image("ribbon.svg", raycast=False)], [
            obj("Title", [rect((0.5, 0.5), pos=(0, 8), size=(520, 80))] + text(40, key=title_key)),
        ]),
    ] + children)


def startmenu():
    return obj("Startmenu", [rect(stretch=True), image(color=[0.08, 0.06, 0.05, 1])], [
        obj("Ribbon", [rect((0.5, 0.5), pos=(0, 20), size=(640, 128)), image("ribbon.svg", raycast=False)], [
            obj("LevelName", [rect((0.5, 0.5), pos=(0, 8), size=(540, 90))] + text(60, literal="")),
        ]),
        obj("Hint", [rect((0.5, 0.5), pos=(0, -90), size=(700, 50))] + text(30, key="LOADING", bold=False)),
    ])


def gui():
    return obj("GUI", [rect(stretch=True)], [
        {"template": "HUD", "name": "HUD"},
        button("PauseBut", "pause.svg", (-70, -64), [("", "Pause")], size=96, amin=(1, 1), navigable=False),
        obj("AssistMark", [rect((0.5, 1), pos=(0, -134), size=(240, 32))]
            + text(24, key="ASSISTMARK", color=[0.85, 0.35, 0.08, 1]) + [{"type": "AssistMark"}]),
    ])


def gameover():
    P = "Gameover/Panel/"
    return obj("Gameover", [rect(stretch=True), dim(),
                            {"type": "GameOverUI", "RewaredLive": 3, "ContinueBut": P + "VideoBut",
                             "rewardTxt": P + "Reward", "noteText": P + "Note"}], [
        board((780, 440), "GAMEOVER", [
            obj("SaveMe", [rect((0.5, 1), pos=(0, -110), size=(640, 50))] + text(34, key="SaveMe")),
            obj("Reward", [rect((0.5, 1), pos=(0, -160), size=(640, 46))] + text(30, literal="", color=GOLD)),
            button("VideoBut", "video.svg", (-230, -30), [(P[:-1].rsplit("/", 1)[0], "FreeLive")], label="WATCHVIDEO",
                   navRight=P + "RestartBut"),
            button("RestartBut", "restart.svg", (0, -30), [("Gameover", "NoWatch")], label="RESTART",
                   navLeft=P + "VideoBut", navRight=P + "HomeBut"),
            button("HomeBut", "home.svg", (230, -30), [("Gameover", "Exit")], label="HOME", navLeft=P + "RestartBut"),
            obj("Note", [rect((0.5, 0), pos=(0, 62), size=(700, 44))] + text(28, literal="", color=GOLD), active=False),
        ]),
    ], active=False)


def gamefinish():
    P = "GameFinish/Panel/"
    stars = []
    for i, x in enumerate((-150, 0, 150), start=1):
        y = -150 if i != 2 else -130
        stars.append(obj(f"Slot{i}", [rect((0.5, 1), pos=(x, y), size=(120, 120)), image("star_slot.svg", raycast=False)]))
        stars.append(obj(f"Star{i}", [rect((0.5, 1), pos=(x, y), size=(132, 132)), image("big_star.svg", raycast=False)],
                         active=False))
    return obj("GameFinish", [rect(stretch=True), dim(),
                              {"type": "MainMenu_GameSuccess", "Star1": P + "Star1", "Star2": P + "Star2",
                               "Star3": P + "Star3", "score": P + "Score", "collectedCoins": P + "Collected",
                               "totalCoin": P + "Total", "timeCounter": 2, "NextBut": P + "NextBut",
                               "soundCounting": "sounds/count_tick.sfx.json", "soundStar1": "sounds/big_star.sfx.json",
                               "soundStar2": "sounds/big_star.sfx.json", "soundStar3": "sounds/big_star.sfx.json"}], [
        board((760, 560), "LEVELCOMPLETE", stars + [
            obj("ScoreLabel", [rect((0.5, 0.5), pos=(-130, 40), size=(240, 50))] + text(32, key="SCORE", align=2)),
            obj("Score", [rect((0.5, 0.5), pos=(140, 40), size=(260, 60))] + text(48, literal="0", color=GOLD, align=0)),
            obj("Collected", [rect((0.5, 0.5), pos=(0, -14), size=(660, 40))] + text(28, literal="", bold=False)),
            obj("Total", [rect((0.5, 0.5), pos=(0, -56), size=(660, 40))] + text(28, literal="", bold=False)),
            # Next in the middle: on a level not chosen in the level select it is hidden, and the
            # two left stay balanced either side of the gap.
            button("HomeBut", "home.svg", (-200, 130), [("", "HomeScene")], amin=(0.5, 0), label="HOME",
                   navRight=P + "NextBut"),
            button("RestartBut", "restart.svg", (200, 130), [("", "RestartGame")], amin=(0.5, 0), label="RESTART",
                   navLeft=P + "NextBut"),
            button("NextBut", "next.svg", (0, 130), [("", "NextLevel")], amin=(0.5, 0), label="NEXT",
                   navLeft=P + "HomeBut", navRight=P + "RestartBut"),
        ]),
    ], active=False)


def gamepause():
    P = "GamePause/Panel/"
    # Two rows kept apart: the first row's labels end well above the second row's buttons, and the
    # labels' boxes never overlap, even in Russian ("ЗАНОВО", "ПРОДОЛЖИТЬ").
    return obj("GamePause", [rect(stretch=True), dim()], [
        board((760, 500), "PAUSED", [
            button("HomeBut", "home.svg", (-230, 36), [("", "HomeScene")], label="HOME", navRight=P + "RestartBut",
                   navDown=P + "MusicBut"),
            button("RestartBut", "restart.svg", (0, 36), [("", "RestartGame")], label="RESTART",
                   navLeft=P + "HomeBut", navRight=P + "ResumeBut", navDown=P + "MusicBut"),
            button("ResumeBut", "play.svg", (230, 36), [("", "Resume")], label="RESUME", navLeft=P + "RestartBut",
                   navDown=P + "SoundBut"),
            button("MusicBut", "music.svg", (-210, 96), [("", "TurnMusic")], size=84, amin=(0.5, 0),
                   navRight=P + "SoundBut", navUp=P + "RestartBut"),
            button("SoundBut", "sound.svg", (-90, 96), [("", "TurnSound")], size=84, amin=(0.5, 0),
                   navLeft=P + "MusicBut", navUp=P + "ResumeBut", navRight=P + "ShopBut"),
            button("ShopBut", "sprites/ui/shop/shop_button.svg", (30, 96), [("", "OpenShop")], size=84, amin=(0.5, 0),
                   navLeft=P + "SoundBut", navRight=P + "OptionsBut", navUp=P + "ResumeBut"),
            obj("ShopLabel", [rect((0.5, 0), pos=(152, 96), size=(140, 36))] + text(24, key="SHOP", align=0)),
            button("OptionsBut", "sprites/ui/options/gear.svg", (280, 96), [("Options", "Open")], size=84,
                   amin=(0.5, 0), navLeft=P + "ShopBut", navUp=P + "ResumeBut"),
        ]),
    ], active=False)


def loading():
    return obj("LoadingScreen", [rect(stretch=True), image(color=[0.08, 0.06, 0.05, 0.94])], [
        obj("Title", [rect((0.5, 0.5), pos=(0, 80), size=(600, 90))] + text(60, key="LOADING")),
        obj("Bar", [rect((0.5, 0.5), pos=(0, -10), size=(640, 64)),
                    {"type": "UiSlider", "interactable": False, "navigable": False,
                     "fillImage": "LoadingScreen/Bar/Fill"}], [
            obj("Back", [rect(stretch=True, inset=10), image(color=[1, 1, 1, 0.12], raycast=False)]),
            obj("Fill", [rect(stretch=True, inset=10),
                         {"type": "UiImage", "color": [0.91, 0.64, 0.24, 1], "raycastTarget": False,
                          "fillMethod": 1, "fillAmount": 0}]),
            obj("Frame", [rect(stretch=True), image("bar_frame.svg", raycast=False)]),
        ]),
        obj("Percent", [rect((0.5, 0.5), pos=(0, -90), size=(300, 70))] + text(44, literal="0%")),
    ], active=False)


def template():
    return {
        "name": "MenuManager",
        "components": [
            # Above the touch controls (10), under the black cover.
            {"type": "Canvas", "sortOrder": 20, "matchWidthOrHeight": 1},
            {"type": "MenuManager", "Startmenu": "Startmenu", "GUI": "GUI", "Gameover": "Gameover",
             "GameFinish": "GameFinish", "GamePause": "GamePause", "LoadingScreen": "LoadingScreen",
             "levelName": "Startmenu/Ribbon/LevelName", "Music": "GamePause/Panel/MusicBut",
             "Sound": "GamePause/Panel/SoundBut", "colorOn": [1, 1, 1, 1], "colorOff": [0.42, 0.45, 0.6, 1],
             "slider": "LoadingScreen/Bar", "progressText": "LoadingScreen/Percent",
             "blackScreen": "BlackScreen", "fadeTime": 0.5,
             "pauseDefault": "GamePause/Panel/ResumeBut", "gameoverDefault": "Gameover/Panel/VideoBut",
             "finishDefault": "GameFinish/Panel/NextBut",
             "ShopPopup": "ShopPopup", "characterHolder": "CharacterHolder"},
        ],
        "children": [startmenu(), gui(), gameover(), gamefinish(), gamepause(),
                     {"template": "OptionsPanel", "name": "Options"}, loading(),
                     obj("BlackScreen", [rect(stretch=True), image(color=[0, 0, 0, 0], raycast=False),
                                         {"type": "BlackScreen", "image": "BlackScreen"}])],
    }


if __name__ == "__main__":
    write_art()
    files.write_json(os.path.join(ROOT, "templates", "MenuManager.json"), template(), indent=1, ensure_ascii=False)
