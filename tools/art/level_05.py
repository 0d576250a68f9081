#!/usr/bin/env python3
"""Lays out Level 5, "the tower", and writes content/levels/level_05.tmj.

A climb up an old watchtower and across its roofs: a ladder to the first floor, a narrow shaft
whose walls the hero jumps between (the shaft's draught lets the hero catch each wall without
pressing into it), a zip line from the tower's balcony down to the roof of the store, a crate to
push against the store's high wall to reach its top, and a pipe under the bridge the hero hangs
from, hand over hand, across the drop to the gatehouse and the flag.
"""
import level_kit as kit

W, H = 96, 36
BOUNDS_BOTTOM = 1
lv = kit.Level(W, H)
P = kit.prop

# ---------------------------------------------------------------- the yard and the ladder
lv.column(0, 16, 6)
lv.rock(0, 1, 6, 30)                       # the start wall
for x, d in ((4, "decor_tuft"), (8, "decor_flowers")):
    lv.decor_front[(x, 6)] = d
lv.decor_back[(6, 6)] = "decor_fence"
lv.plank(14, 16, 14)                       # the ladder's landing
lv.column(17, 26, 14)                      # the first floor
lv.decor_front[(20, 14)] = "decor_stone"
CP1 = (19, 14)
# ---------------------------------------------------------------- the shaft: wall jumps
lv.column(27, 32, 14)                      # the floor under the shaft and its right wall
lv.rock(27, 27, 17, 31)                    # the left wall starts three above the floor: the way in
lv.rock(31, 32, 14, 26)                    # the right wall, up to the balcony
lv.column(33, 46, 26)                      # the balcony
CP2 = (36, 26)
# ---------------------------------------------------------------- the zip line down to the store
lv.column(47, 60, 16)                      # the store's roof
lv.column(61, 66, 22)                      # its high wall: the crate is the step up
lv.decor_front[(50, 16)] = "decor_mushroom"
# ---------------------------------------------------------------- the drop under the bridge
lv.clear(67, 77)
lv.column(78, W - 1, 22)                   # the gatehouse
lv.rock(92, 95, 22, 34)                    # the end wall
lv.decor_back[(82, 22)] = "decor_bush"
FINISH_X = 87

POINTS_2_STARS, POINTS_3_STARS = 400, 700
# this level's hero slides down walls
kit.level_frame(lv, 5, 6, (POINTS_2_STARS, POINTS_3_STARS), [CP1, CP2], (FINISH_X, 22),
                [P("LevelManager.useTimer", False, "bool")], hero_props=[P("Player.allowSlideWall", True, "bool")])

lv.actor("Ladder", "Ladder", 14.0, 6, point=False, width=1.2, height=8.6)
lv.actor("Shaft draught", "JumpWallZone", 28, 14, point=False, width=3, height=14)
lv.actor("Zip line", "ZipLine", 45, 28.2)
lv.actor("Crate", "PushBox", 57, 16.6)
lv.actor("Pipe 1", "ClimbOnTopPipe", 69.5, 26.2)
lv.actor("Pipe 2", "ClimbOnTopPipe", 75.5, 26.2)
lv.actor("Move buttons", "MoveActionButtons", 1, H - 1.5)
# The skeletons' tower: a shield bought with one bullet (the button shows while bullets are left).
lv.actor("Shield button", "ShieldButton", 1.75, H - 1.5)

# ---------------------------------------------------------------- the tower's old guard
# Skeletons walk short beats where the floor is wide and the hero arrives standing: in the yard
# before the ladder, on the balcony between the checkpoint and the zip line, and in the gatehouse
# well past the pipe's end. Each is on screen before it is in reach.
lv.actor("Skeleton in the yard", "Skeleton", 10.5, 6, [P("MonsterSimpleAI.patrolLimitLeft", 1.5, "float"),
                                                   P("MonsterSimpleAI.patrolLimitRight", 1.5, "float")])
lv.actor("Skeleton on the balcony", "Skeleton", 41.5, 26, [P("MonsterSimpleAI.patrolLimitLeft", 2, "float"),
                                                        P("MonsterSimpleAI.patrolLimitRight", 1.5, "float")])
lv.actor("Skeleton in the gatehouse", "Skeleton", 84, 22, [P("MonsterSimpleAI.patrolLimitLeft", 1.5, "float"),
                                                        P("MonsterSimpleAI.patrolLimitRight", 1.5, "float")])

# ---------------------------------------------------------------- collectables
lv.coins("Coins yard", [(6 + 1.5 * i, 7) for i in range(3)])
lv.coins("Coins up the ladder", [(14.6, 9), (14.6, 11), (14.6, 13)])
lv.actor("Scroll 1 behind the yard", "Scroll1", 3, 7.5)
lv.coins("Coins in the shaft", [(30.5, 18), (30.5, 21), (30.5, 24)])
lv.actor("Gem at the shaft top", "PointGem", 29.5, 26.5)
lv.actor("Scroll 2 on the balcony roof", "Scroll2", 40, 31)
lv.coins("Coins on the store roof", [(49, 17), (53, 17)])
lv.coins("Coins on the high wall", [(63, 23), (65, 23)])
lv.coins("Coins under the bridge", [(70, 24.5), (73, 24.5), (76, 24.5)])
lv.actor("Scroll 3 in the drop", "Scroll3", 72, 19)
lv.actor("Heart in the gatehouse", "HealthHeart", 84, 22.7)

BACKGROUNDS = kit.CLIMB_BACKGROUNDS

lv.build = __import__("dialogue_places").wrapped(lv.build, 5, lv.solid)  # the people who talk here

if __name__ == "__main__":
    lv.write(lv.build("music/level_05.music.json", 6, BOUNDS_BOTTOM, backgrounds=BACKGROUNDS), "level_05.tmj")
