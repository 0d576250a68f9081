#!/usr/bin/env python3
"""Writes the two playable characters' templates (content/templates/Player.json, Player2.json)
from the shared rig in rig.py, so both keep the part names the animation clips address.

The other templates in content/templates/ are written by hand.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_files as files  # noqa: E402
import rig  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def character(name, char_id, sprite_dir, ground, air_jump_height, overrides=None):
    body = rig.body(sprite_dir)
    for part in body["children"]:
        if overrides and part["name"] in overrides:
            part["position"] = [round(v * rig.SCALE, 3) for v in overrides[part["name"]]]
    return {
        "name": name, "tag": "Player", "layer": "Player", "active": True,
        "components": [
            # Moved by transform: a kinematic body, so triggers without a body of their own see the hero.
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "BoxCollider2D", "size": [0.7, 1.4]},
            {"type": "Controller2D", "collisionMask": ["Ground", "Platform"],
             "horizontalRayCount": 5, "verticalRayCount": 4},
            {"type": "Animator", "controller": "anim/hero.controller.json"},
            {"type": "Player", "ID": char_id,
             "headImage": {"path": f"{sprite_dir}/head.svg", "pixelsPerUnit": 100},
             # Forgiving jumps: a press just after
             # a ledge or just before landing still jumps, and the air jump is worth two thirds of
             # a full one.
             "coyoteTime": 0.1, "jumpBufferTime": 0.1,
             "airJumpHeight": air_jump_height,
             "GroundParameter": ground,
             "WaterZoneParameter": {"moveSpeed": 2, "maxJumpHeight": 1.5, "minJumpHeight": 1.3,
                                    "timeToJumpApex": 0.5},
             "numberOfJumpMax": 2,
             "runningSpeed": 6,
             "walkSound": "sounds/footstep_walk.sfx.json",
             "runSound": "sounds/footstep_run.sfx.json",
             "jumpSound": "sounds/jump.sfx.json",
             "landSound": "sounds/land.sfx.json"},
        ],
        "children": [body],
    }


def main():
    out = os.path.join(ROOT, "content", "templates")
    os.makedirs(out, exist_ok=True)
    flint = character("Player", 1, "sprites/characters/flint",
                      {"moveSpeed": 4, "maxJumpHeight": 3, "minJumpHeight": 1, "timeToJumpApex": 0.4}, 2.2)
    # Wren is a touch quicker and floatier; her "Scarf" is a ponytail, tied higher on the head.
    wren = character("Player2", 2, "sprites/characters/wren",
                     {"moveSpeed": 4.3, "maxJumpHeight": 3.1, "minJumpHeight": 1, "timeToJumpApex": 0.42}, 2.3,
                     {"Scarf": [-0.17, 0.46]})
    for t in (flint, wren):
        files.write_json(os.path.join(out, t["name"] + ".json"), t)


if __name__ == "__main__":
    # Only the seed of the two hero templates now: Player.json and Player2.json carry the combat,
    # movement and feel components added since, which this script does not write.
    if "--overwrite" not in sys.argv[1:]:
        print("templates.py: a seed only; Player.json and Player2.json are edited by hand since (--overwrite replaces them)")
        sys.exit(0)
    main()
