#!/usr/bin/env python3
"""Lays out Level 10, "the warehouse", and writes content/levels/level_10.tmj.

A long storehouse under a rock roof: crates on the floor, spiders dropping from the rafters on
their threads, search-light eyes hanging from the roof whose beams sweep the floor (one blinks and
sweeps left then right, one never closes), a hatch in the floor that monsters climb out of once the
hero has walked past its line, skeletons stepping out of hiding, a pendulum axe, a monster on a
rope that drops when the hero walks under it, bats, a flame nozzle by the exit and a coin that
runs away. Walking steadily and jumping the two rock steps reaches the exit; the eyes, the axe and
the flame reward waiting for the right moment.
"""
import level_kit as kit
import warehouse

W, H = 150, 22
FLOOR, ROOF = 6, 12
BOUNDS_BOTTOM = 3
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, FLOOR)
lv.rock(0, W - 1, ROOF, H)                 # the roof
lv.rock(0, 1, FLOOR, ROOF)                 # the walls at both ends
lv.rock(W - 2, W - 1, FLOOR, ROOF)
lv.rock(28, 29, FLOOR, FLOOR + 1)          # two rock steps to jump
lv.rock(96, 97, FLOOR, FLOOR + 1)
for x, d in ((6, "decor_stone"), (33, "decor_stone"), (58, "decor_arrow"), (101, "decor_stone"), (137, "decor_arrow")):
    lv.decor_front[(x, FLOOR)] = d
for x in (12, 13, 44, 45, 108, 109):
    lv.decor_back[(x, FLOOR)] = "decor_fence"

kit.level_frame(lv, 4, FLOOR, (1200, 2000), [(54, FLOOR), (100, FLOOR)], (143, FLOOR))

# ---------------------------------------------------------------- crates and the first monsters
for x in (9.5, 10.5, 34.5, 66.5, 118.5):
    lv.actor(f"Crate at {x}", "DestroyableCrate", x, FLOOR + 0.5)
lv.actor("Snail by the door", "Snail", 17, FLOOR + 0.3)
lv.actor("Spider over the aisle", "Spider", 22.5, 10.8, [P("EnemySpider.localDownPoint", "[0, -3.6]")])
lv.actor("Watching spider", "SpiderWatcher", 45.5, 10.8, [P("EnemySpider.localDownPoint", "[0, -3.6]")])
# ---------------------------------------------------------------- the search lights
lv.rock(38, 38, 11, ROOF)
lv.actor("Blinking eye", "SearchLightEye", 38.5, 10.4)
lv.rock(50, 50, 11, ROOF)
lv.actor("Open eye", "SearchLightEye", 50.5, 10.4, [P("EyeSearchLightEnemy.eyeType", 0, "int"),
                                                  P("EyeSearchLightEnemy.rotateSpeed", 22, "float")])
# Tarp-covered crates to crouch behind while a beam goes over: one under each eye, far enough from
# the eye itself (and from the watching spider) that the hiding works.
lv.actor("Tarp under the blinking eye", "HidingTarp", 38.5, FLOOR)
lv.actor("Tarp under the open eye", "HidingTarp", 50.5, FLOOR)
# ---------------------------------------------------------------- the hatch and the skeletons
lv.actor("Hatch ambush", "HatchAmbush", 60, FLOOR)
lv.actor("Bat over the hatch", "Bat", 74, 9.2)
lv.actor("Skeletons in hiding", "SkeletonAmbush", 80, FLOOR)
lv.actor("Bullets before the skeletons", "BulletBox", 78, FLOOR + 0.5)
# ---------------------------------------------------------------- the axe, the rope and the exit
lv.rock(104, 104, 10, ROOF)
lv.actor("Axe", "SwingingAxe", 104.5, 9.8)
lv.actor("Monster on a rope", "HangingMonster", 113.5, ROOF)
lv.actor("Bat by the crates", "Bat", 121, 9.4)
lv.actor("Flame by the exit", "FlameNozzle", 129.5, FLOOR)
lv.actor("Runaway coin", "RunningCoin", 134, FLOOR + 0.1)
lv.actor("Heart after the axe", "HealthHeart", 108, FLOOR + 1.7)

# ---------------------------------------------------------------- coins and gems
lv.coins("Coins start", [(7 + 1.5 * i, 7) for i in range(3)])
lv.coins("Coins step", [(27, 8.5), (28.5, 9), (30, 8.5)])
lv.coins("Coins under the eye", [(36 + 1.5 * i, 7) for i in range(4)])
lv.coins("Coins hatch", [(62 + 2 * i, 7) for i in range(4)])
lv.coins("Coins second step", [(95, 8.5), (96.5, 9), (98, 8.5)])
lv.coins("Coins rope", [(111 + 1.5 * i, 7) for i in range(4)])
lv.coins("Coins exit", [(136 + 1.5 * i, 7) for i in range(4)])
lv.actor("Gem over the crates", "PointGem", 10, 9.5)
lv.actor("Gem at the axe", "PointGem", 104.5, 7.2)



def indoors(m):
    """Swaps the outdoor picture layers for the warehouse's own."""
    m["backgroundcolor"] = warehouse.BACKGROUND_COLOUR
    for layer in m["layers"]:
        if layer["type"] == "imagelayer" and layer["name"] in warehouse.IMAGES:
            layer["image"] = warehouse.IMAGES[layer["name"]]
            layer["parallaxx"] = warehouse.PARALLAX[layer["name"]]
    return m


if __name__ == "__main__":
    lv.write(indoors(lv.build("music/level_10.music.json", FLOOR, BOUNDS_BOTTOM, backgrounds=warehouse.PLACES)),
             "level_10.tmj")
