#!/usr/bin/env python3
"""The hero's movement-mode clips (walls, ladders, ceiling hang, swimming, jetpack, dash, slide,
rope, drag) and their states in anim/hero.controller.json, shared by both characters.

Every clip keys the whole rig (body position, rotation and scale, each limb, head, scarf) so no
pose of the previous state is left on a part this clip does not move. Run from the repository
root; running it again gives the same files.
"""
import json
import os

import art_files as files

ANIM = "content/anim"
PARTS = ["ArmFront", "ArmBack", "LegFront", "LegBack", "Head", "Scarf"]


def clip(name, length, loop, body, limbs):
    """body: dict of Body curves (property -> keys); limbs: part -> keys of rotation."""
    curves = []
    for prop in ("position.y", "rotation", "scale.x", "scale.y"):
        keys = body.get(prop, [[0, 1 if prop.startswith("scale") else 0]])
        curves.append({"path": "Body", "property": prop, "interpolation": "smooth", "keys": keys})
    for part in PARTS:
        keys = limbs.get(part, [[0, 0]])
        curves.append({"path": f"Body/{part}", "property": "rotation", "interpolation": "smooth", "keys": keys})
    return {"name": name, "length": length, "loop": loop, "curves": curves}


def swing(a, b, length):
    return [[0, a], [length / 2, b], [length, a]]


CLIPS = {
    # Back to the wall's face, one hand up on it, knees bent against it, the scarf flapping up.
    "wall_slide": clip("wall_slide", 0.4, True,
                       {"rotation": [[0, 6]], "position.y": [[0, -0.03]]},
                       {"ArmFront": [[0, 165]], "ArmBack": [[0, 120]], "LegFront": [[0, 35]],
                        "LegBack": [[0, 5]], "Head": [[0, -8]], "Scarf": swing(30, 45, 0.4)}),
    # Hand over hand: the arms and legs alternate, the body sways a little.
    "climb": clip("climb", 0.5, True,
                  {"rotation": [[0, 0]], "position.y": swing(0, 0.04, 0.5)},
                  {"ArmFront": swing(170, 120, 0.5), "ArmBack": swing(120, 170, 0.5),
                   "LegFront": swing(45, 5, 0.5), "LegBack": swing(5, 45, 0.5), "Head": [[0, 10]],
                   "Scarf": [[0, 15]]}),
    # On a climbing net the hero also leans the way it goes.
    "climb8": clip("climb8", 0.6, True,
                   {"rotation": swing(-5, 5, 0.6), "position.y": swing(0, 0.03, 0.6)},
                   {"ArmFront": swing(160, 130, 0.6), "ArmBack": swing(130, 160, 0.6),
                    "LegFront": swing(35, 10, 0.6), "LegBack": swing(10, 35, 0.6), "Head": [[0, 6]],
                    "Scarf": [[0, 10]]}),
    # Both hands up on the pipe, legs swinging under it.
    "hang": clip("hang", 0.8, True,
                 {"position.y": [[0, 0.05]], "rotation": swing(-3, 3, 0.8)},
                 {"ArmFront": [[0, 178]], "ArmBack": [[0, 182]], "LegFront": swing(12, -8, 0.8),
                  "LegBack": swing(-8, 12, 0.8), "Head": [[0, 12]], "Scarf": swing(-10, 5, 0.8)}),
    # Breast stroke: the body lies forward, arms sweep round, legs kick.
    "swim": clip("swim", 0.7, True,
                 {"rotation": [[0, -55]], "position.y": swing(0, -0.05, 0.7)},
                 {"ArmFront": [[0, 170], [0.35, 40], [0.7, 170]], "ArmBack": [[0, 150], [0.35, 20], [0.7, 150]],
                  "LegFront": swing(-25, 15, 0.35 * 2), "LegBack": swing(15, -25, 0.35 * 2),
                  "Head": [[0, 40]], "Scarf": swing(-20, -5, 0.7)}),
    # Flying: legs dangle, arms hold the straps, a small bob from the thrust.
    "jetpack": clip("jetpack", 0.3, True,
                    {"rotation": [[0, -8]], "position.y": swing(0, 0.03, 0.3)},
                    {"ArmFront": [[0, 35]], "ArmBack": [[0, 25]], "LegFront": swing(8, 14, 0.3),
                     "LegBack": swing(-12, -6, 0.3), "Head": [[0, 6]], "Scarf": swing(-35, -25, 0.3)}),
    # Dash: stretched forward, arms thrown back.
    "dash": clip("dash", 0.25, False,
                 {"rotation": [[0, -22]], "scale.x": [[0, 1.15]], "scale.y": [[0, 0.9]]},
                 {"ArmFront": [[0, -70]], "ArmBack": [[0, -50]], "LegFront": [[0, 30]], "LegBack": [[0, -35]],
                  "Head": [[0, 12]], "Scarf": [[0, -60]]}),
    # Feet-first slide, leaning back, low to the ground.
    "slide": clip("slide", 0.3, True,
                  {"rotation": [[0, 62]], "position.y": [[0, -0.3]]},
                  {"ArmFront": [[0, 25]], "ArmBack": [[0, -35]], "LegFront": [[0, 80]], "LegBack": [[0, 60]],
                   "Head": [[0, -40]], "Scarf": swing(-20, -35, 0.3)}),
    # One-handed grip on the zip line's handle, the other arm out for balance.
    "rope_hang": clip("rope_hang", 0.6, True,
                      {"position.y": [[0, -0.1]], "rotation": swing(4, -4, 0.6)},
                      {"ArmFront": [[0, 180]], "ArmBack": [[0, 170]], "LegFront": swing(20, 5, 0.6),
                       "LegBack": swing(5, 20, 0.6), "Head": [[0, 10]], "Scarf": swing(-40, -20, 0.6)}),
    # Leaning into the box, arms on it, short steps.
    "drag": clip("drag", 0.6, True,
                 {"rotation": [[0, -14]], "position.y": swing(0, -0.02, 0.3 * 2)},
                 {"ArmFront": [[0, 85]], "ArmBack": [[0, 75]], "LegFront": swing(28, -10, 0.6),
                  "LegBack": swing(-10, 28, 0.6), "Head": [[0, 0]], "Scarf": [[0, 10]]}),
}

