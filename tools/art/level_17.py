#!/usr/bin/env python3
"""Level 17, "the rift": the way through the rift is locked twice, and every key lies past something the hero has already learned to fear.

The last stretch before the finale asks for everything at once. A walkway of planks drops into a
burning pit under the hero's feet, and the first key lies past it, before the first gate; a teleport
door through a rift wall lands the hero where a hatch lets monsters out; a laser eye fires into a
slow-motion grove; a roof turned over crosses a pit no jump clears; islands of planks that drop lead
over the next pit; a shaft of wind crosses a wide one; skeletons and a second hatch guard the second
key in a walled yard; a second door and a second dropping walkway lead to the last gate. The scrolls
lie on a shelf over the grove, deep under the turned-over roof and high in the wind. Writes
content/levels/level_17.tmj and its tune.
"""
import level_kit as kit
import level_tunes as tunes

W, H = 270, 30
BOUNDS_BOTTOM = 3
GROUND = 6
ROOF = 13
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, GROUND)
lv.rock(0, 1, GROUND, 20)                     # the wall behind the start


def burning_pit(x0, x1, name, floor=4):
    """A pit of columns x0..x1 with grates burning on its floor and a thin kill line just over it:
    shallow, so the fire shows under the planks and stools above it."""
    lv.clear(x0, x1)
    lv.column(x0, x1, floor)
    lv.actor(f"{name} embers", "KillZone", (x0 + x1 + 1) / 2, floor + 0.3, [P("BoxCollider2D.size", f"[{x1 - x0 + 1}, 0.6]")])
    for i, x in enumerate(range(x0, x1 + 1, 2)):
        lv.actor(f"{name} fire {i + 1}", "FireZone", x + 0.5, floor)


def dropping_planks(xs, name):
    """Planks flush with the ground over a pit, each falling a moment after it is stepped on."""
    for i, x in enumerate(xs):
        lv.actor(f"{name} {i + 1}", "BridgePlank", x + 0.5, GROUND - 0.13)


def gate(x, name):
    """A locked gate in a rock wall that reaches to the top of the map: only a key opens it."""
    lv.actor(name, "LockedGate", x + 0.5, GROUND)
    lv.rock(x, x + 1, GROUND + 3, H)


def rift_wall(x):
    """A rock wall from the ground to the top of the map: only a door goes through."""
    lv.rock(x, x + 1, GROUND, H)
    lv.decor_front[(x - 2, GROUND)] = "decor_arrow"


def door(name, x_in, x_out):
    lv.actor(f"{name} in", "TeleportPad", x_in, GROUND, [P("TeleportPoint.Teleport", f"@{name}", "object")])
    lv.actor(f"{name} out", "TeleportPad", x_out, GROUND, [P("TeleportPoint.Teleport", f"@{name}", "object")])
    lv.actor(name, "Teleport", x_in, GROUND + 2, [P("Teleport.position1", f"@{name} in", "object"),
                                                  P("Teleport.position2", f"@{name} out", "object")])


# ---------------------------------------------------------------- the first dropping walkway and the first key
lv.actor("Crawler at the start", "EnemyCrawler", 14.5, GROUND + 0.3)
burning_pit(22, 33, "First pit")
dropping_planks(range(22, 34), "First walkway plank")
lv.actor("Bat over the walkway", "Bat", 29, GROUND + 4)
lv.actor("First key", "Key", 38.5, GROUND + 1.2)   # in reach of a walk and of a low jump
gate(44, "First gate")
CP1 = (48, GROUND)
# ---------------------------------------------------------------- the first door, and the hatch behind it
rift_wall(56)
door("First door", 55.3, 61)
lv.actor("Hatch behind the first door", "HatchAmbush", 64, GROUND)
lv.actor("Soldier behind the first door", "Soldier", 80.5, GROUND + 0.7)
lv.actor("Bullets behind the first door", "BulletBox", 62.5, GROUND + 0.5)
# ---------------------------------------------------------------- the slow-motion grove and its eye
lv.actor("Slow grove", "SlowMotionZone", 90, GROUND, point=False, width=8, height=5)
lv.actor("Laser eye", "LaserSpawner", 94, GROUND + 4.4)
lv.actor("The eye wakes", "ObstacleTrigger", 86, GROUND, [P("TriggerObstacles.target", "@Laser eye", "object")])
lv.block(90, 98, GROUND + 5, GROUND + 6, kit.ROCK)  # the grove's canopy, where the eye hangs
lv.rock(87, 87, GROUND, GROUND + 2)           # a stool: a double jump from it lands on the canopy
CP2 = (102, GROUND)
# ---------------------------------------------------------------- the turned-over roof
burning_pit(112, 127, "Roof pit", floor=3)
lv.rock(106, 132, ROOF, ROOF + 2)             # laid after the pit, which clears its columns to the sky
lv.actor("Roof flip", "GravityZone", 108, GROUND, point=False, width=21, height=ROOF - GROUND)
lv.block(118, 120, ROOF, ROOF + 2, kit.EMPTY)  # a hole rotted through the roof, into the sky
lv.actor("Hole in the roof", "KillZone", 119.5, ROOF + 0.6, [P("BoxCollider2D.size", "[3, 1]")])
lv.actor("Bat under the roof", "Bat", 124, ROOF - 1.5)
# ---------------------------------------------------------------- islands of dropping planks
burning_pit(136, 156, "Island pit")
for k, x0 in enumerate((138, 143, 148, 153)):
    dropping_planks((x0, x0 + 1), f"Island {k + 1} plank")
