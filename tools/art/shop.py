#!/usr/bin/env python3
"""Writes the shop: its art (content/sprites/ui/shop/*.svg) and the templates
content/templates/ShopPopup.json and content/templates/CharacterHolder.json.

Layout is in 1280x720 canvas units with the height matched, so every window shows 720 units of
height; the board is anchored to the centre, which keeps it whole at 16:9 and on phone-shaped
windows alike. Every button names all four neighbours, so arrows and the D-pad never leave the
pop-up for a menu behind it."""
import os

import art_files as files
from ui_kit import CREAM, obj, rect, text
import ui_kit

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
UI = "sprites/ui/shop/"
DARK = [0.227, 0.137, 0.09, 1]
GOLD = [1.0, 0.81, 0.25, 1]
FOCUS = [1.0, 0.8, 0.35, 1]  # the selected button's tint: readable from a sofa
INK = "#3a2317"
PAPER = "#fff1d6"

# What the shop sells. A fresh profile starts with 200 coins: enough for the second hero.
ITEMS = [  # (name, kind, amount, price, icon)
    ("Lives", 0, 1, 50, "heart.svg"),
    ("Bullets", 1, 10, 30, "bullet.svg"),
    ("Grenades", 2, 3, 40, "grenade.svg"),
]
CHARACTERS = [  # (id, name, template, price, unlocked from the start, portrait, text key)
    (1, "FLINT", "Player", 0, True, "sprites/characters/flint/portrait.svg", None),
    (2, "WREN", "Player2", 200, False, "sprites/characters/wren/portrait.svg", "CharShop"),
]
GIFT_COINS = 100

# ---- art ---------------------------------------------------------------------------------------
ART = {
    "board.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="620" viewBox="0 0 1000 620">
  <!-- shop: the board behind the panels, drawn at its own size -->
  <rect x="10" y="10" width="980" height="600" rx="44" fill="#5c3f27" stroke="{INK}" stroke-width="12"/>
  <rect x="32" y="32" width="936" height="556" rx="30" fill="#7d5838"/>
  <path d="M64 50 H936" stroke="{PAPER}" stroke-opacity="0.3" stroke-width="8" stroke-linecap="round"/>
</svg>
''',
    "card.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="240" height="300" viewBox="0 0 240 300">
  <!-- shop: an item or character card -->
  <rect x="6" y="6" width="228" height="288" rx="24" fill="{PAPER}" stroke="{INK}" stroke-width="8"/>
  <rect x="20" y="20" width="200" height="150" rx="16" fill="#e9d3a8"/>
  <path d="M30 30 H120" stroke="#ffffff" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"/>
</svg>
''',
    "tab.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="220" height="72" viewBox="0 0 220 72">
  <!-- shop: a tab -->
  <rect x="5" y="5" width="210" height="62" rx="26" fill="#f0a830" stroke="{INK}" stroke-width="7"/>
  <path d="M26 20 H120" stroke="{PAPER}" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"/>
</svg>
''',
    "price_pill.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="180" height="64" viewBox="0 0 180 64">
  <!-- shop: the price under a card -->
  <rect x="5" y="5" width="170" height="54" rx="27" fill="#7cb342" stroke="{INK}" stroke-width="7"/>
</svg>
''',
    "ribbon.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="480" height="96" viewBox="0 0 480 96">
  <!-- shop: the title ribbon -->
  <polygon points="4,22 44,22 44,82 4,82 24,52" fill="#b8472f" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <polygon points="476,22 436,22 436,82 476,82 456,52" fill="#b8472f" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <rect x="34" y="8" width="412" height="68" rx="14" fill="#e0604a" stroke="{INK}" stroke-width="7"/>
</svg>
''',
    "close.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <!-- shop: close -->
  <circle cx="64" cy="64" r="56" fill="#e0604a" stroke="{INK}" stroke-width="8"/>
  <g stroke="{INK}" stroke-width="20" stroke-linecap="round"><line x1="44" y1="44" x2="84" y2="84"/><line x1="84" y1="44" x2="44" y2="84"/></g>
  <g stroke="{PAPER}" stroke-width="9" stroke-linecap="round"><line x1="44" y1="44" x2="84" y2="84"/><line x1="84" y1="44" x2="44" y2="84"/></g>
</svg>
''',
    "coin.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <!-- shop: a coin -->
  <circle cx="32" cy="32" r="27" fill="#ffcf3f" stroke="{INK}" stroke-width="5"/>
  <circle cx="32" cy="32" r="17" fill="none" stroke="#e8a33c" stroke-width="5"/>
  <path d="M20 22 A15 15 0 0 1 30 16" fill="none" stroke="#fff8d0" stroke-width="4" stroke-linecap="round"/>
</svg>
''',
    "heart.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <!-- shop: a life -->
  <path d="M64 108 C20 76 12 56 16 40 C20 22 44 14 64 36 C84 14 108 22 112 40 C116 56 108 76 64 108 Z"
        fill="#e0404a" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
  <path d="M32 40 C34 32 42 28 50 32" fill="none" stroke="{PAPER}" stroke-width="7" stroke-linecap="round"/>
</svg>
''',
    "bullet.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <!-- shop: bullets -->
  <g stroke="{INK}" stroke-width="7" stroke-linejoin="round">
    <path d="M30 104 V52 C30 36 38 24 44 20 C50 24 58 36 58 52 V104 Z" fill="#e8a33c"/>
    <rect x="26" y="96" width="36" height="14" rx="3" fill="#b87a2a"/>
    <path d="M70 104 V52 C70 36 78 24 84 20 C90 24 98 36 98 52 V104 Z" fill="#e8a33c"/>
    <rect x="66" y="96" width="36" height="14" rx="3" fill="#b87a2a"/>
  </g>
</svg>
''',
    "grenade.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <!-- shop: grenades -->
  <g stroke="{INK}" stroke-width="8" stroke-linejoin="round">
    <ellipse cx="60" cy="76" rx="34" ry="38" fill="#5f7f3a"/>
    <rect x="48" y="24" width="26" height="18" rx="4" fill="#9a9a9a"/>
    <path d="M74 30 C92 26 100 36 96 50" fill="none"/>
  </g>
  <path d="M40 62 C42 52 50 46 58 46" fill="none" stroke="{PAPER}" stroke-opacity="0.7" stroke-width="7" stroke-linecap="round"/>
</svg>
''',
    "lock.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <!-- shop: a locked character -->
  <path d="M28 44 V32 A20 20 0 0 1 68 32 V44" fill="none" stroke="{INK}" stroke-width="10"/>
  <rect x="18" y="42" width="60" height="46" rx="8" fill="#f0a830" stroke="{INK}" stroke-width="7"/>
  <circle cx="48" cy="62" r="7" fill="{INK}"/>
</svg>
''',
    "shop_button.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <!-- the button that opens the shop (main menu and pause panel) -->
  <circle cx="64" cy="64" r="56" fill="#7cb342" stroke="{INK}" stroke-width="8"/>
  <path d="M24 56 A42 42 0 0 1 56 24" fill="none" stroke="{PAPER}" stroke-opacity="0.7" stroke-width="7" stroke-linecap="round"/>
  <path d="M46 52 V44 A18 18 0 0 1 82 44 V52" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>
  <path d="M34 50 H94 L88 98 H40 Z" fill="{PAPER}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <circle cx="64" cy="74" r="12" fill="#ffcf3f" stroke="{INK}" stroke-width="5"/>
</svg>
''',
    "video.svg": f'''<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <!-- shop: watch a video for coins -->
  <rect x="14" y="30" width="100" height="68" rx="14" fill="#9c6ade" stroke="{INK}" stroke-width="8"/>
  <polygon points="54,46 82,64 54,82" fill="{PAPER}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
</svg>
''',
}


