#!/usr/bin/env python3
"""Lays out Level 3, "against the clock", and writes content/levels/level_03.tmj.

A long run right under a countdown: slopes up and down, ice that keeps the hero sliding (it takes
seconds to gather speed or to stop on it, so a gap after ice is taken at full tilt), mud that
drags the hero to half speed (planks above each mud pit let a bold player double-jump over it and
save seconds), walls, gaps of three (one jump) and four (the double jump), and a pit bridged only by
planks. The countdown is set so that a steady run with no shortcuts finishes with about a quarter
of the time left.
"""
import level_kit as kit

W, H = 230, 24
BOUNDS_BOTTOM = 3
TIMER = 86            # seconds; see tests/content/level_03_playthrough_test.cpp for the run it is set from
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, 6)
lv.rock(0, 1, 6, 16)                       # the start wall
for x, d in ((4, "decor_tuft"), (10, "decor_flowers"), (15, "decor_stone")):
    lv.decor_front[(x, 6)] = d
lv.decor_front[(8, 6)] = "decor_arrow"
lv.decor_back[(12, 6)] = "decor_bush"
# ---------------------------------------------------------------- up to an icy plateau
lv.slope30(19, 6, True)
lv.column(26, 41, 10)
for x0 in (28, 32, 36):
    lv.surface("IceSurface", x0, 10)
lv.clear(42, 44)                           # a gap of three straight off the ice
lv.column(45, 52, 10)
lv.decor_front[(47, 10)] = "decor_mushroom"
lv.steps45(53, 6, 4, False)                # steep down into the first valley
# ---------------------------------------------------------------- the mud valley
lv.decor_back[(58, 6)] = "decor_bush"
CP1 = (60, 6)
for x0 in (63, 67, 71):
    lv.surface("MudSurface", x0, 6)
lv.plank(64, 67, 9)                        # the way over the mud for those who dare
lv.plank(70, 73, 10)
lv.decor_front[(77, 6)] = "decor_tuft"
lv.clear(81, 83)                           # gap of three
lv.rock(88, 89, 6, 8)                      # a wall to jump
lv.surface("IceSurface", 90, 6)            # ice on landing: the hero slides on
lv.decor_front[(95, 6)] = "decor_flowers"
# ---------------------------------------------------------------- the long ridge and the wide gap
lv.slope30(96, 6, True)
lv.column(103, 118, 10)
lv.decor_back[(106, 10)] = "decor_fence"
lv.decor_back[(107, 10)] = "decor_fence"
lv.decor_front[(112, 10)] = "decor_arrow"
lv.clear(119, 122)                         # gap of four: the double jump
lv.column(123, 130, 10)
lv.slope30(131, 6, False)
# ---------------------------------------------------------------- second valley: more mud, a step, ice
CP2 = (140, 6)
for x0 in (143, 147):
    lv.surface("MudSurface", x0, 6)
lv.plank(143, 146, 9)
lv.rock(152, 153, 6, 8)
for x0 in (154, 158):
    lv.surface("IceSurface", x0, 6)
# ---------------------------------------------------------------- the plank bridge over a pit
lv.clear(163, 172)
lv.plank(165, 166, 7)
lv.plank(169, 170, 8)
lv.column(173, W - 1, 7)
# ---------------------------------------------------------------- the home stretch
for x0 in (176, 180, 184, 188):
    lv.surface("IceSurface", x0, 7)
lv.clear(192, 194)                         # one more gap of three off the ice
lv.decor_front[(198, 7)] = "decor_stone"
lv.surface("MudSurface", 200, 7)
lv.steps45(206, 7, 3, True)
lv.column(209, W - 1, 10)
lv.decor_back[(212, 10)] = "decor_bush"
lv.decor_front[(215, 10)] = "decor_flowers"
lv.rock(226, 229, 10, 20)                  # the end wall behind the finish
FINISH_X = 220

# Stars: a steady run on the racing line earns two; three need the gems of the shortcuts as well.
POINTS_2_STARS, POINTS_3_STARS = 1100, 2150
kit.level_frame(lv, 5, 6, (POINTS_2_STARS, POINTS_3_STARS), [CP1, CP2], (FINISH_X, 10),
                [P("LevelManager.useTimer", True, "bool"), P("LevelManager.timer", TIMER, "int"),
                 P("LevelManager.alarmTimeLess", 20, "int")])

