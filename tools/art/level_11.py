#!/usr/bin/env python3
"""Lays out Level 11, "the foundry gate", and writes content/levels/level_11.tmj.

A short run along the old foundry's yard (a rock step, a plank, two skeletons, a bat, coins, a
heart and bullets), then the hall where the iron ogre keeps the gate: crossing its threshold
shuts the gate behind the hero and the ogre comes on. It chases whoever it sees, swings both fists
when the hero comes close and then rests, throwing stones and a bomb while it does. Beating it
wins the level. A boss level has no scrolls.
"""
import bosses
import level_kit as kit

W, H = 84, 22
FLOOR = 6
BOUNDS_BOTTOM = 3
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, FLOOR, kit.ROCK)          # the foundry's yard and hall are paved
lv.rock(0, 1, FLOOR, H)
lv.rock(14, 15, FLOOR, FLOOR + 1)
lv.plank(22, 26, FLOOR + 3)
lv.rock(34, 35, FLOOR, FLOOR + 1)
for x, d in ((5, "decor_tuft"), (19, "decor_stone"), (30, "decor_arrow"), (41, "decor_stone")):
    lv.decor_front[(x, FLOOR)] = d
ARENA_L, ARENA_R = 53, 73
lv.rock(52, 54, FLOOR + 8, H)              # the lintel over the gate
lv.rock(ARENA_R, W - 1, FLOOR, H)          # the hall's far wall
lv.rock(ARENA_L + 5, ARENA_L + 6, FLOOR + 4, FLOOR + 5)     # perches over the ogre's reach
lv.rock(ARENA_R - 7, ARENA_R - 6, FLOOR + 4, FLOOR + 5)

kit.standard_actors(lv, 4, FLOOR, {"LevelManager": [P("LevelManager.useTimer", False, "bool"),
                                                    P("LevelManager.point2Stars", 1200, "int"),
                                                    P("LevelManager.point3Stars", 1600, "int")]})
lv.actor("CheckPoint 1", "CheckPoint", 38, FLOOR)
lv.actor("Skeleton on the yard", "Skeleton", 20, FLOOR)
lv.actor("Bat over the plank", "Bat", 28, FLOOR + 5)
lv.actor("Skeleton before the hall", "Skeleton", 44, FLOOR)
lv.actor("Bullets on the yard", "BulletBox", 10, FLOOR + 0.5)
lv.actor("Heart before the hall", "HealthHeart", 47, FLOOR + 0.7)
# The friend, at the hall's threshold, would rather it did not come to blows (Up beside him).
lv.actor("ShopFriend at the hall", "ShopFriend", 49.5, FLOOR,
         [P("TalkingGuySimple.localizationKeys", '["Lev11Dialog1", "Lev11Dialog2", "Lev11Dialog3", "Lev11Dialog4", "Lev11Dialog5"]')])

lv.actor("Gate", "BossGate", 53.5, FLOOR)
lv.actor("Hall", "BossArenaTrigger", 56, FLOOR, [
    P("ActiveBossTrigger.bossObject", "@name:Iron ogre", "object"),
    P("ActiveBossTrigger.music", "music/boss_fight.music.json"),
    P("ActiveBossTrigger.limitLeftPos", 56 - ARENA_L, "float"),
    P("ActiveBossTrigger.limitRightPos", ARENA_R - 56, "float")])
lv.actor("Iron ogre", "IronOgre", 68, FLOOR)
lv.actor("Boss level", "BossLevelMark", 1.5, H - 1.5)   # no scroll stars on a boss level

lv.coins("Coins start", [(6 + 1.5 * i, FLOOR + 1) for i in range(3)])
lv.coins("Coins step", [(13.5 + i, FLOOR + 2.5) for i in range(3)])
lv.coins("Coins plank", [(23 + 1.5 * i, FLOOR + 4) for i in range(3)])
lv.coins("Coins to the hall", [(39 + 2 * i, FLOOR + 1) for i in range(5)])
lv.actor("Gem on the plank", "PointGem", 26, FLOOR + 5)

if __name__ == "__main__":
    lv.write(bosses.boss_look(kit.link_by_name(lv.build("music/level_03.music.json", FLOOR, BOUNDS_BOTTOM)), "hall"), "level_11.tmj")
