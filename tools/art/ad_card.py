#!/usr/bin/env python3
"""The advert card of the local advert network: its art (content/sprites/ui/ads/) and its template
(content/templates/AdCard.json). Run from anywhere; it rewrites both."""
import os

import art_files as files

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "content", "sprites", "ui", "ads")
CREAM = [1.0, 0.945, 0.84, 1]

SVG = {
    # The "video": a sunny valley of our levels, framed like a screen.
    "video_frame.svg": """<svg xmlns="http://www.w3.org/2000/svg" width="880" height="495" viewBox="0 0 880 495">
  <rect x="6" y="6" width="868" height="483" rx="26" fill="#3a2317"/>
  <rect x="20" y="20" width="840" height="455" rx="16" fill="#7fc6e8"/>
  <circle cx="700" cy="110" r="48" fill="#ffd45a"/>
  <path d="M20 330 Q170 220 320 320 T620 300 T860 290 V475 H20 Z" fill="#7bb85a"/>
  <path d="M20 380 Q200 330 420 380 T860 370 V475 H20 Z" fill="#5a9a43"/>
  <rect x="20" y="400" width="840" height="75" fill="#8a6240"/>
  <path d="M20 400 H860" stroke="#6b4a2e" stroke-width="8"/>
  <g fill="#fff1d6" fill-opacity="0.85">
    <ellipse cx="180" cy="100" rx="60" ry="20"/><ellipse cx="220" cy="88" rx="40" ry="18"/>
    <ellipse cx="470" cy="140" rx="50" ry="16"/>
  </g>
</svg>
""",
    # A runner in the hero's colours.
    "runner.svg": """<svg xmlns="http://www.w3.org/2000/svg" width="96" height="128" viewBox="0 0 96 128">
  <path d="M30 120 L42 86 M62 120 L54 86" stroke="#3a2317" stroke-width="12" stroke-linecap="round"/>
  <rect x="26" y="44" width="44" height="48" rx="14" fill="#d9542b" stroke="#3a2317" stroke-width="6"/>
  <path d="M30 60 L10 76 M66 60 L86 48" stroke="#3a2317" stroke-width="10" stroke-linecap="round"/>
  <circle cx="50" cy="26" r="20" fill="#f2c79b" stroke="#3a2317" stroke-width="6"/>
  <path d="M32 18 Q50 2 68 18" stroke="#6b4a2e" stroke-width="8" fill="none" stroke-linecap="round"/>
  <circle cx="58" cy="26" r="3.5" fill="#3a2317"/>
</svg>
""",
    "coin.svg": """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <circle cx="32" cy="32" r="28" fill="#ffcc3a" stroke="#a86a12" stroke-width="6"/>
  <circle cx="32" cy="32" r="16" fill="none" stroke="#fff1a8" stroke-width="5"/>
</svg>
""",
    "badge.svg": """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="64" viewBox="0 0 200 64">
  <rect x="4" y="4" width="192" height="56" rx="16" fill="#ffcc3a" stroke="#3a2317" stroke-width="6"/>
</svg>
""",
    "close.svg": """<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <circle cx="48" cy="48" r="42" fill="#6b4a2e" stroke="#3a2317" stroke-width="6"/>
  <circle cx="48" cy="48" r="32" fill="#8a6240"/>
  <path d="M32 32 L64 64 M64 32 L32 64" stroke="#fff1d6" stroke-width="10" stroke-linecap="round"/>
</svg>
""",
}


def rect(amin, amax, omin, omax):
    return {"type": "UiRect", "anchorMin": amin, "anchorMax": amax, "offsetMin": omin, "offsetMax": omax}


def centred(x, y, w, h):
    return rect([0.5, 0.5], [0.5, 0.5], [x - w / 2, y - h / 2], [x + w / 2, y + h / 2])


def text(key, size, bold=True, align=1, color=CREAM):
    comps = [{"type": "UiText", "text": "", "fontSize": size, "bold": bold, "color": color,
              "alignment": align, "raycastTarget": False}]
    if key:
        comps.append({"type": "LocalizationProvider", "keyLang": key})
    return comps


def template():
    video = {
        "name": "Video",
        "components": [centred(0, 10, 880, 495), {"type": "UiImage", "sprite": "sprites/ui/ads/video_frame.svg"}],
        "children": [
            {"name": "Coin", "components": [centred(120, 40, 64, 64),
                                            {"type": "UiImage", "sprite": "sprites/ui/ads/coin.svg", "raycastTarget": False}]},
            {"name": "Runner", "components": [centred(-340, -70, 96, 128),
                                              {"type": "UiImage", "sprite": "sprites/ui/ads/runner.svg", "raycastTarget": False}]},
            {"name": "Title", "components": [centred(0, 170, 800, 70)] + text("ADCARD_TITLE", 36, color=[0.23, 0.14, 0.09, 1])},
            {"name": "Track", "components": [rect([0, 0], [1, 0], [30, 26], [-30, 42]),
                                             {"type": "UiImage", "color": [0.23, 0.14, 0.09, 0.6], "raycastTarget": False}],
             "children": [
                 {"name": "Progress", "components": [rect([0, 0], [0, 1], [0, 0], [0, 0]),
                                                     {"type": "UiImage", "color": [1.0, 0.8, 0.23, 1], "raycastTarget": False}]},
             ]},
        ],
    }
    return {
        "name": "AdCard",
        "components": [
            # Above every other canvas of the game, the pause menu and the countdown included.
            {"type": "Canvas", "sortOrder": 1000, "matchWidthOrHeight": 1},
            {"type": "AdCard", "countdownSeconds": 5, "countdownText": "Countdown", "closeButton": "Close",
             "runner": "Video/Runner", "coin": "Video/Coin", "progressBar": "Video/Track/Progress"},
        ],
        "children": [
            # Catches every click and touch so nothing under the card reacts.
            {"name": "BackGround", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                                  {"type": "UiImage", "color": [0.05, 0.04, 0.03, 1]}]},
            video,
            {"name": "Badge", "components": [rect([0, 1], [0, 1], [28, -92], [268, -28]),
                                             {"type": "UiImage", "sprite": "sprites/ui/ads/badge.svg", "raycastTarget": False}],
             "children": [{"name": "Label", "components": [rect([0, 0], [1, 1], [6, 6], [-6, -6])] +
                           text("ADCARD_BADGE", 32, color=[0.23, 0.14, 0.09, 1])}]},
            {"name": "Countdown", "components": [rect([1, 1], [1, 1], [-640, -92], [-150, -28])] + text(None, 34, align=2)},
            {"name": "Close", "active": False,
             "components": [rect([1, 1], [1, 1], [-128, -124], [-32, -28]),
                            {"type": "UiImage", "sprite": "sprites/ui/ads/close.svg"},
                            {"type": "UiButton", "selectedColor": [1.0, 0.8, 0.35, 1], "highlightedColor": [1, 0.93, 0.7, 1]},
                            {"type": "FocusMark", "scale": 1.12}],
             "children": [{"name": "FocusRing", "active": False,
                           "components": [rect([0, 0], [1, 1], [-12, -12], [12, 12]),
                                          {"type": "UiImage", "sprite": "sprites/ui/menu/focus_ring.svg",
                                           "raycastTarget": False}]}]},
        ],
    }


def main():
    files.write_texts(ART, SVG)
    files.write_json(os.path.join(ROOT, "content", "templates", "AdCard.json"), template(), indent=1,
                     ensure_ascii=False)


if __name__ == "__main__":
    main()
