#!/usr/bin/env python3
"""Writes the options panel: content/templates/OptionsPanel.json and its art in
content/sprites/ui/options/.

The main menu and a level's pause panel both hold one (as the child "Options"); their options
buttons call Options.Open. Rows are label on the left, control on the right; arrows move between
rows, left and right move a slider, Enter or A steps a value on."""
import math
import os

import art_files as files
import ui_kit
from ui_kit import CREAM, obj, rect, text

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
UI = "sprites/ui/options/"
INK = "#3a2317"
PAPER = "#fff1d6"
DARK = [0.227, 0.137, 0.09, 1]
FOCUS = [1.0, 0.88, 0.5, 1]
FILL = [0.91, 0.64, 0.24, 1]
ROW = 42          # row pitch, 1280x720 units
TOP = 190         # the first row's centre, from the panel's centre
LABEL_X = -200    # label column centre
CONTROL_X = 170   # control column centre
PANEL = (980, 600)


def gear_svg():
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        x, y = 64 + 34 * math.cos(a), 64 + 34 * math.sin(a)
        teeth.append(f'    <rect x="{x - 9:.1f}" y="{y - 9:.1f}" width="18" height="18" rx="3" '
                     f'transform="rotate({i * 45} {x:.1f} {y:.1f})"/>')
    return files.svg(128, 128, "\n".join([
        f'  <circle cx="64" cy="64" r="56" fill="{PAPER}" stroke="{INK}" stroke-width="8"/>',
        f'  <g fill="{INK}">',
        *teeth,
        '  </g>',
        f'  <circle cx="64" cy="64" r="28" fill="{INK}"/>',
        f'  <circle cx="64" cy="64" r="11" fill="{PAPER}"/>',
    ]) + "\n", "options: the gear that opens the options panel")


def pill_svg():
    return files.svg(320, 72, "\n".join([
        f'  <rect x="4" y="4" width="312" height="64" rx="32" fill="{PAPER}" stroke="{INK}" stroke-width="6"/>',
        f'  <path d="M22 22 L12 36 L22 50" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round" stroke-opacity="0.45"/>',
        f'  <path d="M298 22 L308 36 L298 50" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round" stroke-opacity="0.45"/>',
    ]) + "\n", "options: a value that steps on when pressed")


def track_svg():
    return files.svg(320, 40, "\n".join([
        f'  <rect x="3" y="3" width="314" height="34" rx="17" fill="none" stroke="{INK}" stroke-width="6"/>',
    ]) + "\n", "options: the frame around a slider's fill")


def write_art():
    files.write_texts(os.path.join(ROOT, UI), {
        "gear.svg": gear_svg(), "value_pill.svg": pill_svg(), "slider_frame.svg": track_svg()})


def image(sprite=None, color=None, raycast=True, **extra):
    return ui_kit.image(UI, sprite, color, raycast, **extra)


P = "Panel/"  # below the screen
ROWS = ["Music", "Effects", "Language", "Fullscreen", "Window", "Picture", "Speed", "Invincible", "Jetpack"]


def nav(i):
    """Up and down between the rows, the back button below the last and above the first."""
    up = "Screen/" + P + (ROWS[i - 1] if i > 0 else "BackBut")
    down = "Screen/" + P + (ROWS[i + 1] if i + 1 < len(ROWS) else "BackBut")
    return {"navUp": up, "navDown": down}


def y_of(i):
    # The assists sit a little apart from the settings above them, under their own heading.
    return TOP - i * ROW - (32 if i >= 6 else 0)


def label(i, key):
    return obj(f"{ROWS[i]}Label", [rect((0.5, 0.5), pos=(LABEL_X, y_of(i)), size=(420, ROW - 6))]
               + text(28, key=key, color=CREAM, align=0))


def slider(i, key, lo, hi):
    name = ROWS[i]
    return [
        label(i, key),
        obj(name, [rect((0.5, 0.5), pos=(CONTROL_X - 40, y_of(i)), size=(300, 36)),
                   dict({"type": "UiSlider", "minValue": lo, "maxValue": hi, "value": hi,
                         "fillImage": "Screen/" + P + name + "/Fill", "selectedColor": FOCUS}, **nav(i)),
                   ui_kit.focus_mark(1.05)], [
            ui_kit.focus_ring(False, outset=8),
            obj("Back", [rect(stretch=True, inset=5), image(color=[0.227, 0.137, 0.09, 0.18], raycast=False)]),
            obj("Fill", [rect(stretch=True, inset=5), image(color=FILL, raycast=False, fillMethod=1, fillAmount=1)]),
            obj("Frame", [rect(stretch=True), image("slider_frame.svg")]),
        ]),
        obj(name + "Value", [rect((0.5, 0.5), pos=(CONTROL_X + 170, y_of(i)), size=(96, ROW - 6))]
            + text(28, literal="100%", color=CREAM, align=2)),
    ]


