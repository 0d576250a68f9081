#!/usr/bin/env python3
"""Level 13, "the rift doors": walls no jump clears are passed through teleport doors, and pits no jump clears are crossed on the wind.

The second dimension proper. Rock walls to the sky split the level into rooms; a pair of teleport
pads carries the hero through each wall, always into trouble (a soldier on the far side, a spiked
block hanging over the landing). Shafts of wind rise out of two wide pits and make a jump float far
enough to cross them; the key of the last room lies in the open, and its gate stands before the
finish. A pad behind the start leads to a high shelf and the first scroll, a bush in the middle room
hides the hero from the skeletons, and the last scroll sits high in the second wind shaft for
whoever rides it to the top. Writes content/levels/level_13.tmj and its tune.
"""
import level_kit as kit
import level_tunes as tunes

W, H = 160, 26
BOUNDS_BOTTOM = 3
GROUND = 6
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, GROUND)
lv.rock(0, 1, GROUND, 20)                     # the wall behind the start


def rift_wall(x, name):
    """A rock wall from the ground to the top of the map: only a door goes through."""
    lv.rock(x, x + 1, GROUND, H)
    lv.decor_front[(x - 2, GROUND)] = "decor_arrow"


def door(name, x_in, x_out, top_in=GROUND, top_out=GROUND):
    """A teleport door: the pad at x_in sends the hero to the pad at x_out (and back)."""
    lv.actor(f"{name} in", "TeleportPad", x_in, top_in, [P("TeleportPoint.Teleport", f"@{name}", "object")])
    lv.actor(f"{name} out", "TeleportPad", x_out, top_out, [P("TeleportPoint.Teleport", f"@{name}", "object")])
    lv.actor(name, "Teleport", x_in, top_in + 2, [P("Teleport.position1", f"@{name} in", "object"),
                                                 P("Teleport.position2", f"@{name} out", "object")])


def wind_pit(x0, x1, name):
    """A pit too wide to jump with a shaft of wind over it: the hero floats over it slowly, in
    reach of the bat and with time to look up at what the wind could lift it to."""
    lv.clear(x0, x1)
    lv.column(x0, x1, 3)
    lv.actor(f"{name} bottom", "KillZone", (x0 + x1 + 1) / 2, 3.5, [P("BoxCollider2D.size", f"[{x1 - x0 + 1}, 1]")])
    for i, x in enumerate(range(x0, x1 + 1, 3)):
        # Tall: a hero who keeps jumping in the wind stays in it instead of rising out of its top
        # into full gravity over the pit (the first try's one death).
        lv.actor(f"{name} wind {i + 1}", "WindZone", x + 1.5, GROUND + 2, [P("BoxCollider2D.size", "[3, 10]")])
    for x in range(x0, x1 + 1, 2):
        lv.decor_back[(x, 3)] = "decor_fence"


# ---------------------------------------------------------------- room 1: the first door
lv.actor("Crawler in the first room", "EnemyCrawler", 14.5, GROUND + 0.3)
lv.block(20, 24, 11, 12, kit.ROCK)            # a high shelf: the first scroll's door
door("Shelf door", 2.6, 22, GROUND, 12)       # behind the start: for whoever looks back
rift_wall(30, "First wall")
door("First door", 29.3, 35)             # against the wall: walking up to it is enough
lv.actor("Soldier behind the first wall", "Soldier", 42.5, GROUND + 0.7)
lv.actor("Bullets before the door", "BulletBox", 25, GROUND + 0.5)
CP1 = (46, GROUND)
# ---------------------------------------------------------------- the first wind pit
wind_pit(50, 58, "First shaft")
lv.actor("Bat over the shaft", "Bat", 62, GROUND + 4)
# ---------------------------------------------------------------- room 2: the bush and the skeletons
lv.actor("Bush", "HidingBush", 70, GROUND)
lv.actor("Skeletons in hiding", "SkeletonAmbush", 76, GROUND)
lv.actor("Heart after the skeletons", "HealthHeart", 82, GROUND + 1.7)
rift_wall(88, "Second wall")
door("Second door", 87.3, 93)
lv.actor("Block over the landing", "SpikedFallingBlock", 96, 10.5)
lv.actor("Soldier behind the second wall", "Soldier", 101.5, GROUND + 0.7)
CP2 = (104, GROUND)
# ---------------------------------------------------------------- the second wind pit
wind_pit(108, 116, "Second shaft")
# ---------------------------------------------------------------- room 3: the key and its gate
kit.fire_pit(lv, 122, 124, "Pit before the key")
kit.fire_pit(lv, 134, 136, "Pit before the gate")
lv.actor("Crawler by the key", "EnemyCrawler", 127.5, GROUND + 0.3)
lv.actor("Key", "Key", 129.5, GROUND + 0.8)
CP3 = (132, GROUND)
lv.actor("Locked gate", "LockedGate", 138.5, GROUND)
lv.rock(138, 139, 9, H)                       # the wall the gate stands in
lv.rock(156, 159, GROUND, 20)                 # the end wall
FINISH_X = 147

