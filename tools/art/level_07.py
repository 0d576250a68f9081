#!/usr/bin/env python3
"""Lays out Level 7, "the brass works", and writes content/levels/level_07.tmj.

The steampunk dimension: the works run on belts, springs and steam. A conveyor carries the hero
into the first spring, which throws it up to the key on the gantry; the key opens the locked gate
below; a cannon is the only way over the slag pit (it swings its barrel, and a jump fires it);
a key box struck from below lets down a plate to a gem by the gate; a lever struck with the
hammer raises the blast door with the whole works shaking; a bubble over the spike trench lifts
the brave to the last scroll, and a last belt runs to the lift that raises the hero to the finish
ledge (the arrow keys or its own arrows ride it).
"""

import level_kit as kit
import level_tunes as tunes
import kit_art
import placed_monsters

W, H = 140, 24
BOUNDS_BOTTOM = 3
GROUND = 6
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, GROUND)
lv.rock(0, 1, GROUND, 16)                     # the start wall
lv.decor_front[(5, GROUND)] = "decor_stone"
lv.decor_back[(8, GROUND)] = "decor_fence"
# ---------------------------------------------------------------- the belt, the spring, the gantry
lv.surface("ConveyorBelt", 10, GROUND)
lv.surface("ConveyorBelt", 14, GROUND)
lv.actor("Spring to the gantry", "Spring", 20.5, GROUND)
lv.block(23, 36, 11, 12, kit.ROCK)            # the gantry, one tile thick
lv.actor("Key on the gantry", "Key", 27.5, 13.2)
lv.rock(37, 38, GROUND, 12)                   # the gantry's end wall: the way on is from above
# ---------------------------------------------------------------- the locked gate
lv.decor_front[(44, GROUND)] = "decor_arrow"
# A steam mine hangs at jump height before the gate (shoot it or walk under it), and a key box
# struck from below lets down a plate to the gem above.
lv.actor("Mine before the gate", "SteamMine", 46, GROUND + 2.9)
lv.actor("Key box", "KeyBox", 43.5, GROUND + 3)
lv.actor("Plate to the gem", "SteamValvePlate", 47, GROUND + 5.2)
lv.actor("Gem over the plate", "PointGem", 47, GROUND + 7)
lv.actors[-3]["properties"].append(P("TriggerBoxKeyObstacle.target", "@Plate to the gem", "object"))
lv.actor("Locked gate", "LockedGate", 50.5, GROUND)
lv.rock(50, 51, 9, H - 1)                     # the wall the gate stands in: no way over
CP1 = (54, GROUND)
lv.actor("Spikes 1", "Spikes", 60.5, GROUND)
# ---------------------------------------------------------------- the cannon over the slag pit
lv.actor("Cannon at the pit", "Cannon", 68.5, GROUND)
lv.clear(71, 75)                              # five wide: no jump reaches it
lv.actor("Slag", "KillZone", 73, 3.5)
CP2 = (82, GROUND)
# ---------------------------------------------------------------- the lever and the blast door
lv.actor("Lever", "DoorSwitch", 88.5, GROUND, [P("DoorSwitch.Door", "@Blast door", "object")])
lv.actor("Blast door", "Door", 92.5, GROUND)
lv.rock(92, 93, 9, H - 1)                     # the door's frame
lv.decor_back[(97, GROUND)] = "decor_fence"
# ---------------------------------------------------------------- the spike trench and the bubble
lv.clear(102, 106)
lv.column(102, 106, GROUND - 1)
for i, x in enumerate(range(102, 107)):
    lv.actor(f"Trench spikes {i + 1}", "Spikes", x + 0.5, GROUND - 1)
lv.actor("Bubble over the trench", "JumpBubble", 104.5, GROUND + 1.2)
lv.surface("ConveyorBelt", 112, GROUND)
lv.surface("ConveyorBelt", 116, GROUND)
# ---------------------------------------------------------------- the last lift up to the finish
LEDGE = GROUND + 6                            # out of reach of a double jump
lv.clear(121, 122)
lv.column(121, 122, GROUND - 1)               # the pit the car rests in, its deck flush with the floor
lv.actor("Lift to the finish", "Elevator", 122, GROUND - 0.5)
lv.rock(123, 135, GROUND, LEDGE)              # the finish ledge
lv.rock(136, 139, GROUND, 20)                 # the end wall behind the finish
FINISH_X = 128

