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
ROW = 40          # row pitch, 1280x720 units
TOP = 198         # the first row's centre, from the panel's centre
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
ROWS = ["Music", "Effects", "Language", "Fullscreen", "Window", "Picture", "Controls", "Speed", "Invincible",
        "Jetpack"]
FIRST_ASSIST = ROWS.index("Speed")


def nav(i):
    """Up and down between the rows, the back button below the last and above the first."""
    up = "Screen/" + P + (ROWS[i - 1] if i > 0 else "BackBut")
    down = "Screen/" + P + (ROWS[i + 1] if i + 1 < len(ROWS) else "BackBut")
    return {"navUp": up, "navDown": down}


def y_of(i):
    # The assists sit a little apart from the settings above them, under their own heading.
    return TOP - i * ROW - (30 if i >= FIRST_ASSIST else 0)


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


def stepper(i, key, method, value_key=None):
    name = ROWS[i]
    return [
        label(i, key),
        obj(name, [rect((0.5, 0.5), pos=(CONTROL_X, y_of(i)), size=(360, ROW - 4)), image("value_pill.svg"),
                   dict({"type": "UiButton", "selectedColor": FOCUS, "highlightedColor": [1, 0.93, 0.7, 1],
                         "onClick": [{"target": "", "method": method}]}, **nav(i)),
                   ui_kit.focus_mark(1.05)], [
            ui_kit.focus_ring(False, outset=8),
            obj("Value", [rect(stretch=True)] + text(28, key=value_key, literal="", color=DARK)),
        ]),
    ]


