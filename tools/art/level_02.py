#!/usr/bin/env python3
"""Lays out Level 2, "the heights", and writes content/levels/level_02.tmj.

A climb from a meadow to a summit: one-way planks to jump up through, floating ledges across gaps
that only a double jump clears, steps of three tiles (a single jump reaches two), and near the top
a balcony where a zoom zone opens the view over the drop before a run of planks across it. A fall
from the ledges is a fall out of the level: the checkpoints keep the lost ground small.
The map is tall (160 x 48) so the camera rises with the hero.
"""
import level_kit as kit

W, H = 160, 48
BOUNDS_BOTTOM = 3
lv = kit.Level(W, H)
P = kit.prop

# ---------------------------------------------------------------- the meadow (top 6)
lv.column(0, 20, 6)
lv.rock(0, 1, 6, 22)                       # the start wall
for x, d in ((4, "decor_tuft"), (9, "decor_flowers"), (15, "decor_stone")):
    lv.decor_front[(x, 6)] = d
lv.decor_back[(11, 6)] = "decor_bush"
lv.decor_front[(13, 6)] = "decor_arrow"
# ---------------------------------------------------------------- the plank tower: up through planks
lv.plank(17, 20, 8)
lv.plank(22, 25, 10)
lv.plank(17, 20, 12)
lv.plank(22, 25, 14)
lv.column(27, 42, 16)                      # the first cliff top
lv.decor_back[(30, 16)] = "decor_bush"
lv.decor_front[(34, 16)] = "decor_tuft"
lv.decor_front[(40, 16)] = "decor_arrow"
CP1 = (33, 16)
# ---------------------------------------------------------------- floating ledges: double-jump gaps
lv.block(47, 52, 14, 17)                   # top 17, gap 43..46 (4 wide)
lv.decor_front[(50, 17)] = "decor_mushroom"
lv.block(57, 61, 16, 19)                   # top 19, gap 53..56
lv.decor_front[(59, 19)] = "decor_tuft"
lv.block(66, 71, 18, 21)                   # top 21, gap 62..65
lv.decor_front[(69, 21)] = "decor_flowers"
# ---------------------------------------------------------------- steps of three: double jumps up
lv.column(72, 76, 21)                      # joins the last ledge to the mountain face
lv.column(77, 80, 24)
lv.column(81, 84, 27)
lv.decor_front[(82, 27)] = "decor_tuft"
lv.decor_front[(78, 24)] = "decor_stone"
lv.decor_back[(84, 27)] = "decor_bush"
# ---------------------------------------------------------------- second plank tower off the face
lv.column(85, 86, 27)
lv.plank(88, 91, 29)
lv.plank(93, 96, 31)
lv.plank(88, 91, 33)
lv.plank(93, 96, 35)
lv.column(98, 110, 37)                     # the balcony
lv.decor_back[(100, 37)] = "decor_fence"
lv.decor_back[(101, 37)] = "decor_fence"
lv.decor_front[(104, 37)] = "decor_stone"
CP2 = (102, 37)
# ---------------------------------------------------------------- over the drop: planks in the air
lv.plank(114, 116, 37)
lv.plank(120, 122, 38)
lv.plank(126, 128, 39)
lv.plank(132, 134, 40)
lv.block(138, 141, 38, 41)                 # a last floating rock before the summit, top 41
lv.decor_front[(140, 41)] = "decor_mushroom"
# ---------------------------------------------------------------- the summit
lv.column(145, W - 1, 42)
lv.rock(156, 159, 42, H)                   # the end wall
lv.decor_back[(147, 42)] = "decor_bush"
lv.decor_front[(149, 42)] = "decor_flowers"
lv.decor_front[(146, 42)] = "decor_tuft"
lv.decor_back[(154, 42)] = "decor_bush"
lv.decor_front[(155, 42)] = "decor_stone"
FINISH_X = 152

kit.standard_actors(lv, 5, 6, {"LevelManager": [P("LevelManager.useTimer", False, "bool")]})
lv.actor("CheckPoint 1", "CheckPoint", CP1[0], CP1[1])
lv.actor("CheckPoint 2", "CheckPoint", CP2[0], CP2[1])
lv.actor("Finish", "GameFinishFlag", FINISH_X, 42)
# the view opens over the drop from the balcony's edge to the summit
lv.actor("Zoom over the drop", "ZoomZone", 106, 37, [P("ZoomZone.zoomValue", 8.0, "float")],
         point=False, width=39, height=8)

# The picture layers move vertically less than the world (parallax y below 1): the sky stays with
# the view, the mountains sink slowly and the hills fast as the hero climbs, so the summit looks
# down on them. Offsets put them where Level 1 has them while the camera is on the meadow.
BACKGROUNDS = {
    "Sky": (-272, 0.0),
    "Mountains": (179, 0.3),
    "Clouds": (35, 0.2),
    "Hills": (659, 0.6),
}

if __name__ == "__main__":
    lv.write(lv.build("music/level_02.music.json", 6, BOUNDS_BOTTOM, backgrounds=BACKGROUNDS), "level_02.tmj")
