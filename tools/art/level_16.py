#!/usr/bin/env python3
"""Level 16, "the drowned furnace": half the furnace is flooded and half still burns, so the hero swims its cisterns among fish, swings on chains over its fires and rides its lifts between the two.

The rift has let the sea into a furnace that never went out. The first cistern has four stones to hop
across with piranhas leaping between them and a shark for whoever falls in; a chain of rope points crosses the first
fire trench; a lift climbs to the gallery where soldiers keep the furnace mouths, and a longer chain
swings over the furnace pit from the gallery's edge, with a pillar to rest on halfway. Past it the
gallery drops into the second cistern, deeper, where a fish leaps at the far bank, and the last lift
climbs to the finish ledge. The first scroll lies on the first cistern's floor, the second in the
boiler nook behind the first lift, the third beside a low rope point that dips towards the fire.
Writes content/levels/level_16.tmj and its tune.
"""
import level_kit as kit
import level_tunes as tunes

W, H = 250, 30
BOUNDS_BOTTOM = 1
GROUND = 6
GALLERY = 12                                  # the gallery's floor: a lift's ride over the ground
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, GROUND)
lv.rock(0, 1, GROUND, 22)                     # the wall behind the start


def cistern(x0, x1, floor, name):
    """A flooded pit of columns x0..x1 whose water reaches just under the banks."""
    lv.clear(x0, x1)
    lv.column(x0, x1, floor)
    lv.actor(name, "WaterZone", x0, floor, point=False, width=x1 - x0 + 1, height=GROUND - 0.4 - floor)


def furnace_pit(x0, x1, name, floor):
    """A pit of columns x0..x1 with grates burning on its floor and a kill line just over it. The
    floor sits close enough under the ropes that the fire is in view of a hero hanging over it."""
    lv.clear(x0, x1)
    lv.column(x0, x1, floor)
    # Low and thin: a hero standing on the bank beside a shallow pit must not touch it.
    lv.actor(f"{name} embers", "KillZone", (x0 + x1 + 1) / 2, floor + 0.3, [P("BoxCollider2D.size", f"[{x1 - x0 + 1}, 0.6]")])
    for i, x in enumerate(range(x0, x1 + 1, 2)):
        lv.actor(f"{name} fire {i + 1}", "FireZone", x + 0.5, floor)


def chain(xs, y, name):
    """Rope points at height y: the hero catches one by touching it and jumps to the next. A jump off
    a rope starts from a standstill, so three tiles apart is a jump's reach."""
    for i, x in enumerate(xs):
        lv.actor(f"{name} {i + 1}", "RopePoint", x, y)


def lift(x, base, name):
    """A lift whose car rests flush with the floor at `base` and climbs six tiles."""
    lv.clear(x - 1, x)
    lv.column(x - 1, x, base - 1)
    lv.actor(name, "Elevator", x, base - 0.5)


# ---------------------------------------------------------------- the furnace door
lv.actor("Soldier at the door", "Soldier", 16.5, GROUND + 0.7)
lv.actor("Bullets at the door", "BulletBox", 9, GROUND + 0.5)
lv.decor_front[(6, GROUND)] = "decor_stone"
# ---------------------------------------------------------------- the first cistern: two stones and the fish
cistern(22, 44, 1, "First cistern")
for x in (25, 30, 35, 40):                    # the stepping stones, a jump apart
    lv.rock(x, x + 1, 1, GROUND)
lv.actor("Piranha before the second stone", "Piranha", 28.5, 3)
lv.actor("Piranha before the fourth stone", "Piranha", 38.5, 3)
lv.actor("Shark in the cistern", "SharkLurk", 28, 1)   # it lunges from the deep end at a swimmer
CP1 = (50, GROUND)
# ---------------------------------------------------------------- the first fire trench and its chain
furnace_pit(56, 71, "First trench", GROUND - 1)
chain((57.5, 60.5, 63.5, 66.5, 69.5), GROUND + 4, "First chain")
lv.actor("Heart after the trench", "HealthHeart", 75, GROUND + 1.7)
# ---------------------------------------------------------------- the first lift, the boiler nook behind it
LIFT1 = 82
lift(LIFT1, GROUND, "First lift")
lv.rock(LIFT1 + 1, 134, GALLERY - 2, GALLERY)   # the gallery's floor, a beam two rows thick
lv.rock(92, 134, GROUND, GALLERY - 2)         # under the gallery: solid past the nook
lv.actor("Nook fire", "FireZone", 88.5, GROUND)
# ---------------------------------------------------------------- the gallery and its furnace mouths
lv.actor("Soldier on the gallery", "Soldier", 100.5, GALLERY + 0.7)
lv.actor("Bat over the gallery", "Bat", 111, GALLERY + 3.5)
for i, x in enumerate((106, 116)):
    lv.actor(f"Furnace mouth {i + 1}", "FireZone", x + 0.5, GALLERY)
    lv.decor_back[(x, GALLERY)] = "decor_fence"