def panel():
    rows = (slider(0, "OPTMUSIC", 0, 100) + slider(1, "OPTEFFECTS", 0, 100)
            + stepper(2, "OPTLANGUAGE", "NextLanguage") + stepper(3, "OPTFULLSCREEN", "ToggleFullscreen")
            + stepper(4, "OPTWINDOW", "NextWindowSize") + stepper(5, "OPTPICTURE", "NextPicture")
            + stepper(6, "OPTCONTROLS", "OpenControls", value_key="OPTCHANGE")
            + slider(7, "OPTSPEED", 50, 100) + stepper(8, "OPTINVINCIBLE", "ToggleInvincible")
            + stepper(9, "OPTJETPACK", "ToggleJetpack"))
    heading = obj("AssistsTitle", [rect((0.5, 0.5), pos=(0, y_of(FIRST_ASSIST) + ROW - 4), size=(700, 34))]
                  + text(30, key="OPTASSISTS", color=[1.0, 0.78, 0.35, 1]))
    back = obj("BackBut", [rect((0.5, 0), pos=(0, 40), size=(68, 68)),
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
C = "Controls/Panel/"
# The hero's actions in the order the bindings table keeps them, with their text keys.
ACTIONS = ["Left", "Right", "Up", "Down", "Jump", "Shoot", "Melee", "Throw", "Jetpack", "Run", "Dash", "PushPull",
           "Pause"]
C_ROW = 34
C_TOP = 206
C_LABEL_X, C_KEY_X, C_PAD_X = -300, 100, 385


def cell(action, i, column, x, width, method, nav):
    return obj(column, [rect((0.5, 0.5), pos=(x, C_TOP - i * C_ROW), size=(width, C_ROW - 4)), image("value_pill.svg"),
                        dict({"type": "UiButton", "selectedColor": FOCUS, "highlightedColor": [1, 0.93, 0.7, 1],
                              "onClick": [{"target": "", "method": method, "arg": i}]}, **nav),
                        ui_kit.focus_mark(1.04)], [
        ui_kit.focus_ring(False, outset=6),
        obj("Value", [rect(stretch=True)] + text(22, literal="", color=DARK)),
    ])


def controls_panel():
    rows = []
    last = len(ACTIONS) - 1
    for i, a in enumerate(ACTIONS):
        def at(j, column):
            return "Controls/Panel/Rows/" + ACTIONS[j] + "/" + column
        def nav(column, other):
            n = {"navUp": at(i - 1, column) if i > 0 else C + "ResetBut",
                 "navDown": at(i + 1, column) if i < last else C + "ResetBut"}
            n["navRight" if column == "Key" else "navLeft"] = at(i, other)
            return n
        rows.append(obj(a, [rect(stretch=True)], [
            obj("Label", [rect((0.5, 0.5), pos=(C_LABEL_X, C_TOP - i * C_ROW), size=(360, C_ROW - 4))]
                + text(24, key="BIND" + a.upper(), color=CREAM, align=0)),
            cell(a, i, "Key", C_KEY_X, 290, "BindKey", nav("Key", "Pad")),
            cell(a, i, "Pad", C_PAD_X, 190, "BindPad", nav("Pad", "Key")),
        ]))
    heads = [obj("KeyHead", [rect((0.5, 0.5), pos=(C_KEY_X, C_TOP + 34), size=(290, 30))]
                 + text(22, key="BINDKEYBOARD", color=[1.0, 0.78, 0.35, 1])),
             obj("PadHead", [rect((0.5, 0.5), pos=(C_PAD_X, C_TOP + 34), size=(190, 30))]
                 + text(22, key="BINDGAMEPAD", color=[1.0, 0.78, 0.35, 1]))]
    reset = obj("ResetBut", [rect((0.5, 0), pos=(-120, 44), size=(300, 44)), image("value_pill.svg"),
                             {"type": "UiButton", "selectedColor": FOCUS, "highlightedColor": [1, 0.93, 0.7, 1],
                              "onClick": [{"target": "", "method": "ResetControls"}],
                              "navUp": "Controls/Panel/Rows/Pause/Key", "navDown": "Controls/Panel/Rows/Left/Key",
                              "navRight": C + "BackBut"},
                             ui_kit.focus_mark(1.04)], [
        ui_kit.focus_ring(False, outset=6),
        obj("Text", [rect(stretch=True)] + text(24, key="BINDRESET", color=DARK)),
    ])
    back = obj("BackBut", [rect((0.5, 0), pos=(150, 44), size=(64, 64)), ui_kit.image("sprites/ui/main/", "back.svg"),
                           {"type": "UiButton", "selectedColor": FOCUS, "highlightedColor": [1, 0.93, 0.7, 1],
                            "onClick": [{"target": "", "method": "CloseControls"}],
                            "navUp": "Controls/Panel/Rows/Pause/Pad", "navLeft": C + "ResetBut",
                            "navDown": "Controls/Panel/Rows/Left/Pad"},
                           ui_kit.focus_mark()], [ui_kit.focus_ring(True)])
    notice = obj("Notice", [rect((0.5, 0), pos=(0, 96), size=(900, 30))]
                 + text(22, literal="", color=[1.0, 0.78, 0.35, 1]))
    return obj("Panel", [rect((0.5, 0.5), pos=(0, -26), size=(1040, 620)), ui_kit.image("sprites/ui/menu/", "panel.svg")], [
        obj("Ribbon", [rect((0.5, 1), pos=(0, 0), size=(640, 112)), ui_kit.image("sprites/ui/menu/", "ribbon.svg", raycast=False)], [
            obj("Title", [rect((0.5, 0.5), pos=(0, 8), size=(520, 80))] + text(40, key="CONTROLS")),
        ]),
        obj("Rows", [rect(stretch=True)], rows),
    ] + heads + [notice, reset, back])


def template():
    # The root stays active (buttons elsewhere call its Open); the screens under it are what shows.
    return obj("OptionsPanel", [
        rect(stretch=True),
        {"type": "OptionsMenu", "screen": "Screen", "controls": "Controls",
         "musicSlider": S + P + "Music", "effectsSlider": S + P + "Effects", "speedSlider": S + P + "Speed",
         "musicValue": S + P + "MusicValue", "effectsValue": S + P + "EffectsValue",
         "speedValue": S + P + "SpeedValue", "languageValue": S + P + "Language/Value",
         "fullscreenValue": S + P + "Fullscreen/Value", "windowValue": S + P + "Window/Value",
         "pictureValue": S + P + "Picture/Value", "invincibleValue": S + P + "Invincible/Value",
         "jetpackValue": S + P + "Jetpack/Value", "defaultSelected": S + P + "Music",
         "controlRows": C + "Rows", "controlsNotice": C + "Notice", "controlsDefault": C + "Rows/Jump/Key"},
    ], [
        # Each dims what is behind and takes its pointer: nothing under the panel is clicked.
        obj("Screen", [rect(stretch=True), ui_kit.image(UI, color=[0.05, 0.04, 0.03, 0.78])], [panel()], active=False),
        obj("Controls", [rect(stretch=True), ui_kit.image(UI, color=[0.05, 0.04, 0.03, 0.78])], [controls_panel()],
            active=False),
    ])


if __name__ == "__main__":
    write_art()
    files.write_json(os.path.join(ROOT, "templates", "OptionsPanel.json"), template(), indent=1, ensure_ascii=False)