CP3 = (161, GROUND)
# ---------------------------------------------------------------- the wind shaft
WIND0, WIND1 = 166, 177
lv.clear(WIND0, WIND1)
lv.column(WIND0, WIND1, 3)
lv.actor("Wind pit bottom", "KillZone", (WIND0 + WIND1 + 1) / 2, 3.5, [P("BoxCollider2D.size", f"[{WIND1 - WIND0 + 1}, 1]")])
for i, x in enumerate(range(WIND0, WIND1 + 1, 3)):
    # Tall: a hero who keeps jumping in the wind stays in it instead of rising out of its top
    # into full gravity over the pit (what a hasty first try kept doing).
    lv.actor(f"Wind {i + 1}", "WindZone", x + 1.5, GROUND + 7, [P("BoxCollider2D.size", "[3, 20]")])
# ---------------------------------------------------------------- the walled yard: the ambushes and the second key
lv.rock(182, 215, 22, 24)                     # the yard's roof, high: whoever the wind throws up hits it
lv.actor("Heart before the yard", "HealthHeart", 181, GROUND + 1.7)
lv.actor("Skeletons in the yard", "SkeletonAmbush", 184, GROUND)
lv.actor("Hatch in the yard", "HatchAmbush", 194, GROUND)
lv.actor("Second key", "Key", 208.5, GROUND + 1.2)
lv.actor("Bullets in the yard", "BulletBox", 186, GROUND + 0.5)
# ---------------------------------------------------------------- the second door, the last walkway and gate
rift_wall(216)
door("Second door", 215.3, 221)
burning_pit(226, 235, "Last pit")
dropping_planks(range(226, 236), "Last walkway plank")
lv.actor("Soldier before the last gate", "Soldier", 239.5, GROUND + 0.7)
gate(244, "Last gate")
lv.rock(266, 269, GROUND, 22)                 # the end wall
FINISH_X = 256

POINTS_2_STARS, POINTS_3_STARS = 1300, 2200
kit.level_frame(lv, 4, GROUND, (POINTS_2_STARS, POINTS_3_STARS), [CP1, CP2, CP3], (FINISH_X, GROUND))

# ---------------------------------------------------------------- collectables; scrolls off the way
lv.coins("Coins start", [(5 + 1.5 * i, GROUND + 1) for i in range(5)])
lv.coins("Coins walkway", [(23 + 2 * i, GROUND + 1.5) for i in range(6)])
lv.coins("Coins behind the first door", [(66 + 2 * i, GROUND + 1) for i in range(5)])
lv.coins("Coins grove", [(89 + 1.5 * i, GROUND + 1) for i in range(6)])
lv.actor("Scroll 1 on the canopy", "Scroll1", 96.5, GROUND + 6.8)
lv.coins("Coins under the roof", [(110 + 2 * i, ROOF - 1) for i in range(4)] + [(122 + 2 * i, ROOF - 1) for i in range(4)])
lv.actor("Scroll 2 deep under the roof", "Scroll2", 125.5, GROUND + 2.2)
lv.coins("Coins islands", [(x + 1, GROUND + 1.5) for x in (138, 143, 148, 153)])
lv.coins("Coins over the wind", [(167 + 2 * i, GROUND + 3) for i in range(5)])
lv.actor("Scroll 3 high in the wind", "Scroll3", 171.5, GROUND + 11)
lv.coins("Coins yard", [(188 + 2 * i, GROUND + 1) for i in range(5)])
lv.actor("Gem in the yard", "PointGem", 204, GROUND + 2.5)
lv.coins("Coins last walkway", [(227 + 2 * i, GROUND + 1.5) for i in range(5)])
lv.coins("Coins home", [(248 + 1.5 * i, GROUND + 1) for i in range(5)])
lv.actor("Gem by the finish", "PointGem", 260, GROUND + 1.5)
lv.actor("Chest by the finish", "TreasureChest", 262.5, GROUND)

for x, d in ((8, "decor_stone"), (40, "decor_mushroom"), (84, "decor_stone"), (104, "decor_arrow"),
             (134, "decor_arrow"), (159, "decor_stone"), (180, "decor_arrow"), (241, "decor_mushroom")):
    lv.decor_front[(x, GROUND)] = d
for x in (18, 50, 100, 163, 250):
    lv.decor_back[(x, GROUND)] = "decor_fence"
for i, x in enumerate((185, 198, 212)):
    lv.actor(f"Yard lamp {i + 1}", "GasLamp", x, 22)


def write_tune():
    """Level 1's song a semitone up and quick, in the minor, its melody turned round in the middle
    parts and an octave up in the last, on a thin pulse lead with the hats filled: the rift's tune,
    the town's heard through everything since."""
    tunes.write_variant("level_17.music.json", 132, 1,
                        lambda p, line: tunes.to_minor(tunes.transpose(tunes.reverse_bars(line), 12) if p.startswith("c")
                                                       else tunes.reverse_bars(line) if p.startswith("b") else line),
                        {"duty": 0.125, "volume": 0.19, "lowpass": 3800}, hat_fill=True)


if __name__ == "__main__":
    write_tune()
    m = kit.link_objects(lv.build("music/level_17.music.json", GROUND, BOUNDS_BOTTOM))
    lv.write(kit.second_dimension(m), "level_17.tmj")