POINTS_2_STARS, POINTS_3_STARS = 800, 1400
kit.standard_actors(lv, 4, GROUND, {"LevelManager": [P("LevelManager.point2Stars", POINTS_2_STARS, "int"),
                                                     P("LevelManager.point3Stars", POINTS_3_STARS, "int")]})
lv.actor("CheckPoint 1", "CheckPoint", CP1[0], CP1[1])
lv.actor("CheckPoint 2", "CheckPoint", CP2[0], CP2[1])
lv.actor("CheckPoint 3", "CheckPoint", CP3[0], CP3[1])
lv.actor("Finish", "GameFinishFlag", FINISH_X, GROUND)

# ---------------------------------------------------------------- collectables; scrolls off the way
lv.coins("Coins start", [(5 + 1.5 * i, GROUND + 1) for i in range(3)])
lv.coins("Coins first room", [(16 + 1.5 * i, GROUND + 1) for i in range(4)])
lv.actor("Scroll 1 on the shelf", "Scroll1", 20.8, 12.8)
lv.coins("Coins behind the first wall", [(36 + 1.5 * i, GROUND + 1) for i in range(4)])
lv.coins("Coins over the first shaft", [(51 + 2 * i, GROUND + 3) for i in range(4)])
lv.coins("Coins second room", [(66 + 1.5 * i, GROUND + 1) for i in range(4)])
lv.block(72, 75, 11, 12, kit.ROCK)            # a shelf over the skeletons, a double jump up
lv.actor("Scroll 2 over the skeletons", "Scroll2", 73.5, 12.8)
lv.coins("Coins behind the second wall", [(94 + 1.5 * i, GROUND + 1) for i in range(3)])
lv.coins("Coins over the second shaft", [(109 + 2 * i, GROUND + 3) for i in range(4)])
lv.actor("Scroll 3 high in the second shaft", "Scroll3", 112.5, GROUND + 11)
lv.coins("Coins by the key", [(118 + 1.5 * i, GROUND + 1) for i in range(3)])
lv.coins("Coins home", [(141 + 1.5 * i, GROUND + 1) for i in range(4)])
lv.actor("Gem in the first room", "PointGem", 12, GROUND + 3)
lv.actor("Gem by the gate", "PointGem", 135, GROUND + 2)
lv.actor("Chest by the finish", "TreasureChest", 152.5, GROUND)

for x, d in ((7, "decor_stone"), (40, "decor_mushroom"), (64, "decor_stone"), (98, "decor_mushroom"),
             (126, "decor_stone"), (150, "decor_mushroom")):
    lv.decor_front[(x, GROUND)] = d


def write_tune():
    """Level 1's song a tritone away and slow, the melody up an octave in its middle parts, on a
    soft triangle lead with the hats filled: a tune that never quite comes home."""
    tunes.write_variant("level_13.music.json", 100, 6,
                        lambda p, line: tunes.transpose(line, 12) if p.startswith("b") else line,
                        {"wave": "triangle", "volume": 0.28, "lowpass": 3600}, hat_fill=True)


lv.build = __import__("dialogue_places").wrapped(lv.build, 13, lv.solid)  # the signs here

if __name__ == "__main__":
    write_tune()
    m = kit.link_objects(lv.build("music/level_13.music.json", GROUND, BOUNDS_BOTTOM))
    lv.write(kit.second_dimension(m), "level_13.tmj")