def image(sprite=None, color=None, raycast=True, **extra):
    return ui_kit.image(UI, sprite, color, raycast, **extra)


def write_art():
    files.write_texts(os.path.join(ROOT, UI), ART)


# ---- the templates -----------------------------------------------------------------------------


def button(calls, up, down, left, right):
    return {"type": "UiButton", "selectedColor": FOCUS, "highlightedColor": [1, 0.93, 0.7, 1],
            "onClick": [dict(target=t, method=m, **({"arg": a} if a is not None else {})) for t, m, a in calls],
            "navUp": up, "navDown": down, "navLeft": left, "navRight": right}


B = "Board/"
TABS = ["ItemsTab", "CharactersTab", "CoinsTab"]
TAB_KEYS = ["ShopItems", "ShopCharacters", "ShopCoins"]
PANELS = ["Items", "Characters", "Coins"]


def first_card(panel):
    return {"Items": B + "Items/Lives", "Characters": B + "Characters/Character1", "Coins": B + "Coins/FreeCoins"}[panel]


def tabs():
    out = []
    for i, (name, key) in enumerate(zip(TABS, TAB_KEYS)):
        left = B + TABS[i - 1] if i > 0 else B + name
        right = B + TABS[i + 1] if i + 1 < len(TABS) else B + "CloseBut"
        out.append(obj(name, [rect((0.5, 1), pos=(-260 + i * 260, -118), size=(248, 72)), image("tab.svg"),
                              button([("Board", "SwichPanel", i)], B + name, first_card(PANELS[i]), left, right)], [
            # The open tab: lit face and a gold bar under it, whatever has the focus.
            obj("Current", [rect(stretch=True), image(color=[1.0, 0.84, 0.32, 0.55], raycast=False)], [
                obj("Bar", [rect((0.5, 0), pos=(0, -8), size=(200, 10)), image(color=[1.0, 0.81, 0.25, 1], raycast=False)]),
            ], active=False),
            obj("Text", [rect(stretch=True)] + text(28, key=key, color=DARK)),
        ]))
    return out