# state name, clip, the bool that holds it (mode states leave when it goes off)
MODES = [
    ("WallSlide", "wall_slide", "isWall"),
    ("Climb", "climb", "isClimbLadder"),
    ("Climb8", "climb8", "isClimbing8Ladder"),
    ("Hang", "hang", "isClimbOnTop"),
    ("Jetpack", "jetpack", "isUsingJetpack"),
    ("Dash", "dash", "isDogging"),
    ("Slide", "slide", "isSliding"),
    ("RopeHang", "rope_hang", "hangingRope"),
    ("Drag", "drag", "isDragging"),
    ("Swim", "swim", "isInWater"),
]
# The ordinary states a mode may start from (attacks, hurt and death finish first).
FROM = ["Idle", "Walk", "Run", "Jump", "DoubleJump", "Fall", "Land"]


def write(path, data):
    """Top-level lists one entry a line, as the hand-written files are."""
    out = ["{"]
    items = list(data.items())
    for i, (k, v) in enumerate(items):
        comma = "," if i < len(items) - 1 else ""
        if isinstance(v, list):
            out.append(f'  "{k}": [')
            out += [f"    {json.dumps(e)}" + ("," if j < len(v) - 1 else "") for j, e in enumerate(v)]
            out.append("  ]" + comma)
        else:
            out.append(f'  "{k}": {json.dumps(v)}{comma}')
    out.append("}")
    files.write_text(path, "\n".join(out) + "\n")


def main():
    for name, c in CLIPS.items():
        write(os.path.join(ANIM, f"hero_{name}.clip.json"), c)

    path = os.path.join(ANIM, "hero.controller.json")
    ctl = files.read_json(path)
    names = {s for s, _, _ in MODES}
    ctl["states"] = [s for s in ctl["states"] if s["name"] not in names]
    ctl["clips"] = [c for c in ctl["clips"] if c not in {f"hero_{n}.clip.json" for n in CLIPS}]
    ctl["transitions"] = [t for t in ctl["transitions"] if t["from"] not in names and t["to"] not in names]
    ctl["clips"] += [f"hero_{n}.clip.json" for n in CLIPS]
    ctl["states"] += [{"name": s, "clip": c} for s, c, _ in MODES]

    enter = []
    for state, _, flag in MODES:
        cond = [{"parameter": flag, "mode": "If"}]
        if state == "Swim":  # walking on the bottom is walking
            cond.append({"parameter": "isGrounded", "mode": "IfNot"})
        for frm in FROM:
            enter.append({"from": frm, "to": state, "duration": 0.08, "conditions": cond})
    leave = []
    for state, _, flag in MODES:
        off = {"parameter": flag, "mode": "IfNot"}
        if state == "Swim":
            leave.append({"from": state, "to": "Walk", "duration": 0.1,
                          "conditions": [{"parameter": "isGrounded", "mode": "If"}]})
        # A mode straight into another one (a dash off a wall, a jetpack off a ladder).
        for other, _, oflag in MODES:
            if other != state and other != "Swim":
                leave.append({"from": state, "to": other, "duration": 0.06,
                              "conditions": [{"parameter": oflag, "mode": "If"}, off]})
        leave.append({"from": state, "to": "Idle", "duration": 0.08,
                      "conditions": [off, {"parameter": "isGrounded", "mode": "If"}]})
        leave.append({"from": state, "to": "Fall", "duration": 0.08,
                      "conditions": [off, {"parameter": "isGrounded", "mode": "IfNot"}]})
    # Any-state transitions first, then the modes' own, then the ordinary ones.
    anys = [t for t in ctl["transitions"] if t["from"] == "Any"]
    rest = [t for t in ctl["transitions"] if t["from"] != "Any"]
    ctl["transitions"] = anys + enter + leave + rest
    write(path, ctl)