def stepper(i, key, method):
    name = ROWS[i]
    return [
        label(i, key),
        obj(name, [rect((0.5, 0.5), pos=(CONTROL_X, y_of(i)), size=(360, ROW - 4)), image("value_pill.svg"),
                   dict({"type": "UiButton", "selectedColor": FOCUS, "highlightedColor": [1, 0.93, 0.7, 1],
                         "onClick": [{"target": "", "method": method}]}, **nav(i)),
                   ui_kit.focus_mark(1.05)], [
            ui_kit.focus_ring(False, outset=8),
            obj("Value", [rect(stretch=True)] + text(28, literal="", color=DARK)),
        ]),
    ]


def panel():
    rows = (slider(0, "OPTMUSIC", 0, 100) + slider(1, "OPTEFFECTS", 0, 100)
            + stepper(2, "OPTLANGUAGE", "NextLanguage") + stepper(3, "OPTFULLSCREEN", "ToggleFullscreen")
            + stepper(4, "OPTWINDOW", "NextWindowSize") + stepper(5, "OPTPICTURE", "NextPicture")
            + slider(6, "OPTSPEED", 50, 100) + stepper(7, "OPTINVINCIBLE", "ToggleInvincible")
            + stepper(8, "OPTJETPACK", "ToggleJetpack"))
    heading = obj("AssistsTitle", [rect((0.5, 0.5), pos=(0, y_of(6) + ROW - 6), size=(700, 36))]
                  + text(30, key="OPTASSISTS", color=[1.0, 0.78, 0.35, 1]))
    back = obj("BackBut", [rect((0.5, 0), pos=(0, 44), size=(72, 72)),
                           ui_kit.image("sprites/ui/main/", "back.svg"),
                           {"type": "UiButton", "selectedColor": FOCUS, "highlightedColor": [1, 0.93, 0.7, 1],
                            "onClick": [{"target": "", "method": "Close"}],
                            "navUp": "Screen/" + P + ROWS[-1], "navDown": "Screen/" + P + ROWS[0]},
                           ui_kit.focus_mark()], [ui_kit.focus_ring(True)])
    # A little below the middle: the ribbon over the top edge stays on screen.
    return obj("Panel", [rect((0.5, 0.5), pos=(0, -26), size=PANEL), ui_kit.image("sprites/ui/menu/", "panel.svg")], [
        obj("Ribbon", [rect((0.5, 1), pos=(0, 0), size=(640, 112)), ui_kit.image("sprites/ui/menu/", "ribbon.svg", raycast=False)], [
            obj("Title", [rect((0.5, 0.5), pos=(0, 8), size=(520, 80))] + text(40, key="OPTIONS")),
        ]),
        heading,
    ] + rows + [back])


S = "Screen/"


def template():
    # The root stays active (buttons elsewhere call its Open); the screen under it is what shows.
    return obj("OptionsPanel", [
        rect(stretch=True),
        {"type": "OptionsMenu", "screen": "Screen",
         "musicSlider": S + P + "Music", "effectsSlider": S + P + "Effects", "speedSlider": S + P + "Speed",
         "musicValue": S + P + "MusicValue", "effectsValue": S + P + "EffectsValue",
         "speedValue": S + P + "SpeedValue", "languageValue": S + P + "Language/Value",
         "fullscreenValue": S + P + "Fullscreen/Value", "windowValue": S + P + "Window/Value",
         "pictureValue": S + P + "Picture/Value", "invincibleValue": S + P + "Invincible/Value",
         "jetpackValue": S + P + "Jetpack/Value", "defaultSelected": S + P + "Music"},
    ], [
        # Dims what is behind and takes its pointer: nothing under the panel is clicked.
        obj("Screen", [rect(stretch=True), ui_kit.image(UI, color=[0.05, 0.04, 0.03, 0.78])], [panel()], active=False),
    ])


if __name__ == "__main__":
    write_art()
    files.write_json(os.path.join(ROOT, "templates", "OptionsPanel.json"), template(), indent=1, ensure_ascii=False)