def item_card(i, name, kind, amount, price, icon):
    P = B + "Items/"
    names = [n for n, *_ in ITEMS]
    left = P + names[i - 1] if i > 0 else P + name
    right = P + names[i + 1] if i + 1 < len(names) else P + name
    path = P + name + "/"
    return obj(name, [rect((0.5, 0.5), pos=(-270 + i * 270, -76), size=(240, 340)), image("card.svg"),
                      button([(P + name, "UseCoin", None)], B + "ItemsTab", P + name, left, right),
                      {"type": "ShopItemReward", "itemType": kind, "rewardedUnit": amount, "coinPrice": price,
                       "rewardedAmountTxt": path + "Amount", "currentAmountTxt": path + "Current",
                       "coinTxt": path + "Price/Text", "sound": "sounds/coin.sfx.json"}], [
        obj("Icon", [rect((0.5, 1), pos=(0, -95), size=(120, 120)), image(icon, raycast=False)]),
        obj("Amount", [rect((1, 1), pos=(-66, -44), size=(96, 44))] + text(34, literal="", color=DARK, align=2)),
        obj("Name", [rect((0.5, 0.5), pos=(0, -22), size=(220, 40))] + text(28, key="Shop" + name, color=DARK)),
        obj("Current", [rect((0.5, 0.5), pos=(0, -60), size=(220, 36))] + text(24, literal="", bold=False, color=DARK)),
        obj("Price", [rect((0.5, 0), pos=(0, 50), size=(180, 64)), image("price_pill.svg", raycast=False)], [
            obj("Coin", [rect((0, 0.5), pos=(36, 0), size=(44, 44)), image("coin.svg", raycast=False)]),
            obj("Text", [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                          "offsetMin": [60, 0], "offsetMax": [-12, 0]}] + text(32, literal="")),
        ]),
    ])


def character_card(i, cid, name, template, price, unlocked, portrait, key):
    P = B + "Characters/"
    me = f"Character{cid}"
    other = f"Character{2 if cid == 1 else 1}"
    left = P + (other if i == 1 else me)
    right = P + (other if i == 0 else me)
    path = P + me + "/"
    children = [
        obj("Portrait", [rect((0.5, 1), pos=(0, -100), size=(150, 150)), image(portrait, raycast=False)]),
        obj("Name", [rect((0.5, 1), pos=(0, -206), size=(300, 44))] + text(34, literal=name, color=DARK)),
        obj("Info", [rect((0.5, 1), pos=(0, -272), size=(330, 84)),
                     {"type": "UiText", "text": "", "fontSize": 20, "bold": False, "color": DARK,
                      "alignment": 1}] + ([{"type": "LocalizationProvider", "keyLang": key}] if key else [])),
        obj("State", [rect((0.5, 0), pos=(0, 40), size=(220, 56)), image("tab.svg", raycast=False)], [
            obj("Text", [rect(stretch=True)] + text(28, literal="", color=DARK)),
        ]),
        obj("Unlock", [rect((0.5, 0), pos=(0, 40), size=(240, 64)), image("price_pill.svg", raycast=False)], [
            obj("Lock", [rect((0, 0.5), pos=(34, 0), size=(48, 48)), image("lock.svg", raycast=False)]),
            obj("Coin", [rect((0, 0.5), pos=(86, 0), size=(40, 40)), image("coin.svg", raycast=False)]),
            obj("Price", [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                           "offsetMin": [110, 0], "offsetMax": [-14, 0]}] + text(32, literal="")),
        ]),
    ]
    return obj(me, [rect((0.5, 0.5), pos=(-200 + i * 400, -76), size=(360, 400)), image("card.svg"),
                    button([(P + me, "Pick", None)], B + "CharactersTab", P + me, left, right),
                    {"type": "MainMenu_ChracterChoose", "characterID": cid, "price": price, "character": template,
                     "unlockDefault": unlocked, "UnlockButton": path + "Unlock", "pricetxt": path + "Unlock/Price",
                     "state": path + "State/Text", "pickedSound": "sounds/big_star.sfx.json"}], children)