lv.actor("Soldier at the gallery's edge", "Soldier", 126.5, GALLERY + 0.7)
lv.actor("Bullets on the gallery", "BulletBox", 111, GALLERY + 0.5)
CP2 = (121, GALLERY)
# ---------------------------------------------------------------- the furnace pit: the long chain and its pillar
furnace_pit(135, 149, "Furnace pit", GALLERY - 1)
furnace_pit(153, 168, "Furnace pit past the pillar", GALLERY - 1)
chain((136.5, 139.5, 142.5, 145.5, 148.5), GALLERY + 3, "Chain over the furnace")
lv.rock(150, 152, GROUND, GALLERY)            # the pillar halfway
chain((155.5, 158.5, 161.5, 164.5, 167.5), GALLERY + 3, "Chain past the pillar")
lv.actor("Low rope over the furnace", "RopePoint", 160, GALLERY + 1.5)
lv.rock(169, 180, GROUND, GALLERY)            # the far side of the furnace, at the gallery's height
lv.actor("Heart past the furnace", "HealthHeart", 174, GALLERY + 1.7)
CP3 = (177, GALLERY)
# ---------------------------------------------------------------- the second cistern: deep, with a fish at the bank
cistern(181, 204, 1, "Second cistern")
lv.actor("Shark in the second cistern", "SharkLurk", 184, 1)
lv.actor("Fish at the far bank", "FishJumper", 202, 3)
lv.actor("Piranha in the second cistern", "Piranha", 192, 3)
# ---------------------------------------------------------------- the last lift, up to the finish ledge
LIFT2 = 214
lv.actor("Soldier before the last lift", "Soldier", 209.5, GROUND + 0.7)
lift(LIFT2, GROUND, "Last lift")
lv.rock(LIFT2 + 1, W - 1, GROUND, GALLERY)    # the finish ledge
lv.rock(W - 4, W - 1, GALLERY, 24)            # the end wall
FINISH_X = 232

POINTS_2_STARS, POINTS_3_STARS = 1100, 1800
kit.level_frame(lv, 4, GROUND, (POINTS_2_STARS, POINTS_3_STARS), [CP1, CP2, CP3], (FINISH_X, GALLERY))
# The lifts ride on the arrow keys as well as on their own arrows.
next(a for a in lv.actors if a["type"] == "ControllerInput")["properties"] += [
    P("DefaultValueKeyboard.ElevatorUp", "Up"), P("DefaultValueKeyboard.ElevatorDown", "Down")]

# ---------------------------------------------------------------- collectables; scrolls off the way
lv.coins("Coins door", [(5 + 1.5 * i, GROUND + 1) for i in range(5)])
lv.coins("Coins stones", [(x + 1, GROUND + 1) for x in (25, 30, 35, 40)])
lv.actor("Scroll 1 on the cistern floor", "Scroll1", 43.5, 1.8)
lv.coins("Coins first chain", [(59, GROUND + 5), (62, GROUND + 5), (65, GROUND + 5), (68, GROUND + 5)])
lv.coins("Coins to the lift", [(76 + 1.5 * i, GROUND + 1) for i in range(3)])
lv.actor("Scroll 2 in the boiler nook", "Scroll2", 90.5, GROUND + 0.9)
lv.coins("Coins nook", [(86, GROUND + 1), (87, GROUND + 1)])
lv.coins("Coins gallery", [(95 + 2 * i, GALLERY + 1) for i in range(4)] + [(112 + 2 * i, GALLERY + 1) for i in range(3)])
lv.actor("Gem on the gallery", "PointGem", 106.5, GALLERY + 2.5)
lv.coins("Coins over the furnace", [(x + 1.5, GALLERY + 4) for x in (136.5, 139.5, 142.5, 155.5, 161.5, 164.5)])
lv.coins("Coins pillar", [(151.5, GALLERY + 1)])
lv.actor("Scroll 3 under the low rope", "Scroll3", 160, GALLERY + 0.4)
lv.coins("Coins second cistern", [(184 + 2 * i, GROUND + 0.5) for i in range(10)])
lv.actor("Gem in the second cistern", "PointGem", 196, 2.5)
lv.coins("Coins last lift", [(LIFT2 - 0.5, GROUND + 2 + 1.5 * i) for i in range(3)])
lv.coins("Coins ledge", [(219 + 1.5 * i, GALLERY + 1) for i in range(5)])
lv.actor("Chest by the finish", "TreasureChest", 240.5, GALLERY)

for x, d in ((19, "decor_arrow"), (53, "decor_stone"), (78, "decor_arrow"), (207, "decor_stone")):
    lv.decor_front[(x, GROUND)] = d
for x, d in ((97, "decor_mushroom"), (124, "decor_arrow"), (172, "decor_stone"), (225, "decor_mushroom")):
    lv.decor_front[(x, GALLERY)] = d
for i, x in enumerate((96, 110, 122, 175, 228)):
    lv.actor(f"Furnace lamp {i + 1}", "GasLamp", x, GALLERY + 5)
for i, x in enumerate((60, 145, 163)):
    lv.actor(f"Furnace cog {i + 1}", "CogTicking", x, GALLERY + 8)


def write_tune():
    """Level 1's song a minor third down, slow, the melody in the minor and thinned to every other
    note in its middle parts, on a low square lead: a tune half under water."""
    tunes.write_variant("level_16.music.json", 92, -3,
                        lambda p, line: tunes.to_minor(tunes.every_other_note(line) if p.startswith("b") else line),
                        {"wave": "square", "duty": 0.25, "volume": 0.18, "lowpass": 2400}, hat_fill=True)


if __name__ == "__main__":
    write_tune()
    m = kit.link_objects(lv.build("music/level_16.music.json", GROUND, BOUNDS_BOTTOM))
    lv.write(kit.second_dimension(m), "level_16.tmj")
