#!/usr/bin/env python3
"""Lays out Level 9, "timings are everything", and writes content/levels/level_09.tmj.

Every danger keeps time: a saw runs to and fro on the first flat, the plates over the first pit
show two at a time on a one-second beat (step when the next one is there), the laser eye in the
middle fires its slanted shots into a slow-motion field that gives the eye time to read them, and a
pendulum swings a seat high over the last flat: board it at the end of its swing for the last scroll
above it, or walk on under it to the saw that guards the home stretch.
"""

import level_kit as kit
import level_tunes as tunes
import kit_art
import placed_monsters

W, H = 110, 24
BOUNDS_BOTTOM = 3
GROUND = 6
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, GROUND)
lv.rock(0, 1, GROUND, 16)
lv.decor_back[(8, GROUND)] = "decor_fence"
# ---------------------------------------------------------------- the saw on the first flat
lv.actor("Saw on the flat", "SawBlade", 14, GROUND + 0.8)
# ---------------------------------------------------------------- the show/hide plates over the pit
lv.clear(27, 31)
lv.actor("Plates over the pit", "ShowHideRow", 29.5, GROUND - 0.2)
lv.actor("Pit under the plates", "KillZone", 29.5, 3.5)
CP1 = (38, GROUND)
# ---------------------------------------------------------------- the laser eye and the slow field
lv.actor("Slow field", "SlowMotionZone", 46, GROUND + 2)
lv.actor("Laser eye", "LaserSpawner", 46, GROUND + 6)
lv.actor("The eye wakes", "ObstacleTrigger", 41, GROUND, [P("TriggerObstacles.target", "@Laser eye", "object")])
lv.block(42, 50, 13, 14, kit.ROCK)
# ---------------------------------------------------------------- the pendulum: a seat to the last scroll
lv.actor("Pendulum", "Pendulum", 59.5, GROUND + 6.6)
lv.actor("Saw under the pendulum", "SawBladeN", 66, GROUND + 0.8)
CP2 = (67, GROUND)
# ---------------------------------------------------------------- the dart row: wait for it to fall
lv.actor("Dart row", "FallingRow", 82, GROUND + 4.5)
lv.actor("The darts wake", "ObstacleTrigger", 76, GROUND, [P("TriggerObstacles.target", "@Dart row", "object")])
lv.rock(106, 109, GROUND, 20)
FINISH_X = 96

POINTS_2_STARS, POINTS_3_STARS = 500, 900
kit.level_frame(lv, 4, GROUND, (POINTS_2_STARS, POINTS_3_STARS), [CP1, CP2], (FINISH_X, GROUND))

lv.coins("Coins start", [(6 + 2 * i, GROUND + 1) for i in range(3)])
lv.coins("Coins saw", [(13, GROUND + 3), (15, GROUND + 3.5), (17, GROUND + 3)])
lv.coins("Coins plates", [(27.5 + 2 * i, GROUND + 1) for i in range(3)])
lv.actor("Scroll 1 over the plates", "Scroll1", 29.5, GROUND + 4)
lv.coins("Coins slow field", [(43 + 1.5 * i, GROUND + 1) for i in range(5)])
lv.actor("Scroll 2 under the eye", "Scroll2", 46, GROUND + 3.5)
lv.coins("Coins pendulum", [(57, GROUND + 1), (62, GROUND + 1)])
lv.actor("Scroll 3 above the pendulum", "Scroll3", 59.5, GROUND + 7.5)
lv.coins("Coins home", [(78 + 2 * i, GROUND + 1) for i in range(5)])
lv.actor("Chest by the finish", "TreasureChest", 101.5, GROUND)

# ---------------------------------------------------------------- monsters (tools/art/placed_monsters.py)
placed_monsters.level_09(lv, GROUND)


def write_tune():
    """Level 3's racing tune, quicker still, with the hats ticking every step like a clock."""
    tunes.write_variant("level_09.music.json", 152, 7,
                        lambda p, line: tunes.transpose(line, 12) if p.startswith("c") else line,
                        {"duty": 0.25, "volume": 0.2}, hat_fill=True)

# ---------------------------------------------------------------- the clockworks' dressing (no colliders)
for i, (x, y, kind) in enumerate(((8, 11, "CogTicking"), (20, 12, "Cog"), (38, 12.5, "CogFreezing"),
                                  (52, 13, "CogTicking"), (75, 11.5, "Cog"), (90, 12.5, "CogTicking"))):
    lv.actor(f"Cog {i + 1}", kind, x, y)
for i, x in enumerate((11, 48, 83)):
    lv.actor(f"Lamp {i + 1}", "GasLamp", x, GROUND + 3.2)


lv.build = __import__("dialogue_places").wrapped(lv.build, 9, lv.solid)  # the people who talk here

if __name__ == "__main__":
    write_tune()
    lv.write(kit_art.works_backdrop(kit.link_objects(lv.build("music/level_09.music.json", GROUND, BOUNDS_BOTTOM)),
                                 near="works_clocks"), "level_09.tmj")