# What the movement modes add to both hero templates (written by hand elsewhere): the ladder
# checker, the push/pull probe, the jetpack's flame, the hand that holds rope points, the slide's
# dust, and the sounds and effects of the modes. Applied in place, so other edits survive.
HERO_FIELDS = {
    "jetpackSoundEngine": "sounds/jetpack_engine.sfx.json",
    "waterIN": "sounds/water_in.sfx.json",
    "waterOUT": "sounds/water_out.sfx.json",
    "waterFX": "WaterSplash",
    "SoundSlide": "sounds/slide.sfx.json",
    "soundDogge": "sounds/dash.sfx.json",
    "wallSlideSound": "sounds/wall_slide.sfx.json",
    "useJetpackFireFX": True,
    "jetpackEngine": "JetpackEngine",
    "pushPullObj": "PushPull",
    "GrabRopePoint": "Hand",
    "smokeParticleFX": "SlideSmoke",
}
# Air steering: quick in the air, but speed above the run speed (a cannon shot, a wall leap) bleeds
# off at the old, slower rate, so launches laid out for it still land (the class defaults keep one
# slow rate for everything).
HERO_TUNING = {
    "accelerationTimeAirborne": 0.08,
    "airOverspeedTime": 0.2,
}
# Swimming: a stroke lifts the hero about a body's height, so three or four strokes at an easy
# pace bring it up from the bottom of a four-deep pool (half a unit a stroke needed twenty taps).
WATER_TUNING = {"moveSpeed": 2, "maxJumpHeight": 1.5, "minJumpHeight": 1.3, "timeToJumpApex": 0.5}
# Up and Down take hold of a ladder wherever the hero's box stands on its rails, not only with the
# hero's middle over the ladder's.
LADDER_TUNING = {"grabReach": 0.3}
HERO_CHILDREN = [
    {"name": "JetpackEngine", "active": False, "position": [-0.3, -0.28], "components": [
        {"type": "SpriteRenderer", "sprite": {"path": "sprites/moves/jetpack_flame.svg", "pixelsPerUnit": 100,
                                              "pivot": [0.5, 1]}, "sortingLayer": "Player", "orderInLayer": 0}]},
    {"name": "PushPull", "position": [0, -0.3], "components": [
        {"type": "PushPullObject", "dragableObjectLayer": ["Platform"], "distance": 0.75,
         "dragSound": "sounds/drag.sfx.json"}]},
    {"name": "Hand", "position": [0.05, 0.78]},
    {"name": "SlideSmoke", "position": [0, -0.65], "components": [
        {"type": "ParticleEmitter", "looping": True, "rateOverTime": 0, "startLifetime": 0.4, "startSpeed": 1.2,
         "startSize": 0.22, "shapeAngle": 60, "shapeRadius": 0.2, "gravityModifier": -0.1,
         "startColor": [0.85, 0.78, 0.66, 0.8], "colorOverLifetime": True, "endColor": [0.85, 0.78, 0.66, 0],
         "simulateInWorldSpace": True, "sprite": {"path": "sprites/pickups/sparkle.svg", "pixelsPerUnit": 100}}]},
]


def patch_heroes():
    for name in ("Player", "Player2"):
        path = os.path.join("content", "templates", name + ".json")
        t = files.read_json(path)
        comps = t["components"]
        if not any(c["type"] == "PlayerCheckLadderZone" for c in comps):
            at = next(i for i, c in enumerate(comps) if c["type"] == "Player")
            comps.insert(at, {"type": "PlayerCheckLadderZone", "layerAsLadder": ["Ladder"], "climbSpeed": 3})
        next(c for c in comps if c["type"] == "PlayerCheckLadderZone").update(LADDER_TUNING)
        player = next(c for c in comps if c["type"] == "Player")
        player.update(HERO_FIELDS)
        player.update(HERO_TUNING)
        player["WaterZoneParameter"] = dict(WATER_TUNING)
        names = {c["name"] for c in HERO_CHILDREN}
        t["children"] = [c for c in t["children"] if c["name"] not in names] + json.loads(json.dumps(HERO_CHILDREN))
        files.write_json(path, t)


if __name__ == "__main__":
    main()
    patch_heroes()