POINTS_2_STARS, POINTS_3_STARS = 800, 1400
kit.level_frame(lv, 4, GROUND, (POINTS_2_STARS, POINTS_3_STARS), [CP1, CP2], (FINISH_X, LEDGE))
# The works' lifts ride on the arrow keys as well as on their own arrows.
next(a for a in lv.actors if a["type"] == "ControllerInput")["properties"] += [
    P("DefaultValueKeyboard.ElevatorUp", "Up"), P("DefaultValueKeyboard.ElevatorDown", "Down")]

# ---------------------------------------------------------------- collectables
lv.coins("Coins start", [(6 + 1.5 * i, GROUND + 1) for i in range(3)])
lv.coins("Coins belt", [(11 + 2 * i, GROUND + 1.5) for i in range(4)])
lv.coins("Coins spring", [(21, GROUND + 4), (22, GROUND + 7), (23, GROUND + 9)])
lv.coins("Coins gantry", [(26 + 2 * i, 13) for i in range(3)])
lv.actor("Scroll 1 above the gantry", "Scroll1", 35, 15.5)
lv.actor("Gem on the gantry", "PointGem", 28.5, 15)
lv.coins("Coins to the gate", [(42 + 2 * i, GROUND + 1) for i in range(4)])
lv.coins("Coins spikes", [(59.5, GROUND + 2.5), (60.5, GROUND + 3), (61.5, GROUND + 2.5)])
lv.coins("Coins over the pit", [(71, 11), (73, 12.5), (75, 12)])
lv.actor("Scroll 2 high over the pit", "Scroll2", 73, 15.5)
lv.coins("Coins lever", [(85, GROUND + 1), (87, GROUND + 1)])
lv.actor("Gem behind the door", "PointGem", 96.5, GROUND + 1)
lv.actor("Scroll 3 above the trench", "Scroll3", 104.8, 12.6)
lv.coins("Coins trench", [(103, 10), (104.5, 11), (106, 10)])
lv.coins("Coins last belt", [(113 + 2 * i, GROUND + 1.5) for i in range(4)])
lv.coins("Coins in the shaft", [(122.6, GROUND + 2 + 1.5 * i) for i in range(3)])
lv.actor("Chest by the finish", "TreasureChest", 132.5, LEDGE)

# ---------------------------------------------------------------- enemies: few, the works are the danger
lv.actor("Crawler on the gantry", "EnemyCrawler", 33.5, 12.3)
lv.actor("Soldier before the door", "Soldier", 98.5, GROUND + 0.7)
# ---------------------------------------------------------------- monsters (tools/art/placed_monsters.py)
placed_monsters.level_07(lv, GROUND)


# ---------------------------------------------------------------- the works' dressing (no colliders)
for i, (x, y, kind) in enumerate(((9, 10, "Cog"), (11, 11.2, "CogTicking"), (45, 12, "Cog"), (64, 11, "CogFreezing"),
                                  (99, 11, "Cog"), (101, 12.4, "CogTicking"), (126, 16, "Cog"))):
    lv.actor(f"Cog {i + 1}", kind, x, y)
for i, x in enumerate((16, 56, 84, 110)):
    lv.actor(f"Lamp {i + 1}", "GasLamp", x, GROUND + 3.2)
lv.actor("Sign to the lift", "HangingSign", 118, GROUND + 4.4)
# The chimneys' steam drifts on its own wind, and the far row of chimneys drags behind the camera.
lv.actor("Steam on the wind", "SkyScroller", 2, lv.H - 2)
lv.actor("Far chimneys drag", "BackdropParallaxX", 3, lv.H - 2)


def write_tune():
    """The works' tune: Level 1's song down a minor third, slower, on a buzzing saw lead that climbs
    an octave in its last part, with the hats filled like a running engine."""
    tunes.write_variant("level_07.music.json", 118, -3,
                        lambda p, line: tunes.transpose(line, 12) if p.startswith("c") else line,
                        {"wave": "saw", "volume": 0.16, "lowpass": 2600}, hat_fill=True)


lv.build = __import__("dialogue_places").wrapped(lv.build, 7, lv.solid)  # the people who talk here

if __name__ == "__main__":
    write_tune()
    lv.write(kit_art.works_backdrop(kit.link_objects(lv.build("music/level_07.music.json", GROUND, BOUNDS_BOTTOM))),
             "level_07.tmj")
