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
lv.column(21, 26, 6)                       # the meadow runs on under the tower: a missed plank is no fall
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

# Stars: the route alone (its coins, what it passes and the soldiers it beats) earns two; three need
# most of the gems.
POINTS_2_STARS, POINTS_3_STARS = 800, 1450
kit.level_frame(lv, 5, 6, (POINTS_2_STARS, POINTS_3_STARS), [CP1, CP2], (FINISH_X, 42),
                [P("LevelManager.useTimer", False, "bool")])

# ---------------------------------------------------------------- collectables
# Coins mark the way (a trail on each plank and ledge the climb stands on, and along the arcs of
# the double jumps); gems sit where a jump has to be bolder than the route asks; the three scrolls
# are for players who look up: above the first tower, above a block on the meadow, above the last
# floating rock. None of them floats much more than five tiles over the ground it is seen from,
# which keeps it clear of the score panel along the top of the view.
lv.coins("Coins meadow", [(7 + 1.5 * i, 7) for i in range(5)])
lv.actor("Block meadow", "QuestionBlock", 10.5, 9.5)
lv.actor("Block scroll step", "QuestionBlock", 14.5, 9.5)
lv.actor("Scroll 3 above the block", "Scroll3", 14.5, 11.6)
lv.coins("Coins first tower", [(19, 9), (24, 11), (19, 13), (24, 15)])
lv.actor("Scroll 1 above the tower", "Scroll1", 19, 17.5)
lv.coins("Coins first cliff", [(29, 17), (36, 17), (37.5, 17), (39, 17)])
lv.actor("Crate on the summit", "DestroyableCrate", 154.5, 42.5)
lv.coins("Coins ledges", [(44.5, 19.5), (50, 18), (54.5, 21.5), (59.5, 20), (63.5, 23.5), (69, 22)])
lv.actor("Gem ledge 1", "PointGem", 51.5, 21)
lv.actor("Gem ledge 2", "PointGem", 61, 23)
lv.actor("Gem ledge 3", "PointGem", 70.5, 25)
lv.coins("Coins steps", [(74, 22), (79, 25), (83, 28)])
lv.coins("Coins second tower", [(90, 30), (95, 32), (90, 34), (95, 36)])
lv.actor("Gem second tower", "PointGem", 89, 38)
# the ledges and the towers were the hard part: a heart and a chest on the balcony
lv.actor("Heart on the balcony", "HealthHeart", 100, 37.7)
lv.actor("Chest on the balcony", "TreasureChest", 108.5, 37)
lv.actor("Block balcony", "QuestionBlockMulti", 105.5, 41)
lv.coins("Coins over the drop", [(115.5, 38), (121.5, 39), (127.5, 40), (133.5, 41), (140, 42)])
lv.actor("Gem over the drop 1", "PointGem", 118.5, 42)
lv.actor("Gem over the drop 2", "PointGem", 130.5, 44)
lv.actor("Scroll 2 above the rock", "Scroll2", 139.5, 46.0)
lv.coins("Coins summit", [(146.5, 43), (148, 43), (149.5, 43)])
lv.actor("Gem summit", "PointGem", 154.5, 44.5)

# ---------------------------------------------------------------- enemies
# Two riflemen keep watch above the climb, each on open ground the hero reaches standing, far
# enough from the edge it climbs over that it is not shot at while still in the air: one at the
# end of the first cliff top (with bullets lying where the hero steps up onto it), one at the far
# end of the balcony.
lv.actor("Bullets on the first cliff", "BulletBox", 32.5, 16.5)
lv.actor("Soldier on the first cliff", "Soldier", 40, 16.7)
lv.actor("Soldier on the balcony", "Soldier", 109, 37.7)

# the view opens over the drop from the balcony's edge to the summit
lv.actor("Zoom over the drop", "ZoomZone", 106, 37, [P("ZoomZone.zoomValue", 8.0, "float")],
         point=False, width=39, height=8)

BACKGROUNDS = kit.CLIMB_BACKGROUNDS

if __name__ == "__main__":
    lv.write(lv.build("music/level_02.music.json", 6, BOUNDS_BOTTOM, backgrounds=BACKGROUNDS), "level_02.tmj")
