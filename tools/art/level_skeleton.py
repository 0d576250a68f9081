#!/usr/bin/env python3
"""Writes content/templates/LevelKit.json: the managers every level needs in one object.

A new level in Tiled then needs four objects, not ten: the hero ("Player"), the camera
("MainCamera", its Bounds pointing at a "CameraBounds" rectangle), a "GameFinishFlag", and one
"LevelKit" anywhere on the map. Properties set on the LevelKit reach the manager that has the
component they name, for example "LevelManager.point2Stars" or "SoundManager.musicsGame"."""
import os

import art_files as files

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")

# In the order the shipped levels place them: the game's rules first, the menu over the controls.
MANAGERS = ["GameManager", "LevelManager", "SoundManager", "ControllerInput", "TouchControls", "MenuManager",
            "TimerBeforeAds"]


def template():
    return {"name": "LevelKit", "components": [],
            "children": [{"template": m, "name": m} for m in MANAGERS]}


if __name__ == "__main__":
    files.write_json(os.path.join(ROOT, "templates", "LevelKit.json"), template())
