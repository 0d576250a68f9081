#!/usr/bin/env python3
"""Level 14, "the glass tunnels": the hero slides and shrinks through low tunnels under rock while search-light eyes sweep the halls between them.

A cave under the second dimension's hills. Each hall ends in a rock wall with only a low pipe
tunnel through its foot: the hero runs at it and slides in, the tunnel shrinks it to fit, and the
far end gives its size back. The halls are watched: search-light eyes hang from the roof, a hatch
lets monsters out behind the hero, spiders drop from the roof, fire pits cut the floor and
skeletons wait by the exit. A high ledge over the first hall, a nook in the second wall's face and
a shelf past the last pit hold the scrolls. Writes content/levels/level_14.tmj and its tune.
"""
import level_kit as kit
import level_tunes as tunes

W, H = 160, 22
FLOOR, ROOF = 6, 13
BOUNDS_BOTTOM = 3
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, FLOOR)
lv.rock(0, W - 1, ROOF, H)                    # the cave roof
lv.rock(0, 1, FLOOR, ROOF)


def tunnel(x, name):
    """A rock wall, floor to roof, with a low tunnel (three tiles long) through its foot."""
    lv.rock(x, x + 2, FLOOR + 1, ROOF)
    lv.actor(name, "SmallPassage", x + 1.5, FLOOR)
    lv.decor_front[(x - 3, FLOOR)] = "decor_arrow"


# ---------------------------------------------------------------- hall 1: the eye and the crawler
lv.actor("Crawler at the door", "EnemyCrawler", 12.5, FLOOR + 0.3)
lv.rock(22, 22, 12, ROOF)
lv.actor("First eye", "SearchLightEye", 22.5, 11.4)
lv.block(26, 30, 9, 10, kit.ROCK)             # a high ledge: double jump from the floor
tunnel(36, "First tunnel")
CP1 = (44, FLOOR)
# ---------------------------------------------------------------- hall 2: the spiders and the hatch
lv.actor("Spider over the hall", "Spider", 50.5, 12.8, [P("EnemySpider.localDownPoint", "[0, -4.6]")])
kit.fire_pit(lv, 56, 58, "Hall pit")
lv.actor("Hatch ambush", "HatchAmbush", 62, FLOOR)
lv.actor("Bullets before the hatch", "BulletBox", 60, FLOOR + 0.5)
lv.actor("Watching spider", "SpiderWatcher", 70.5, 12.8, [P("EnemySpider.localDownPoint", "[0, -4.6]")])
tunnel(78, "Second tunnel")
lv.block(78, 79, 10, 12, kit.EMPTY)           # a nook in the wall's face over the tunnel
CP2 = (86, FLOOR)
# ---------------------------------------------------------------- hall 3: the open eye and the last pit
lv.rock(94, 94, 12, ROOF)
lv.actor("Second eye", "SearchLightEye", 94.5, 11.4, [P("EyeSearchLightEnemy.eyeType", 0, "int"),
                                                      P("EyeSearchLightEnemy.rotateSpeed", 26, "float")])
lv.actor("Soldier in the hall", "Soldier", 102.5, FLOOR + 0.7)
kit.fire_pit(lv, 108, 110, "Last pit")
lv.block(113, 116, 9, 10, kit.ROCK)           # a shelf past the last pit
lv.actor("Heart after the pit", "HealthHeart", 118, FLOOR + 1.7)
tunnel(122, "Third tunnel")
CP3 = (129, FLOOR)
lv.actor("Skeletons by the exit", "SkeletonAmbush", 136, FLOOR)
lv.rock(W - 2, W - 1, FLOOR, ROOF)
FINISH_X = 148

POINTS_2_STARS, POINTS_3_STARS = 900, 1500
kit.standard_actors(lv, 4, FLOOR, {"LevelManager": [P("LevelManager.point2Stars", POINTS_2_STARS, "int"),
                                                    P("LevelManager.point3Stars", POINTS_3_STARS, "int")]})
lv.actor("CheckPoint 1", "CheckPoint", CP1[0], CP1[1])
lv.actor("CheckPoint 2", "CheckPoint", CP2[0], CP2[1])
lv.actor("CheckPoint 3", "CheckPoint", CP3[0], CP3[1])
lv.actor("Finish", "GameFinishFlag", FINISH_X, FLOOR)

# ---------------------------------------------------------------- collectables; scrolls off the way
lv.coins("Coins start", [(6 + 1.5 * i, FLOOR + 1) for i in range(3)])
lv.coins("Coins first hall", [(14 + 1.5 * i, FLOOR + 1) for i in range(4)])
lv.actor("Scroll 1 on the high ledge", "Scroll1", 28.5, 10.8)
lv.coins("Coins second hall", [(46 + 1.5 * i, FLOOR + 1) for i in range(4)])
lv.coins("Coins over the hall pit", [(56.5, FLOOR + 2.5), (57.5, FLOOR + 3), (58.5, FLOOR + 2.5)])
lv.coins("Coins hatch", [(64 + 2 * i, FLOOR + 1) for i in range(4)])
lv.actor("Scroll 2 in the nook", "Scroll2", 78.8, 10.8)
lv.coins("Coins third hall", [(88 + 1.5 * i, FLOOR + 1) for i in range(5)])
lv.actor("Scroll 3 on the shelf", "Scroll3", 114.5, 10.8)
lv.coins("Coins exit", [(138 + 1.5 * i, FLOOR + 1) for i in range(4)])
lv.actor("Gem in the first hall", "PointGem", 24, FLOOR + 2.5)
lv.actor("Gem by the exit", "PointGem", 144, FLOOR + 1.5)
lv.actor("Chest by the finish", "TreasureChest", 153.5, FLOOR)

for x, d in ((8, "decor_stone"), (48, "decor_stone"), (90, "decor_stone"), (132, "decor_stone")):
    lv.decor_front[(x, FLOOR)] = d


def write_tune():
    """Level 1's song a minor third down and slow, its melody turned round in the middle parts, on
    a thin pulse lead under a low filter: the tune heard through rock."""
    tunes.write_variant("level_14.music.json", 96, -3,
                        lambda p, line: tunes.reverse_bars(line) if p.startswith(("b", "c")) else line,
                        {"duty": 0.125, "volume": 0.2, "lowpass": 1800})


if __name__ == "__main__":
    write_tune()
    m = kit.link_objects(lv.build("music/level_14.music.json", FLOOR, BOUNDS_BOTTOM))
    lv.write(kit.second_dimension(m), "level_14.tmj")