def coins_panel():
    P = B + "Coins/"
    card = obj("FreeCoins", [rect((0.5, 0.5), pos=(0, -76), size=(320, 390)), image("card.svg"),
                             button([(P + "FreeCoins", "WatchVideo", None)], B + "CoinsTab", P + "FreeCoins",
                                    P + "FreeCoins", P + "FreeCoins"),
                             {"type": "ShopItemUI", "itemType": 3, "rewarded": GIFT_COINS,
                              "watchVideocontainer": P + "FreeCoins", "soundRewarded": "sounds/coin.sfx.json",
                              "priceTxt": P + "FreeCoins/Price/Text", "rewardedTxt": P + "FreeCoins/Reward",
                              "rewardTimeCountDownTxt": P + "Note"}], [
        obj("Icon", [rect((0.5, 1), pos=(0, -90), size=(130, 130)), image("video.svg", raycast=False)]),
        obj("Reward", [rect((0.5, 1), pos=(-14, -196), size=(160, 50))] + text(40, literal="", color=DARK, align=1)),
        obj("Coin", [rect((0.5, 1), pos=(78, -196), size=(44, 44)), image("coin.svg", raycast=False)]),
        obj("Info", [rect((0.5, 1), pos=(0, -256), size=(290, 56))] + text(20, key="GiftVideoAD", bold=False, color=DARK)),
        obj("Price", [rect((0.5, 0), pos=(0, 48), size=(250, 64)), image("price_pill.svg", raycast=False)], [
            obj("Text", [rect(stretch=True)] + text(27, literal="")),
        ]),
    ])
    note = obj("Note", [rect((0.5, 0), pos=(0, 30), size=(700, 40))] + text(26, literal="", color=GOLD))
    return [card, note]


def panel(name, children):
    return obj(name, [rect(stretch=True), {"type": "UiCanvasGroup"}], children)


def popup():
    return {
        "name": "ShopPopup",
        "components": [
            # Over the in-level menu (20) and the main menu; the advert card stays above it.
            {"type": "Canvas", "sortOrder": 30, "matchWidthOrHeight": 1},
            {"type": "UiCanvasGroup"},
            {"type": "ShopMenuPopupUI", "canvasG": "", "ShopItem": B + "Items", "ShopCharacter": B + "Characters",
             "ShopCoin": B + "Coins", "defaultSelected": B + "ItemsTab"},
        ],
        "children": [
            # Takes every pointer: nothing behind the shop is clicked through it.
            obj("Dim", [rect(stretch=True), image(color=[0.05, 0.04, 0.03, 0.78])]),
            obj("Board", [rect((0.5, 0.5), pos=(0, -10), size=(1000, 620)), image("board.svg"),
                          {"type": "ShopManager", "canvasGroups": [B + p for p in PANELS],
                           "tabMarks": [B + t + "/Current" for t in TABS]}], [
                obj("Ribbon", [rect((0.5, 1), pos=(0, 6), size=(480, 96)), image("ribbon.svg", raycast=False)], [
                    obj("Title", [rect((0.5, 0.5), pos=(0, 8), size=(400, 70))] + text(44, key="SHOP")),
                ]),
                obj("Wallet", [rect((0, 1), pos=(130, -40), size=(200, 60)), image(color=[0, 0, 0, 0.25], raycast=False),
                              {"type": "MainMenuUpdateCoins", "coins": "Board/Wallet/Count"}], [
                    obj("Coin", [rect((0, 0.5), pos=(34, 0), size=(48, 48)), image("coin.svg", raycast=False)]),
                    obj("Count", [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                   "offsetMin": [64, 0], "offsetMax": [-12, 0]}] + text(36, literal="0", align=0)),
                ]),
                obj("CloseBut", [rect((1, 1), pos=(-56, -44), size=(80, 80)), image("close.svg"),
                                 button([("", "Hide", None)], B + "CloseBut", B + "CoinsTab", B + "CoinsTab",
                                        B + "CloseBut")]),
            ] + tabs() + [
                panel("Items", [item_card(i, *it) for i, it in enumerate(ITEMS)]),
                panel("Characters", [character_card(i, *c) for i, c in enumerate(CHARACTERS)]),
                panel("Coins", coins_panel()),
            ]),
        ],
    }


def with_focus_marks(o):
    """Every button of the shop grows and shows a frame while it has keyboard/gamepad focus."""
    if any(c.get("type") == "UiButton" for c in o.get("components", [])):
        o["components"].append(ui_kit.focus_mark(1.08))
        round_ = o["name"] == "CloseBut"
        o["children"] = [ui_kit.focus_ring(round_)] + o.get("children", [])
    for c in o.get("children", []):
        with_focus_marks(c)
    return o


def holder():
    return {"name": "CharacterHolder", "components": [
        {"type": "CharacterHolder", "Characters": [t for _, _, t, *_ in CHARACTERS]}]}


def write(path, data):
    files.write_json(os.path.join(ROOT, path), data, indent=1, ensure_ascii=False)


if __name__ == "__main__":
    write_art()
    write("templates/ShopPopup.json", with_focus_marks(popup()))
    write("templates/CharacterHolder.json", holder())