# ---------------------------------------------------------------- collectables
# A race: the coins lie on the racing line and the arcs of its jumps, so a steady run takes them;
# the gems sit on the planks over the mud, the shortcut that pays twice; every scroll costs seconds:
# one at the top of the lift behind the start, one above the planks over the mud, one above a
# block on the ridge.
lv.actor("Lift behind the start", "PlatformWood", 3.4, 6.25,
         [P("PlatformController.localWaypoints", "[[0, 0], [0, 8]]"),
          P("PlatformController.waitTime", 1.0, "float")])
lv.actor("Scroll 1 atop the lift", "Scroll1", 2.8, 15.6)
lv.coins("Coins start", [(8 + 1.5 * i, 7) for i in range(5)])
lv.coins("Coins slope", [(21, 8), (23, 9), (25, 10)])
lv.coins("Coins ice", [(29 + 2 * i, 11) for i in range(6)])
lv.coins("Coins ice gap", [(42, 12), (43.5, 12.5), (45, 12)])
lv.actor("Gem above the ice gap", "PointGem", 43.5, 15.5)
lv.coins("Coins valley", [(58 + 1.5 * i, 7) for i in range(3)])
lv.actor("Gem mud plank 1", "PointGem", 65.5, 10)
lv.actor("Gem mud plank 2", "PointGem", 71.5, 11)
lv.actor("Scroll 2 above the planks", "Scroll2", 72.5, 14.2)
lv.coins("Coins mud", [(64, 7), (68, 7), (72, 7)])
lv.coins("Coins gap", [(81, 8.5), (82, 9), (83, 8.5)])
lv.coins("Coins wall", [(88.5, 10), (92, 7), (94, 7)])
lv.coins("Coins ridge", [(104 + 2 * i, 11) for i in range(5)])
lv.actor("Block ridge", "QuestionBlock", 110.5, 13.5)
lv.actor("Scroll 3 above the block", "Scroll3", 110.5, 15.6)
lv.coins("Coins wide gap", [(119.5, 13), (121, 13.5), (122.5, 13)])
lv.actor("Gem over the wide gap", "PointGem", 121, 16)
lv.coins("Coins second valley", [(138, 7), (140, 7)])
lv.actor("Gem mud plank 3", "PointGem", 144.5, 10)
lv.coins("Coins ice run", [(155, 7), (157, 7), (159, 7)])
lv.actor("Gem pit", "PointGem", 167.5, 10.5)
lv.actor("Heart after the pit", "HealthHeart", 175, 7.7)
lv.coins("Coins home", [(178 + 2 * i, 8) for i in range(6)])
lv.coins("Coins last gap", [(192.5, 9.5), (193.5, 10), (194.5, 9.5)])
lv.actor("Crate by the finish", "DestroyableCrate", 222.5, 10.5)
lv.coins("Coins finish", [(211, 11), (213, 11), (215, 11)])
lv.actor("Chest by the finish", "TreasureChest", 224.5, 10)

# ---------------------------------------------------------------- enemies
# Few, so the race stays a race: a crawler to stomp on the first flat, bullets in the valley, a
# rifleman on the ridge who falls before the double jump off its end, and a soldier with a blade
# on the home stretch.
lv.actor("Crawler on the first flat", "EnemyCrawler", 14.5, 6.3)
lv.actor("Bullets in the valley", "BulletBox", 56, 6.5)
lv.actor("Soldier on the ridge", "Soldier", 113, 10.7)
lv.actor("Melee soldier on the home stretch", "SoldierMelee", 186, 7.7)
# Snails on the flats, never on the planks over the mud: those are where a racer lands. Each
# needs two stomps (the first only shells it), so a racer pays a hop for every one.
SHORT_BEAT = [P("MonsterSnail.patrolLimitLeft", 1.5, "float"), P("MonsterSnail.patrolLimitRight", 1.5, "float")]
lv.actor("Snail past the mud", "Snail", 75.5, 6.3, SHORT_BEAT)
lv.actor("Snail before the last mud", "Snail", 199.5, 7.3, SHORT_BEAT)

# The far mountains drag and the near hills run on a little more than their parallax: the race
# feels faster than the camera.
lv.actor("Backdrop on the race", "BackdropParallax", 6, H - 0.5)

lv.build = __import__("dialogue_places").wrapped(lv.build, 3, lv.solid)  # the people who talk here

if __name__ == "__main__":
    lv.write(lv.build("music/level_03.music.json", 6, BOUNDS_BOTTOM), "level_03.tmj")
