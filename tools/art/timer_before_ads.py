#!/usr/bin/env python3
"""Writes the advert countdown template content/templates/TimerBeforeAds.json (its art is in
content/sprites/ui/countdown/).

The countdown is a screen canvas drawn above the level's menus and below the advert card: a
panel with a title and one badge per second (3, 2, 1, shown one at a time), then a dimmed
background with the continue button once the advert is over. Layout is in 1280x720 canvas units
with the height matched, centred, so it fits 16:9 and phone-shaped windows alike. Drop the
template into a level as an object of type "TimerBeforeAds"."""
import os

import art_files as files

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
UI = "sprites/ui/countdown/"
CREAM = [1.0, 0.945, 0.84, 1]
FOCUS = [1.0, 0.8, 0.35, 1]
SECONDS = 3


def rect(amin, amax, omin, omax):
    return {"type": "UiRect", "anchorMin": amin, "anchorMax": amax, "offsetMin": omin, "offsetMax": omax}


def centred(w, h, x=0, y=0):
    return rect([0.5, 0.5], [0.5, 0.5], [x - w / 2, y - h / 2], [x + w / 2, y + h / 2])


def text(size, key=None, value="", color=CREAM):
    comps = [{"type": "UiText", "text": value, "fontSize": size, "bold": True, "color": color, "alignment": 1,
              "raycastTarget": False}]
    if key:
        comps.append({"type": "LocalizationProvider", "keyLang": key})
    return comps


def second(n):
    return {"name": f"Sec{n}", "active": False,
            "components": [centred(170, 170, 0, -30), {"type": "UiImage", "sprite": UI + "second.svg",
                                                        "raycastTarget": False}],
            "children": [{"name": "Digit", "components": [centred(120, 120, 0, -6)] + text(96, value=str(n))}]}


def template():
    panel = {"name": "SecondsPanel", "active": False,
             "components": [centred(440, 330), {"type": "UiImage", "sprite": "sprites/ui/menu/panel.svg"}],
             "children": [{"name": "Title", "components": [centred(400, 60, 0, 115)] + text(40, "ADCOUNTDOWN")}] +
             [second(n) for n in range(SECONDS, 0, -1)]}
    background = {"name": "BackGround", "active": False,
                  "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                 {"type": "UiImage", "color": [0.05, 0.04, 0.03, 0.78]}]}
    button = {"name": "ContinueBut", "active": False,
              "components": [centred(420, 110), {"type": "UiImage", "sprite": UI + "continue_button.svg"},
                             {"type": "UiButton", "selectedColor": FOCUS, "highlightedColor": [1, 0.93, 0.7, 1]},
                             {"type": "FocusMark", "scale": 1.1}],
              "children": [{"name": "FocusRing", "active": False,
                            "components": [rect([0, 0], [1, 1], [-12, -12], [12, 12]),
                                           {"type": "UiImage", "sprite": "sprites/ui/menu/focus_frame.svg",
                                            "raycastTarget": False}]},
                           {"name": "Label", "components": [rect([0, 0], [1, 1], [98, 14], [-22, -14])] +
                            text(34, "ADCONTINUE")}]}
    return {"name": "TimerBeforeAds",
            "components": [{"type": "Canvas", "sortOrder": 40, "matchWidthOrHeight": 1},
                           {"type": "TimerBeforeAds", "secondsPanelObject": "SecondsPanel",
                            "secondObjects": [f"SecondsPanel/Sec{n}" for n in range(SECONDS, 0, -1)],
                            "realtimeSeconds": True, "continueButton": "ContinueBut", "backGround": "BackGround",
                            "fullscreenAdInterval": 180, "waitForFooting": True}],
            "children": [background, panel, button]}


if __name__ == "__main__":
    files.write_json(os.path.join(ROOT, "templates", "TimerBeforeAds.json"), template(), indent=1,
                     ensure_ascii=False)
