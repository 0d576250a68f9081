#!/usr/bin/env python3
"""Lays out the Tutorial and writes content/levels/tutorial.tmj.

One flat walk from left to right past a row of stations, each with a hint sign (the keyboard or
the touch hint, by device) and a safe place to try what it teaches, in this order: walking, a
townsperson to talk to, jumping, the double jump, one-way planks, stomping, shooting, the
hammer, grenades, the ladder, the wall jump, swimming, the jetpack, the dash, sliding through a
low passage, the zip line and pushing a box. Nothing on the way can hurt the hero except the one
crawler kept in a pit under a plank, there to be stomped; the main path only needs walking, two
jumps and one double jump, and each station's extra (coins up the ladder, on the high ledge, at
the top of the walls) is optional. The finish flag's "Next" goes back to the main menu.
"""
import level_kit as kit

W, H = 180, 20
FLOOR = 4
BOUNDS_BOTTOM = 0
lv = kit.Level(W, H)
P = kit.prop


def sign(x, key, keyboard_key="", y=FLOOR, touch_after=""):
    props = [P("SignHint.keyLang", key)]
    if keyboard_key:
        props.append(P("SignHint.keyboardKey", keyboard_key))
    if touch_after:
        props.append(P("SignHint.touchKeyAfter", touch_after))
    lv.actor(f"Sign {key}", "InfoSign", x, y, props)


lv.column(0, W - 1, FLOOR)
lv.rock(0, 1, FLOOR, H)                       # the walls at both ends
lv.rock(W - 2, W - 1, FLOOR, H)
kit.standard_actors(lv, 3, FLOOR, {"LevelManager": [P("LevelManager.useTimer", False, "bool")]})
lv.actors[0]["properties"] = [P("Player.allowSlideWall", True, "bool")]

# ---------------------------------------------------------------- walk, talk
sign(6, "UseLeftRight", "TutWalkKeys")
lv.actor("Townsperson", "Townsperson", 10.5, FLOOR,
         [P("TalkingGuySimple.localizationKeys", '["TutTalk1", "TutTalk2"]')])
# ---------------------------------------------------------------- jump, double jump
sign(14, "Jump", "TutJumpKeys")
lv.rock(17, 18, FLOOR, FLOOR + 1)
sign(23, "DoubleJump", "TutDoubleJumpKeys", touch_after="JUMPJUMP")
lv.rock(27, 29, FLOOR, FLOOR + 4)
lv.coins("Coins over the wall", [(28, FLOOR + 5.5)])
# ---------------------------------------------------------------- planks: up through, down through
sign(34, "TutPlankUp", "TutPlankUpKeys")
lv.plank(37, 40, FLOOR + 3)
lv.coins("Coins on the plank", [(38, FLOOR + 3.7), (39.5, FLOOR + 3.7)])
# ---------------------------------------------------------------- stomp: a crawler in a pit under a plank
sign(44, "JumpDown", "TutJumpDownKeys")
lv.clear(47, 52)
lv.column(47, 52, FLOOR - 2)
lv.plank(47, 52, FLOOR)
lv.actor("Crawler in the pit", "EnemyCrawler", 50, FLOOR - 2 + 0.3)
sign(55, "TutStomp")
# ---------------------------------------------------------------- shoot, hammer, grenade
sign(60, "RangeAttack", "TutShootKeys")
lv.actor("Crate to shoot", "DestroyableCrate", 64.5, FLOOR + 0.5)
sign(68, "MeleeAttack", "TutHammerKeys")
lv.actor("Crate to hammer", "DestroyableCrate", 71.5, FLOOR + 0.5)
sign(75, "GrenadeThrow", "TutGrenadeKeys")
lv.actor("Crate to blow up", "DestroyableCrate", 80.5, FLOOR + 0.5)
lv.actor("Crate to blow up 2", "DestroyableCrate", 80.5, FLOOR + 1.5)
# ---------------------------------------------------------------- ladder
sign(85, "ClimbLadder", "TutLadderKeys")
lv.actor("Ladder", "Ladder", 88.0, FLOOR, point=False, width=1.2, height=6.6)
lv.plank(88, 91, FLOOR + 7)
lv.coins("Coins up the ladder", [(90, FLOOR + 7.7), (91, FLOOR + 7.7)])
# ---------------------------------------------------------------- walls
sign(95, "TutWall", "TutWallKeys")
lv.rock(98, 98, FLOOR + 2, FLOOR + 12)
lv.rock(102, 102, FLOOR + 2, FLOOR + 12)
lv.actor("Walls draught", "JumpWallZone", 99, FLOOR + 2, point=False, width=3, height=10)
lv.coins("Coins between the walls", [(100.5, FLOOR + 6), (100.5, FLOOR + 9)])
# ---------------------------------------------------------------- water: a pool under a plank
sign(106, "TutSwim", "TutSwimKeys")
lv.clear(109, 116)
lv.column(109, 116, FLOOR - 3)
lv.plank(109, 116, FLOOR)
lv.actor("Pool", "WaterZone", 109, FLOOR - 3, point=False, width=8, height=3)
lv.coins("Coins in the pool", [(111, FLOOR - 2), (114, FLOOR - 2)])
# ---------------------------------------------------------------- jetpack
sign(120, "JetPack", "TutJetpackKeys")
lv.actor("Jetpack", "JetpackPickup", 123.5, FLOOR + 0.6)
lv.plank(125, 128, FLOOR + 9)
lv.coins("Coins on the high plank", [(126, FLOOR + 9.7), (127.5, FLOOR + 9.7)])
# ---------------------------------------------------------------- dash, slide
sign(132, "Dash", "TutDashKeys")
sign(138, "RUNTWISE", "TutSlideKeys")
lv.actor("Low passage", "SmallPassage", 143.5, FLOOR)
# ---------------------------------------------------------------- rope, box
sign(149, "PressJUMP", "TutRopeKeys")
lv.rock(151, 153, FLOOR, FLOOR + 3)
lv.actor("Zip line", "ZipLine", 153.5, FLOOR + 5.4)
sign(164, "GRAB", "TutBoxKeys")
lv.actor("Box", "PushBox", 167, FLOOR + 0.6)
lv.plank(169, 171, FLOOR + 4)          # too high for a jump from the ground: climb the box first
lv.coins("Coins on the box shelf", [(170, FLOOR + 4.7)])
lv.actor("Finish", "GameFinishFlag", 175, FLOOR)

for x, d in ((4, "decor_tuft"), (20, "decor_flowers"), (58, "decor_tuft"), (93, "decor_flowers"),
             (134, "decor_tuft"), (160, "decor_flowers")):
    lv.decor_front[(x, FLOOR)] = d
for x in (8, 31, 66, 119, 147):
    lv.decor_back[(x, FLOOR)] = "decor_fence"

if __name__ == "__main__":
    lv.write(lv.build("music/level_01.music.json", FLOOR, BOUNDS_BOTTOM), "tutorial.tmj")
