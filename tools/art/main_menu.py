#!/usr/bin/env python3
"""Writes the main menu's scene and templates: content/scenes/main_menu.json,
content/templates/MainMenuCanvas.json and content/templates/LevelButton.json.

Layout is in 1280x720 canvas units with the height matched, so every window shows 720 units of
height and the width follows the window's shape (1280 at 16:9, 1600 at 20:9)."""
import os

import art_files as files
from ui_kit import CREAM, obj, rect, text
import ui_kit

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
UI = "sprites/ui/main/"
DARK = [0.227, 0.137, 0.09, 1]
FOCUS = [1.0, 0.88, 0.5, 1]      # the selected button's tint: readable from a sofa
PAGE_STEP = 2000                 # wider than any phone-shaped window's canvas width
LEVELS = 18
PER_PAGE = 6
PAGES = LEVELS // PER_PAGE


def image(sprite=None, color=None, raycast=True, **extra):
    return ui_kit.image(UI, sprite, color, raycast, **extra)


def button(calls, **nav):
    c = {"type": "UiButton", "selectedColor": FOCUS, "highlightedColor": [1, 0.93, 0.7, 1],
         "onClick": [{"target": t, "method": m} for t, m in calls]}
    for k, v in nav.items():
        c[k] = v
    return c


def focused(o, round_button=True):
    """Gives a button object its focus mark: it grows and shows a ring while it has focus."""
    o["components"].append(ui_kit.focus_mark())
    o["children"] = [ui_kit.focus_ring(round_button)] + o.get("children", [])
    return o


def icon_button(name, sprite, amin, pos, size, calls, round_button=True, **nav):
    return focused(obj(name, [rect(amin, pos=pos, size=size), image(sprite), button(calls, **nav)]), round_button)


# ---- the level button --------------------------------------------------------------------------
def level_button():
    stars = []
    for i in range(3):
        x = (i - 1) * 40
        y = 6 if i == 1 else 0
        stars.append(obj(f"Slot{i + 1}", [rect((0.5, 0.5), pos=(x, y), size=(38, 38)), image("star_slot.svg", raycast=False)]))
    for i in range(3):
        x = (i - 1) * 40
        y = 6 if i == 1 else 0
        stars.append(obj(f"Star{i + 1}", [rect((0.5, 0.5), pos=(x, y), size=(38, 38)), image("star.svg", raycast=False)]))
    return focused({
        "name": "LevelButton",
        "components": [
            rect(size=(160, 160)),
            image("level_button.svg"),
            button([("", "Play")]),
            {"type": "Level", "numberTxt": "Number", "imageLocked": "Lock", "starGroup": "Stars",
             "star1": "Stars/Star1", "star2": "Stars/Star2", "star3": "Stars/Star3",
             "shiningFX": "Glow", "Openning": "Openning"},
        ],
        "children": [
            obj("Number", [rect((0.5, 0.5), pos=(0, 16), size=(120, 90))] + text(64, color=DARK)),
            obj("Lock", [rect((0.5, 0.5), pos=(0, 16), size=(84, 84)), image("level_lock.svg", raycast=False)]),
            obj("Stars", [rect((0.5, 0), pos=(0, 22), size=(140, 44))], stars),
            obj("Glow", [rect(size=(196, 196)), image("level_glow.svg", raycast=False)]),
            obj("Openning", [rect((1, 1), pos=(-6, -6), size=(56, 56)), image("play_button.svg", raycast=False)]),
        ],
    }, round_button=False)


# ---- the canvas --------------------------------------------------------------------------------
def background():
    return obj("Background", [rect(stretch=True)], [
        obj("Sky", [rect(stretch=True), image("sprites/background/sky.svg", raycast=False)]),
        obj("Clouds", [{"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "offsetMin": [0, -250], "offsetMax": [0, -40]},
                       image("sprites/background/clouds.svg", color=[1, 1, 1, 0.8], raycast=False)]),
        obj("Mountains", [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "offsetMin": [0, 90], "offsetMax": [0, 400]},
                          image("sprites/background/mountains.svg", raycast=False)]),
        obj("Hills", [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "offsetMin": [0, 0], "offsetMax": [0, 280]},
                      image("sprites/background/hills.svg", raycast=False)]),
    ])


