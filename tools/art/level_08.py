#!/usr/bin/env python3
"""Lays out Level 8, "they're prepared this time", and writes content/levels/level_08.tmj.

The paths look like the ones of the first levels, but they have been rigged: the wooden walkway
over the first pit is made of planks that give way a moment after they are trodden on (keep
moving), the corridor after it hangs full of spiked blocks that drop on whoever walks below, a
dark cave hides the way to the first scroll, a bush gives a moment of cover, and the second
walkway crosses a fire pit under one more hanging block, and a rock waits in the roof of the
last stretch.
"""

import level_kit as kit
import level_tunes as tunes
import kit_art
import placed_monsters

W, H = 130, 24
BOUNDS_BOTTOM = 3
GROUND = 6
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, GROUND)
lv.rock(0, 1, GROUND, 16)
lv.decor_front[(6, GROUND)] = "decor_arrow"
lv.decor_back[(10, GROUND)] = "decor_bush"
# ---------------------------------------------------------------- the first walkway: planks that drop
lv.clear(18, 25)
for i, x in enumerate(range(18, 26)):
    lv.actor(f"Plank {i + 1}", "BridgePlank", x + 0.5, GROUND - 0.13)
lv.actor("Pit under the walkway", "KillZone", 22, 3.5)
# ---------------------------------------------------------------- the corridor of hanging blocks
lv.block(28, 44, 11, 12, kit.ROCK)            # the corridor's roof
for i, x in enumerate((31, 36, 41)):
    lv.actor(f"Hanging block {i + 1}", "SpikedFallingBlock", x, 10.5)
CP1 = (47, GROUND)
# ---------------------------------------------------------------- the dark cave
lv.rock(50, 60, 11, 13)                       # the cave's roof
lv.actor("Dark cave", "DarkRoom", 55, 8.4)
lv.actor("Scroll 1 in the cave", "Scroll1", 58.5, 7.2)
# Inside, the cave's steam blurs the far chimneys away; it clears once the hero is out.
lv.actor("Cave haze", "BlurOverlay", 4, lv.H - 2)
lv.actor("Haze in the cave", "LeaveTrigger", 51, GROUND,
         [P("LeaveTrigger.target", "@Cave haze", "object"), P("LeaveTrigger.message", "TurnOn")])
lv.actor("Haze out of the cave", "LeaveTrigger", 61, GROUND,
         [P("LeaveTrigger.target", "@Cave haze", "object"), P("LeaveTrigger.message", "TurnOff")])
# ---------------------------------------------------------------- a bush to catch a breath in
lv.actor("Bush", "HidingBush", 66, GROUND)
# ---------------------------------------------------------------- the second walkway, over fire
lv.clear(78, 85)
for i, x in enumerate(range(78, 86)):
    lv.actor(f"Fire plank {i + 1}", "BridgePlank", x + 0.5, GROUND - 0.13)
lv.column(78, 85, 3)
for i, x in enumerate(range(78, 86)):
    lv.actor(f"Fire {i + 1}", "FireZone", x + 0.5, 3)
lv.actor("Pit under the fire", "KillZone", 82, 2)
lv.actor("Block over the fire", "SpikedFallingBlock", 83, 10.5)
CP2 = (89, GROUND)
# ---------------------------------------------------------------- the last stretch
# A rock waits in the roof of the last stretch and drops once the hero runs under it: whoever
# hesitates there is hit.
lv.block(91, 96, 14, 15, kit.ROCK)
lv.actor("Rock over the last stretch", "FallingRock", 93.5, 13.5)
lv.actor("Rock release", "ObstacleTrigger", 92, GROUND, [P("TriggerObstacles.target", "@Rock over the last stretch", "object")])
lv.actor("Spikes 1", "Spikes", 96.5, GROUND)
lv.actor("Flash", "FlashEffect", 1, lv.H - 2)
lv.actor("Flash at the last stretch", "FlashTrigger", 100, GROUND + 2)
lv.actor("Scroll 2 above the spikes", "Scroll2", 96.5, 10)
lv.block(104, 107, 9, 10, kit.ROCK)
lv.actor("Cracked step to the ledge", "SagPlate", 101, GROUND + 2.4)   # it gives a little underfoot
lv.actor("Scroll 3 on the ledge", "Scroll3", 105.5, 10.8)
lv.rock(126, 129, GROUND, 20)
FINISH_X = 118

POINTS_2_STARS, POINTS_3_STARS = 700, 1200
kit.level_frame(lv, 4, GROUND, (POINTS_2_STARS, POINTS_3_STARS), [CP1, CP2], (FINISH_X, GROUND))

lv.coins("Coins start", [(7 + 2 * i, GROUND + 1) for i in range(4)])
lv.coins("Coins walkway", [(19 + 2 * i, GROUND + 1.2) for i in range(4)])
lv.coins("Coins corridor", [(30 + 3 * i, GROUND + 1) for i in range(5)])
lv.coins("Coins cave", [(52 + 1.5 * i, GROUND + 1) for i in range(4)])
lv.coins("Coins bush", [(64, GROUND + 1), (68, GROUND + 1)])
lv.coins("Coins fire", [(79 + 2 * i, GROUND + 1.2) for i in range(4)])
lv.coins("Coins last", [(92 + 2 * i, GROUND + 1) for i in range(3)])
lv.actor("Gem on the ledge", "PointGem", 106.5, 10.8)
lv.actor("Chest by the finish", "TreasureChest", 122.5, GROUND)

# ---------------------------------------------------------------- monsters (tools/art/placed_monsters.py)
placed_monsters.level_08(lv, GROUND)

# ---------------------------------------------------------------- the works' dressing (no colliders)
for i, (x, y, kind) in enumerate(((12, 11, "Cog"), (40, 13.5, "CogTicking"), (72, 11, "CogFreezing"),
                                  (110, 12, "Cog"))):
    lv.actor(f"Cog {i + 1}", kind, x, y)
for i, x in enumerate((14, 47, 89)):
    lv.actor(f"Lamp {i + 1}", "GasLamp", x, GROUND + 3.2)
lv.actor("Steam on the wind", "SkyScroller", 2, lv.H - 2)


def write_tune():
    """Level 2's climb, a tone lower and a touch slower: the same road, gone wary."""
    tunes.write_variant("level_08.music.json", 96, -5,
                        lambda p, line: tunes.reverse_bars(line) if p.startswith("b") else line,
                        {"wave": "triangle", "volume": 0.28, "lowpass": 3000})


lv.build = __import__("dialogue_places").wrapped(lv.build, 8, lv.solid)  # the people who talk here

if __name__ == "__main__":
    write_tune()
    lv.write(kit_art.works_backdrop(kit.link_objects(lv.build("music/level_08.music.json", GROUND, BOUNDS_BOTTOM)),
                                 sky="works_sky_dusk"), "level_08.tmj")
