#!/usr/bin/env python3
"""Level 12, "the ember orchard": every jump of the second dimension is over something that bites.

The first level past the steampunk gate, under a violet sky: fire grates burn in the pits, piranhas
leap from a pool under a plank crossing, a laser eye fires into a slow-motion grove, skeletons step
out of hiding as the hero passes their bush, and the last stretch is a run of narrow rock stools
over a burning trench with soldiers on the far bank. Nothing here is new; everything is closer
together and meaner than before. Writes content/levels/level_12.tmj and its tune.
"""
import level_kit as kit
import level_tunes as tunes

W, H = 150, 24
BOUNDS_BOTTOM = 3
GROUND = 6
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, GROUND)
lv.rock(0, 1, GROUND, 18)                     # the wall behind the start
lv.decor_front[(6, GROUND)] = "decor_stone"
lv.decor_back[(9, GROUND)] = "decor_fence"


def fire_pit(x0, x1, name):
    kit.fire_pit(lv, x0, x1, name)


# ---------------------------------------------------------------- the first two fire pits
fire_pit(14, 16, "First pit")
lv.actor("Crawler after the first pit", "EnemyCrawler", 22.5, GROUND + 0.3)
fire_pit(27, 29, "Second pit")
lv.rock(35, 36, GROUND, GROUND + 2)           # a stool to jump
lv.actor("Bat over the stool", "Bat", 40, GROUND + 4)
CP1 = (44, GROUND)
# ---------------------------------------------------------------- the piranha pool under planks
lv.clear(49, 57)
lv.column(49, 57, 2)
lv.actor("Pool", "WaterZone", 49, 2, point=False, width=9, height=3.6)
lv.actor("Piranha 1", "Piranha", 51.5, 3)
lv.actor("Piranha 2", "Piranha", 55.5, 3)
lv.plank(52, 54, GROUND + 1)                  # the stepping plank in the middle of the pool
lv.actor("Soldier on the far bank", "Soldier", 63.5, GROUND + 0.7)
lv.actor("Bullets by the pool", "BulletBox", 46, GROUND + 0.5)
# ---------------------------------------------------------------- the slow-motion grove and its eye
lv.actor("Slow grove", "SlowMotionZone", 76, GROUND + 2)
lv.actor("Laser eye", "LaserSpawner", 76, GROUND + 6)
lv.actor("The eye wakes", "ObstacleTrigger", 70, GROUND, [P("TriggerObstacles.target", "@Laser eye", "object")])
lv.block(72, 80, 13, 14, kit.ROCK)
CP2 = (86, GROUND)
# ---------------------------------------------------------------- the bush and the skeletons
lv.actor("Bush", "HidingBush", 92, GROUND)
lv.actor("Skeletons in hiding", "SkeletonAmbush", 98, GROUND)
lv.actor("Heart after the skeletons", "HealthHeart", 104, GROUND + 1.7)
# ---------------------------------------------------------------- the burning trench and its stools
fire_pit(110, 112, "Trench west")
lv.rock(113, 113, 3, GROUND)                  # a stool one tile wide between the fires
fire_pit(114, 116, "Trench east")
lv.actor("Soldier past the trench", "Soldier", 124.5, GROUND + 0.7)
CP3 = (120, GROUND)
lv.rock(146, 149, GROUND, 20)                 # the end wall
FINISH_X = 136

POINTS_2_STARS, POINTS_3_STARS = 700, 1300
kit.standard_actors(lv, 4, GROUND, {"LevelManager": [P("LevelManager.point2Stars", POINTS_2_STARS, "int"),
                                                     P("LevelManager.point3Stars", POINTS_3_STARS, "int")]})
lv.actor("CheckPoint 1", "CheckPoint", CP1[0], CP1[1])
lv.actor("CheckPoint 2", "CheckPoint", CP2[0], CP2[1])
lv.actor("CheckPoint 3", "CheckPoint", CP3[0], CP3[1])
lv.actor("Finish", "GameFinishFlag", FINISH_X, GROUND)

# ---------------------------------------------------------------- collectables; scrolls off the way
lv.coins("Coins start", [(7 + 1.5 * i, GROUND + 1) for i in range(3)])
lv.coins("Coins first pit", [(14.5, GROUND + 2.5), (15.5, GROUND + 3), (16.5, GROUND + 2.5)])
lv.coins("Coins second pit", [(27.5, GROUND + 2.5), (28.5, GROUND + 3), (29.5, GROUND + 2.5)])
lv.block(18, 22, 12, 13, kit.ROCK)            # a high shelf over the crawler: a double jump up
lv.actor("Scroll 1 on the high shelf", "Scroll1", 20.5, 13.8)
lv.coins("Coins pool", [(50 + 2 * i, GROUND + 2) for i in range(4)])
lv.actor("Scroll 2 in the pool", "Scroll2", 56.5, 3.2)
lv.coins("Coins grove", [(72 + 1.5 * i, GROUND + 1) for i in range(5)])
lv.actor("Gem in the grove", "PointGem", 78, GROUND + 2.5)
lv.coins("Coins bush", [(90 + 1.5 * i, GROUND + 1) for i in range(3)])
lv.actor("Scroll 3 above the trench", "Scroll3", 113.5, GROUND + 7)
lv.coins("Coins trench", [(110.5, GROUND + 3), (113.5, GROUND + 2.5), (116.5, GROUND + 3)])
lv.coins("Coins home", [(126 + 2 * i, GROUND + 1) for i in range(4)])
lv.actor("Gem by the finish", "PointGem", 140, GROUND + 1.5)
lv.actor("Chest by the finish", "TreasureChest", 142.5, GROUND)

for x, d in ((33, "decor_stone"), (67, "decor_arrow"), (88, "decor_mushroom"), (107, "decor_arrow"),
             (130, "decor_stone")):
    lv.decor_front[(x, GROUND)] = d
for x in (40, 84, 122):
    lv.decor_back[(x, GROUND)] = "decor_fence"


def write_tune():
    """Level 1's song a fourth down and slower, its melody turned round in every bar and an octave
    up in the last part, on a hollow square lead: the town's tune heard from the other side."""
    tunes.write_variant("level_12.music.json", 112, -5,
                        lambda p, line: tunes.transpose(tunes.reverse_bars(line), 12 if p.startswith("c") else 0),
                        {"wave": "square", "duty": 0.5, "volume": 0.17, "lowpass": 3000})


if __name__ == "__main__":
    write_tune()
    m = kit.link_objects(lv.build("music/level_12.music.json", GROUND, BOUNDS_BOTTOM))
    lv.write(kit.second_dimension(m), "level_12.tmj")