def home():
    H = "Home/"
    return obj("Home", [rect(stretch=True)], [
        obj("Title", [rect((0.5, 1), pos=(0, -120), size=(780, 173)), image("title_banner.svg", raycast=False)], [
            obj("Name", [rect((0.5, 0.5), pos=(0, 12), size=(600, 100))] + text(72, literal="FLINTQUAKE")),
            # The hidden area for testers: clicks on the game's name (as many as content/devmode.json
            # says) switch the developer mode on, and the badge below shows that it is on.
            obj("DevArea", [rect((0.5, 0.5), pos=(0, 12), size=(600, 100)), image(color=[1, 1, 1, 0]),
                            {"type": "InvisibleClickCounter"},
                            {"type": "DevModeActivateObjectsController", "myObjects": [H + "DevBadge"]}]),
        ]),
        obj("DevBadge", [rect((0, 1), pos=(150, -128), size=(240, 48)), image("label_pill.svg", raycast=False)], [
            obj("Text", [rect(stretch=True)] + text(28, literal="DEVELOPER")),
        ], active=False),
        focused(obj("PlayBut", [rect((0.5, 0.5), pos=(0, -20), size=(220, 220)), image("play_button.svg"),
                                button([("", "NewGame")], navUp=H + "ExitBut", navDown=H + "SoundBut",
                                       navLeft=H + "ShopBut", navRight=H + "TutorialBut")], [
            obj("Label", [rect((0.5, 0), pos=(0, -46), size=(320, 76)), image("label_pill.svg", raycast=False)], [
                obj("Text", [rect(stretch=True)] + text(42, key="CAMPAIGN")),
            ]),
        ])),
        # The row through the middle reads shop, play, tutorial; each corner button is reached from the
        # middle button nearest to it, and every button leads back towards play.
        icon_button("TutorialBut", "tutorial.svg", (0.5, 0.5), (250, -20), (110, 110), [("", "Tutorial")],
                    navLeft=H + "PlayBut", navRight=H + "RateBut", navUp=H + "ExitBut", navDown=H + "SocialBut"),
        focused(obj("ShopBut", [rect((0.5, 0.5), pos=(-250, -20), size=(110, 110)), image("sprites/ui/shop/shop_button.svg"),
                                button([("", "OpenShop")], navRight=H + "PlayBut", navDown=H + "MusicBut",
                                       navUp=H + "ExitBut")], [
            obj("Label", [rect((0.5, 0), pos=(0, -30), size=(200, 56)), image("label_pill.svg", raycast=False)], [
                obj("Text", [rect(stretch=True)] + text(30, key="SHOP")),
            ]),
        ])),
        icon_button("MusicBut", "music.svg", (0, 0), (80, 80), (104, 104), [("", "TurnMusic")],
                    navRight=H + "SoundBut", navUp=H + "ShopBut"),
        icon_button("SoundBut", "sound.svg", (0, 0), (204, 80), (104, 104), [("", "TurnSound")],
                    navLeft=H + "MusicBut", navRight=H + "OptionsBut", navUp=H + "PlayBut"),
        icon_button("OptionsBut", "sprites/ui/options/gear.svg", (0, 0), (328, 80), (104, 104), [("Options", "Open")],
                    navLeft=H + "SoundBut", navRight=H + "SocialBut", navUp=H + "PlayBut"),
        icon_button("SocialBut", "social.svg", (1, 0), (-204, 80), (104, 104), [("", "Facebook")],
                    navLeft=H + "OptionsBut", navRight=H + "RateBut", navUp=H + "TutorialBut"),
        focused(obj("RateBut", [rect((1, 0), pos=(-80, 80), size=(104, 104)), image("rate.svg"),
                                button([("Home/RateBut", "RateUs")], navLeft=H + "SocialBut", navUp=H + "TutorialBut"),
                                {"type": "Rate"}])),
        # Quit sits top right and asks first: the level select's back button is top left, and a
        # player backing out of it twice must not leave the game.
        icon_button("ExitBut", "exit.svg", (1, 1), (-70, -64), (92, 92), [("", "AskExit")],
                    navDown=H + "TutorialBut", navLeft=H + "PlayBut"),
        obj("Coins", [rect((0, 1), pos=(150, -60), size=(240, 72)), image("counter_plate.svg", raycast=False),
                      {"type": "MainMenuUpdateCoins", "coins": "Home/Coins/Count"}], [
            obj("Coin", [rect((0, 0.5), pos=(40, 0), size=(56, 56)), image("coin.svg", raycast=False)]),
            obj("Count", [rect((0, 0.5), pos=(140, 0), size=(140, 60))] + text(40, literal="0", align=2)),
        ]),
    ])


# Each page of the level select stands in its world: the town, the steampunk dimension, the second
# dimension. One backdrop a page, behind its six buttons.
PAGE_WORLDS = ["page_town", "page_steam", "page_rift"]


