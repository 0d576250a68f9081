#!/usr/bin/env python3
"""Lays out Level 6, "the quarry", and writes content/levels/level_06.tmj.

A short walk down into an old quarry (a few ledges, a skeleton, a bat, the last coins and a
heart; a boss level has no scrolls), then the pit where the quarry brute waits: crossing its mouth closes the gate behind the
hero, the camera settles on the pit and the fight begins. Beating the brute wins the level.
"""
import bosses
import level_kit as kit

W, H = 96, 22
FLOOR = 6
BOUNDS_BOTTOM = 3
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, FLOOR, kit.ROCK)          # a quarry: cut stone underfoot
lv.rock(0, 1, FLOOR, H)                    # the start wall
# ---------------------------------------------------------------- the way down
lv.block(12, 15, FLOOR, FLOOR + 1)         # a step
lv.plank(18, 22, FLOOR + 3)                # a ledge over the skeleton
lv.block(28, 33, FLOOR, FLOOR + 2)         # a spoil heap
lv.plank(38, 42, FLOOR + 3)
for x, d in ((5, "decor_tuft"), (9, "decor_flowers"), (25, "decor_stone"), (36, "decor_arrow"), (50, "decor_stone")):
    lv.decor_front[(x, FLOOR)] = d
for x in (44, 45, 46):
    lv.decor_back[(x, FLOOR)] = "decor_fence"
# ---------------------------------------------------------------- the pit
ARENA_L, ARENA_R = 65, 85                  # the camera's limits once the fight starts (20 wide: one screen)
lv.rock(64, 66, FLOOR + 8, H)              # the lintel the gate hangs from
lv.rock(ARENA_R, W - 1, FLOOR, H)          # the pit's far wall
lv.rock(ARENA_L + 4, ARENA_L + 5, FLOOR + 5, FLOOR + 6)      # two ledges to dodge on
lv.rock(ARENA_R - 6, ARENA_R - 5, FLOOR + 5, FLOOR + 6)
lv.decor_back[(72, FLOOR)] = "decor_bush"

kit.standard_actors(lv, 4, FLOOR, {"LevelManager": [P("LevelManager.useTimer", False, "bool"),
                                                    P("LevelManager.point2Stars", 600, "int"),
                                                    P("LevelManager.point3Stars", 900, "int")]})
lv.actor("CheckPoint 1", "CheckPoint", 47, FLOOR)
lv.actor("Skeleton under the ledge", "Skeleton", 21, FLOOR)
lv.actor("Bat over the heap", "Bat", 31, FLOOR + 5)
lv.actor("Skeleton before the pit", "Skeleton", 55, FLOOR)
lv.actor("Heart before the pit", "HealthHeart", 52, FLOOR + 0.7)
# The friend waits at the pit's mouth and knows what came out of it (Up beside him to listen).
lv.actor("ShopFriend at the pit", "ShopFriend", 60.5, FLOOR,
         [P("TalkingGuySimple.localizationKeys", '["Lev6Dialog1", "Lev6Dialog2", "Lev6Dialog3"]')])
lv.actor("Bullets before the pit", "BulletBox", 58, FLOOR + 0.5)

# The fight: the gate closes two tiles in, the trigger a tile further makes the camera stop at
# the pit's mouth (67 - 2 = 65) and its far wall (67 + 18 = 85).
lv.actor("Gate", "BossGate", 65.5, FLOOR)
lv.actor("Arena", "BossArenaTrigger", 68, FLOOR, [
    P("ActiveBossTrigger.bossObject", "@name:Brute", "object"),
    P("ActiveBossTrigger.music", "music/boss_fight.music.json"),
    P("ActiveBossTrigger.limitLeftPos", 68 - ARENA_L, "float"),
    P("ActiveBossTrigger.limitRightPos", ARENA_R - 68, "float")])
lv.actor("Brute", "Brute", 80, FLOOR)
lv.actor("Spawn pool", "SpawnSystemHelper", 2.5, H - 1.5)   # the brute's burst of shots waits here
lv.actor("Boss bar", "BossHud", 0.5, H - 1.5)
lv.actor("Boss level", "BossLevelMark", 1.5, H - 1.5)   # no scroll stars on a boss level

# ---------------------------------------------------------------- coins and gems
lv.coins("Coins start", [(6 + 1.5 * i, FLOOR + 1) for i in range(3)])
lv.coins("Coins step", [(12.5 + i, FLOOR + 2) for i in range(3)])
lv.coins("Coins ledge", [(19 + 1.5 * i, FLOOR + 4) for i in range(3)])
lv.coins("Coins heap", [(29 + 1.5 * i, FLOOR + 3) for i in range(4)])
lv.coins("Coins second ledge", [(39 + 1.5 * i, FLOOR + 4) for i in range(3)])
lv.coins("Coins to the pit", [(49 + 2 * i, FLOOR + 1) for i in range(5)])
lv.actor("Gem on the heap", "PointGem", 33, FLOOR + 4.5)
lv.actor("Gem by the pit", "PointGem", 61, FLOOR + 2.5)

if __name__ == "__main__":
    lv.write(bosses.boss_look(kit.link_by_name(lv.build("music/level_01.music.json", FLOOR, BOUNDS_BOTTOM)), "quarry"), "level_06.tmj")
