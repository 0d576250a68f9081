#!/usr/bin/env python3
"""Lays out Level 4, "the flooded streets", and writes content/levels/level_04.tmj.

The river has risen over the old town: the hero swims a flooded square (slow, every press a
stroke), finds a jetpack on the far bank and flies up the sea wall that no jump clears, dashes
across the broken quay where the gap is too wide for a double jump, and swims the harbour basin
to the lighthouse steps and the flag. The jetpack refills only on the ground, so the wall is one
flight; the dash recharges in six seconds, so the quay is one dash.
"""
import level_kit as kit

W, H = 130, 32
BOUNDS_BOTTOM = 1
lv = kit.Level(W, H)
P = kit.prop

# ---------------------------------------------------------------- the street before the flood
lv.column(0, 17, 6)
lv.rock(0, 1, 6, 24)                       # the start wall
for x, d in ((4, "decor_tuft"), (9, "decor_flowers"), (14, "decor_stone")):
    lv.decor_front[(x, 6)] = d
lv.decor_back[(11, 6)] = "decor_fence"
lv.decor_back[(12, 6)] = "decor_fence"
lv.decor_front[(16, 6)] = "decor_arrow"
# ---------------------------------------------------------------- the flooded square
lv.column(18, 39, 2)                       # its floor, four under the water
lv.block(26, 28, 2, 4)                     # a sunken cart to swim over
lv.column(40, 49, 6)                       # the far bank
lv.decor_front[(42, 6)] = "decor_mushroom"
CP1 = (44, 6)
# ---------------------------------------------------------------- the sea wall: the jetpack's climb
lv.rock(50, 52, 6, 18)                     # ten high: no jump reaches its top
lv.column(50, 66, 18)                      # the promenade on top
lv.decor_back[(55, 18)] = "decor_bush"
lv.decor_front[(58, 18)] = "decor_tuft"
lv.decor_front[(64, 18)] = "decor_arrow"
CP2 = (57, 18)
# ---------------------------------------------------------------- the broken quay: the dash
lv.clear(67, 74)                           # eight wide: a double jump falls short, a dash carries
lv.column(75, 86, 18)
lv.decor_front[(79, 18)] = "decor_stone"
lv.steps45(87, 6, 12, False)               # down the harbour steps
# ---------------------------------------------------------------- the harbour basin
lv.column(99, 112, 2)
lv.block(104, 106, 2, 5)                   # a mooring post under the water
lv.column(113, W - 1, 6)                   # the lighthouse pier
lv.rock(126, 129, 6, 24)                   # the end wall
lv.decor_back[(116, 6)] = "decor_bush"
lv.decor_front[(118, 6)] = "decor_flowers"
FINISH_X = 122

POINTS_2_STARS, POINTS_3_STARS = 500, 900
kit.level_frame(lv, 5, 6, (POINTS_2_STARS, POINTS_3_STARS), [CP1, CP2], (FINISH_X, 6),
                [P("LevelManager.useTimer", False, "bool")])

# water: rectangles from the floor to the street's height
lv.actor("Water square", "WaterZone", 18, 2, point=False, width=22, height=4)
lv.actor("Water harbour", "WaterZone", 99, 2, point=False, width=14, height=4)
lv.actor("Jetpack", "JetpackPickup", 46.5, 6.6)

# ---------------------------------------------------------------- what lives in the flood
# A shark waits at the square's far end, just under the surface and in view from the cart; it
# lunges along the water once the hero swims over the sunken cart, guarding the coins under the
# surface. Hopping along the top stays clear of it; diving for the coins means dodging or shooting it.
lv.actor("Shark in the square", "SharkLurk", 26, 4.7)
# A fish under the harbour waits between the mooring post and the pier and leaps up and back at
# the hero crossing the post.
lv.actor("Fish under the harbour", "FishJumper", 109, 3)

# ---------------------------------------------------------------- collectables
lv.coins("Coins street", [(7 + 1.5 * i, 7) for i in range(4)])
lv.coins("Coins in the square", [(21, 4), (24, 4.5), (27.5, 5.5), (31, 4.5), (35, 4)])
lv.actor("Gem on the cart", "PointGem", 27.5, 4.6)
lv.actor("Scroll 1 under the water", "Scroll1", 37.5, 2.8)
lv.coins("Coins up the wall", [(49.6, 9), (49.6, 12), (49.6, 15)])
lv.actor("Scroll 2 over the wall", "Scroll2", 51.5, 23)
lv.coins("Coins on the promenade", [(55, 19), (58, 19), (61, 19)])
lv.coins("Coins over the quay", [(68.5, 22.5), (71, 23.5), (73.5, 22.5)])
lv.actor("Gem on the quay", "PointGem", 81, 19.5)
lv.coins("Coins down the steps", [(89, 17), (92, 14), (95, 11), (98, 8)])
lv.coins("Coins in the harbour", [(101, 4), (105, 5.8), (109, 4)])
lv.actor("Scroll 3 by the post", "Scroll3", 107.5, 2.8)
lv.actor("Heart on the pier", "HealthHeart", 115, 6.7)

BACKGROUNDS = kit.CLIMB_BACKGROUNDS

if __name__ == "__main__":
    lv.write(lv.build("music/level_02.music.json", 6, BOUNDS_BOTTOM, backgrounds=BACKGROUNDS), "level_04.tmj")