def page_art():
    w, h = 800, 480
    frame = '<rect x="4" y="4" width="792" height="472" rx="36" fill="none" stroke="{0}" stroke-width="8"/>'
    town = [
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#fde7c0"/><stop offset="1" stop-color="#f6c98a"/></linearGradient></defs>',
        '<rect x="4" y="4" width="792" height="472" rx="36" fill="url(#sky)" opacity="0.85"/>',
        '<path d="M4 360 Q150 290 300 340 T600 320 T796 340 V440 Q796 476 760 476 H40 Q4 476 4 440 Z" fill="#8cc46a" opacity="0.8"/>',
    ] + [f'<rect x="{x}" y="{y}" width="44" height="{400 - y}" fill="#d99261" opacity="0.7"/>'
         f'<path d="M{x - 6} {y} L{x + 22} {y - 26} L{x + 50} {y} Z" fill="#a6553a" opacity="0.7"/>'
         for x, y in ((60, 330), (130, 345), (640, 335), (710, 350))] + [frame.format("#a6553a")]
    steam = [
        '<defs><linearGradient id="brass" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#e0b46a"/><stop offset="1" stop-color="#7a4a26"/></linearGradient></defs>',
        '<rect x="4" y="4" width="792" height="472" rx="36" fill="url(#brass)" opacity="0.85"/>',
        '<path d="M4 120 H796 M4 410 H796" stroke="#5a3a22" stroke-width="14" opacity="0.5"/>',
    ] + [f'<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="#5a3a22" stroke-width="12" '
         f'stroke-dasharray="10 8" opacity="0.45"/>' for x, y, r in ((90, 400, 60), (720, 90, 50), (700, 420, 34))
         ] + [frame.format("#5a3a22")]
    rift = [
        '<defs><linearGradient id="dusk" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#8a6fd1"/><stop offset="1" stop-color="#3b2d5e"/></linearGradient>'
        '<radialGradient id="glow"><stop offset="0" stop-color="#f0d8ff"/>'
        '<stop offset="1" stop-color="#8a6fd1" stop-opacity="0"/></radialGradient></defs>',
        '<rect x="4" y="4" width="792" height="472" rx="36" fill="url(#dusk)" opacity="0.9"/>',
        '<ellipse cx="400" cy="70" rx="230" ry="46" fill="url(#glow)" opacity="0.7"/>',
        '<path d="M4 380 Q200 320 380 370 T796 350 V440 Q796 476 760 476 H40 Q4 476 4 440 Z" fill="#2a1f45" opacity="0.8"/>',
    ] + [f'<path d="M{x} {y} h70 l-14 26 h-42 Z" fill="#5b4a8f" opacity="0.8"/>'
         for x, y in ((40, 150), (690, 230), (620, 60))] + [frame.format("#c9a8ff")]
    for name, body in zip(PAGE_WORLDS, (town, steam, rift)):
        files.write_svg(os.path.join(ROOT, UI), name, w, h, body, f"level select page backdrop: {name[5:]}")


def levels():
    pages = []
    n = 1
    for p in range(PAGES):
        buttons = []
        for i in range(PER_PAGE):
            col, row = i % 3, i // 3
            x, y = (col - 1) * 240, 112 - row * 232
            buttons.append({"template": "LevelButton", "name": str(n), "overrides": {
                "UiRect.offsetMin": [x - 80, y - 80], "UiRect.offsetMax": [x + 80, y + 80]}})
            n += 1
        world = obj("World", [rect(stretch=True), image(PAGE_WORLDS[p] + ".svg", raycast=False)])
        pages.append(obj(f"Page{p + 1}", [
            {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
             "offsetMin": [p * PAGE_STEP - 400, -240], "offsetMax": [p * PAGE_STEP + 400, 240]},
            {"type": "UiCanvasGroup"}], [world] + buttons))
    L = "Levels/"
    return obj("Levels", [rect(stretch=True),
                          {"type": "World_1", "BlockLevel": "Levels/Strip", "howManyBlocks": PAGES,
                           "step": PAGE_STEP, "smooth": 10, "pageText": "Levels/PageNumber"},
                          {"type": "UnlockNewLevel", "soundReward": "sounds/level_finish.sfx.json"}], [
        obj("Header", [rect((0.5, 1), pos=(0, -62), size=(420, 84)), image("label_pill.svg", raycast=False)], [
            obj("Text", [rect(stretch=True)] + text(46, key="CAMPAIGN")),
        ]),
        obj("Strip", [rect((0.5, 0.5), pos=(0, -30), size=(800, 480))], pages),
        focused(obj("UnlockBut", [rect((0.5, 0), pos=(0, 52), size=(600, 72)), image("label_pill.svg"),
                                  button([("Levels", "ShowRewardVideo")])], [
            obj("Icon", [rect((0, 0.5), pos=(44, 0), size=(52, 52)), image("video.svg", raycast=False)]),
            obj("Text", [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                       "offsetMin": [76, 0], "offsetMax": [-24, 0]}] + text(27, key="UnlockLevel")),
        ]), round_button=False),
        obj("PageNumber", [rect((1, 1), pos=(-90, -62), size=(140, 60))] + text(36, literal="1 / 3", color=DARK)),
        icon_button("BackBut", "back.svg", (0, 1), (70, -64), (92, 92), [("", "CloseLevels")],
                    navDown=L + "PrevBut"),
        icon_button("PrevBut", "page_left.svg", (0, 0.5), (90, -30), (116, 116), [("Levels", "Pre")],
                    navUp=L + "BackBut"),
        icon_button("NextBut", "page_right.svg", (1, 0.5), (-90, -30), (116, 116), [("Levels", "Next")],
                    navUp=L + "BackBut"),
    ])


