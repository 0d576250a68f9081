#!/usr/bin/env python3
"""Lays out Level 18, the finale, "the old quarry's heart", and writes content/levels/level_18.tmj.

Both bosses come back. Past a short yard the quarry brute waits in the first pit, stronger now
and only a strong enemy with its own floating bar: the trigger at the pit's mouth shuts the way
back (the camera's left limit) and wakes it, and once it falls the hero walks on. Beyond, the
iron ogre holds the last hall behind a gate that closes behind the hero; its fall wins the game.
A boss level has no scrolls.
"""
import bosses
import level_kit as kit

W, H = 124, 22
FLOOR = 6
BOUNDS_BOTTOM = 3
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, FLOOR, kit.ROCK)          # the quarry's heart: cut stone underfoot
lv.rock(0, 1, FLOOR, H)
lv.rock(12, 13, FLOOR, FLOOR + 1)
lv.plank(18, 22, FLOOR + 3)
for x, d in ((5, "decor_tuft"), (16, "decor_stone"), (25, "decor_arrow"), (58, "decor_stone"), (70, "decor_arrow")):
    lv.decor_front[(x, FLOOR)] = d
# ---------------------------------------------------------------- the first pit: the brute
PIT_L = 30
lv.rock(PIT_L + 5, PIT_L + 6, FLOOR + 5, FLOOR + 6)
lv.rock(PIT_L + 14, PIT_L + 15, FLOOR + 5, FLOOR + 6)
# ---------------------------------------------------------------- the last hall: the ogre
HALL_L, HALL_R = 82, 102
lv.rock(81, 83, FLOOR + 8, H)
lv.rock(HALL_R, W - 1, FLOOR, H)
lv.rock(HALL_L + 5, HALL_L + 6, FLOOR + 4, FLOOR + 5)
lv.rock(HALL_R - 7, HALL_R - 6, FLOOR + 4, FLOOR + 5)

kit.standard_actors(lv, 4, FLOOR, {"LevelManager": [P("LevelManager.useTimer", False, "bool"),
                                                    P("LevelManager.point2Stars", 2000, "int"),
                                                    P("LevelManager.point3Stars", 2600, "int")]})
lv.actor("Bullets on the yard", "BulletBox", 8, FLOOR + 0.5)
lv.actor("Skeleton on the yard", "Skeleton", 24, FLOOR)
lv.actor("Pit", "BossArenaTrigger", PIT_L + 2, FLOOR, [
    P("ActiveBossTrigger.bossObject", "@name:Brute", "object"),
    P("ActiveBossTrigger.music", "music/boss_fight.music.json"),
    P("ActiveBossTrigger.limitLeftPos", 2, "float"),
    P("ActiveBossTrigger.setCameraLimitMax", False, "bool")])   # the way on stays open
lv.actor("Brute", "BruteElite", PIT_L + 14, FLOOR)
lv.actor("CheckPoint after the pit", "CheckPoint", 62, FLOOR)
lv.actor("Heart after the pit", "HealthHeart", 66, FLOOR + 0.7)
lv.actor("Bullets after the pit", "BulletBox", 70, FLOOR + 0.5)
lv.actor("Bat before the hall", "Bat", 74, FLOOR + 5)
lv.actor("Gate", "BossGate", HALL_L + 0.5, FLOOR)
lv.actor("Hall", "BossArenaTrigger", HALL_L + 3, FLOOR, [
    P("ActiveBossTrigger.bossObject", "@name:Iron ogre", "object"),
    P("ActiveBossTrigger.changeMusic", False, "bool"),
    P("ActiveBossTrigger.limitLeftPos", 3, "float"),
    P("ActiveBossTrigger.limitRightPos", HALL_R - HALL_L - 3, "float")])
lv.actor("Iron ogre", "IronOgre", HALL_L + 15, FLOOR)
lv.actor("Spawn pool", "SpawnSystemHelper", 2.5, H - 1.5)   # the brute's burst of shots waits here
lv.actor("Boss level", "BossLevelMark", 1.5, H - 1.5)   # no scroll stars on a boss level

lv.coins("Coins start", [(5 + 1.5 * i, FLOOR + 1) for i in range(3)])
lv.coins("Coins plank", [(19 + 1.5 * i, FLOOR + 4) for i in range(3)])
lv.coins("Coins after the pit", [(56 + 2 * i, FLOOR + 1) for i in range(5)])
lv.actor("Gem on the ledge", "PointGem", PIT_L + 5.5, FLOOR + 7)

if __name__ == "__main__":
    lv.write(bosses.boss_look(kit.link_by_name(lv.build("music/level_03.music.json", FLOOR, BOUNDS_BOTTOM)), "quarry"),
             "level_18.tmj")