def quit_confirm():
    Q = "QuitConfirm/Panel/"
    def answer(name, key, x, calls, **nav):
        return focused(obj(name, [rect((0.5, 0), pos=(x, 78), size=(200, 84)), image("label_pill.svg"),
                                  button(calls, **nav)], [
            obj("Text", [rect(stretch=True)] + text(40, key=key)),
        ]), round_button=False)
    return obj("QuitConfirm", [rect(stretch=True), image(color=[0.05, 0.04, 0.03, 0.78])], [
        obj("Panel", [rect((0.5, 0.5), size=(620, 320)), image("sprites/ui/menu/panel.svg")], [
            obj("Question", [rect((0.5, 1), pos=(0, -90), size=(540, 80))] + text(46, key="QUITASK")),
            answer("NoBut", "NO", -130, [("", "CancelExit")], navRight=Q + "YesBut"),
            answer("YesBut", "YES", 130, [("", "Exit")], navLeft=Q + "NoBut"),
        ]),
    ], active=False)


def loading():
    return obj("Loading", [rect(stretch=True), image(color=[0.08, 0.06, 0.05, 0.94])], [
        obj("Title", [rect((0.5, 0.5), pos=(0, 80), size=(600, 90))] + text(60, key="LOADING")),
        obj("Bar", [rect((0.5, 0.5), pos=(0, -10), size=(640, 64)),
                    {"type": "UiSlider", "interactable": False, "navigable": False, "fillImage": "Loading/Bar/Fill"}], [
            obj("Back", [rect(stretch=True, inset=10), image(color=[1, 1, 1, 0.12], raycast=False)]),
            obj("Fill", [rect(stretch=True, inset=10),
                         image(color=[0.91, 0.64, 0.24, 1], raycast=False, fillMethod=1, fillAmount=0)]),
            obj("Frame", [rect(stretch=True), image("bar_frame.svg", raycast=False)]),
        ]),
        obj("Percent", [rect((0.5, 0.5), pos=(0, -90), size=(300, 70))] + text(44, literal="0%")),
    ])


def canvas():
    return {
        "name": "MainMenuCanvas",
        "components": [
            {"type": "Canvas", "sortOrder": 0, "matchWidthOrHeight": 1},
            {"type": "MainMenuHomeScene", "Home": "Home", "Levels": "Levels", "Loading": "Loading",
             "ShopBut": "Home/ShopBut", "ShopUI": "ShopPopup",
             "facebookLink": "", "Music": "Home/MusicBut", "Sound": "Home/SoundBut",
             "colorOn": [1, 1, 1, 1], "colorOff": [0.42, 0.45, 0.6, 1],
             "slider": "Loading/Bar", "progressText": "Loading/Percent",
             "tutorialScene": "Tutorial", "TutorialBut": "Home/TutorialBut",
             "homeDefault": "Home/PlayBut", "levelsDefault": "Levels/NextBut",
             "QuitConfirm": "QuitConfirm", "quitDefault": "QuitConfirm/Panel/NoBut"},
        ],
        "children": [background(), home(), levels(), quit_confirm(),
                     {"template": "OptionsPanel", "name": "Options"}, loading()],
    }


def scene():
    return {"name": "MainMenu", "objects": [
        {"name": "Main Camera", "tag": "MainCamera",
         "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [0.55, 0.8, 0.82, 1]}]},
        {"template": "SoundManager", "name": "SoundManager", "overrides": {
            "SoundManager.musicsGame": "music/menu.music.json", "SoundManager.musicsGameVolume": 0.45,
            "SoundManager.beginSoundInMainMenu": "sounds/menu_open.sfx.json"}},
        {"template": "MainMenuCanvas", "name": "MainMenuCanvas"},
        # Lives across scenes from here on: the level that starts next plays the picked hero.
        {"template": "CharacterHolder", "name": "CharacterHolder"},
        {"name": "BlackScreen", "components": [{"type": "BlackScreen"}]},
    ]}


def write(path, data):
    files.write_json(os.path.join(ROOT, path), data, indent=1, ensure_ascii=False)


if __name__ == "__main__":
    page_art()
    write("templates/LevelButton.json", level_button())
    write("templates/MainMenuCanvas.json", canvas())
    write("scenes/main_menu.json", scene())
