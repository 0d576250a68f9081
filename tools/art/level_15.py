#!/usr/bin/env python3
"""Level 15, "the upside-down mill": where the floor gives out the hero falls up and walks the mill's roof, gravity turned over above every pit no jump clears.

The mill's roofs span pits too wide for any jump; under each roof the rift turns gravity over, so the
hero falls upward onto the beams and crosses upside down, jumping "down" over holes where the roof has
rotted through to the sky. Between the flips come a shaft of wind over a wide pit, a hall swept by a
search-light eye with a tarp to hide under, a run of three flips with narrow stools to drop onto
between them, a flip that lifts the hero up to the mill's top floor, and a last roof with two
holes in it over the top floor's pit. A double jump
"down" from the first roof reaches the first scroll, the second rides high in the wind, the third
hangs under a shelf only a jump into a small flip reaches. Writes content/levels/level_15.tmj and its
tune.
"""
import level_kit as kit
import level_tunes as tunes

W, H = 272, 30
BOUNDS_BOTTOM = 3
GROUND = 6
lv = kit.Level(W, H)
P = kit.prop

lv.column(0, W - 1, GROUND)
lv.rock(0, 1, GROUND, 20)                     # the wall behind the start


def rift_pit(x0, x1, name, fires=True):
    """A pit of columns x0..x1 with a kill line over its floor (and grates burning on it). It
    clears its columns to the sky, so the roofs over it are laid after it."""
    lv.clear(x0, x1)
    lv.column(x0, x1, 3)
    lv.actor(f"{name} bottom", "KillZone", (x0 + x1 + 1) / 2, 3.5, [P("BoxCollider2D.size", f"[{x1 - x0 + 1}, 1]")])
    if fires:
        for i, x in enumerate(range(x0, x1 + 1, 3)):
            lv.actor(f"{name} fire {i + 1}", "FireZone", x + 0.5, 3)


def roof(x0, x1, under, name, cogs=()):
    """A mill roof two rows thick whose underside is at `under`; cogs turn on its beams."""
    lv.rock(x0, x1, under, under + 2)
    for i, x in enumerate(cogs):
        lv.actor(f"{name} cog {i + 1}", "Cog", x, under + 2.6)


def flip(x0, x1, y0, y1, name):
    """Gravity turned over in the box x0..x1, y0..y1: the hero falls up to whatever is above."""
    lv.actor(name, "GravityZone", x0, y0, point=False, width=x1 - x0, height=y1 - y0)


def rotten_hole(x0, x1, under, name):
    """A hole through a roof: a hero who falls up into it falls into the sky, and the rift takes it."""
    lv.block(x0, x1, under, under + 2, kit.EMPTY)
    lv.actor(f"{name}", "KillZone", (x0 + x1 + 1) / 2, under + 0.6, [P("BoxCollider2D.size", f"[{x1 - x0 + 1}, 1]")])


ROOF = 13                                     # the underside of the low roofs: 7 tiles over the floor
# ---------------------------------------------------------------- the yard before the mill
lv.actor("Crawler in the yard", "EnemyCrawler", 14.5, GROUND + 0.3)
lv.decor_front[(6, GROUND)] = "decor_stone"
lv.decor_back[(10, GROUND)] = "decor_fence"
# ---------------------------------------------------------------- the first flip: one roof over one pit
rift_pit(29, 50, "First pit")
roof(22, 56, ROOF, "First roof", cogs=(30, 44))
flip(25, 52, GROUND, ROOF, "First flip")
rotten_hole(38, 39, ROOF, "Hole in the first roof")
lv.actor("Bat under the first roof", "Bat", 46, ROOF - 1.5)
CP1 = (58, GROUND)
lv.actor("Bullets after the first roof", "BulletBox", 60, GROUND + 0.5)
# ---------------------------------------------------------------- the wind shaft over the wide pit
WIND0, WIND1 = 66, 77
rift_pit(WIND0, WIND1, "Wind pit", fires=False)
for i, x in enumerate(range(WIND0, WIND1 + 1, 3)):
    lv.actor(f"Wind {i + 1}", "WindZone", x + 1.5, GROUND + 2, [P("BoxCollider2D.size", "[3, 10]")])
lv.actor("Bat over the wind", "Bat", 80, GROUND + 4)
# ---------------------------------------------------------------- the watched hall and its tarp
lv.rock(96, 96, 16, 18)
lv.actor("Eye over the hall", "SearchLightEye", 96.5, 15.4)
lv.block(85, 106, 18, 19, kit.ROCK)           # the hall's beam, where the eye hangs
lv.actor("Tarp in the hall", "HidingTarp", 93, GROUND)
lv.actor("Soldier at the hall's end", "Soldier", 104.5, GROUND + 0.7)
lv.actor("Heart in the hall", "HealthHeart", 99, GROUND + 1.7)
CP2 = (110, GROUND)
# ---------------------------------------------------------------- the three flips and their stools
rift_pit(118, 166, "Long pit")
roof(113, 172, ROOF, "Long roof", cogs=(118, 142, 166))
flip(115, 128, GROUND, ROOF, "Flip one")
# A hero dropping out of a flip lands on the stool beyond it; walking on off the stool's far edge is
# stepping into the next flip, so the chain flows for whoever keeps running and stops for no one.
lv.rock(130, 132, 3, GROUND)                  # the first stool
flip(132.5, 148, GROUND, ROOF, "Flip two")
lv.rock(150, 152, 3, GROUND)                  # the second stool
flip(152.5, 169, GROUND, ROOF, "Flip three")
rotten_hole(121, 123, ROOF, "Hole over flip one")
rotten_hole(161, 163, ROOF, "Hole over flip three")
lv.actor("Bat in flip two", "Bat", 142, ROOF - 1.5)
CP3 = (175, GROUND)
# ---------------------------------------------------------------- the mill yard's bush and skeletons
lv.actor("Bush in the yard", "HidingBush", 180, GROUND)
lv.actor("Skeletons in the yard", "SkeletonAmbush", 183, GROUND)
lv.actor("Soldier by the last flip", "Soldier", 197.5, GROUND + 0.7)
lv.actor("Heart before the lift", "HealthHeart", 194, GROUND + 1.7)
# ---------------------------------------------------------------- the last flip lifts the hero onto the ledge
LEDGE = 12
roof(202, 209, 17, "Lift roof")
flip(202, 209, GROUND, 17, "Lift flip")
lv.rock(210, W - 1, GROUND, LEDGE)            # the mill's top floor, out of any jump's reach
# ---------------------------------------------------------------- the top floor: the last roof, two holes in it
TOP_ROOF = LEDGE + 7
rift_pit(222, 238, "Top floor pit")
roof(217, 243, TOP_ROOF, "Top roof", cogs=(224, 236))
flip(219, 240, LEDGE, TOP_ROOF, "Top flip")
rotten_hole(226, 227, TOP_ROOF, "First hole in the top roof")
rotten_hole(233, 235, TOP_ROOF, "Second hole in the top roof")
lv.actor("Bat under the top roof", "Bat", 240, TOP_ROOF - 1.5)
lv.actor("Soldier on the top floor", "Soldier", 252.5, LEDGE + 0.7)
lv.rock(268, 271, LEDGE, 24)                  # the end wall
CP4 = (214, LEDGE)                            # the top floor is long: no walk back from the yard
FINISH_X = 258

POINTS_2_STARS, POINTS_3_STARS = 1000, 1600
kit.level_frame(lv, 4, GROUND, (POINTS_2_STARS, POINTS_3_STARS), [CP1, CP2, CP3, CP4], (FINISH_X, LEDGE))

# ---------------------------------------------------------------- collectables; scrolls off the way
lv.coins("Coins yard", [(6 + 1.5 * i, GROUND + 1) for i in range(5)])
lv.coins("Coins under the first roof", [(30 + 2 * i, ROOF - 1) for i in range(4)] +
         [(42 + 2 * i, ROOF - 1) for i in range(4)])
lv.actor("Scroll 1 deep under the first roof", "Scroll1", 45.5, GROUND + 2.2)
lv.coins("Coins over the wind", [(67 + 2 * i, GROUND + 3) for i in range(5)])
lv.actor("Scroll 2 high in the wind", "Scroll2", 71.5, GROUND + 11)
lv.coins("Coins hall", [(86 + 1.5 * i, GROUND + 1) for i in range(6)])
lv.actor("Gem in the hall", "PointGem", 100, GROUND + 2.5)
lv.coins("Coins flip one", [(118 + 2 * i, ROOF - 1) for i in range(5)])
lv.coins("Coins stools", [(131, GROUND + 1), (151, GROUND + 1)])
lv.coins("Coins flip two", [(139 + 2 * i, ROOF - 1) for i in range(4)])
lv.coins("Coins flip three", [(157 + 1.5 * i, ROOF - 1) for i in range(3)] + [(165, ROOF - 1), (167, ROOF - 1)])
lv.block(186, 191, 12, 13, kit.ROCK)          # a shelf over the yard with a small flip under it
flip(187, 190, 9, 12, "Shelf flip")
lv.actor("Scroll 3 under the shelf", "Scroll3", 189.5, 11.2)
lv.coins("Coins lift", [(205.5, GROUND + 3 + 2 * i) for i in range(4)])
lv.coins("Coins ledge", [(211 + 1.5 * i, LEDGE + 1) for i in range(4)])
lv.coins("Coins under the top roof", [(222 + 2 * i, TOP_ROOF - 1) for i in range(2)] +
         [(229 + 1.5 * i, TOP_ROOF - 1) for i in range(3)] + [(237 + 1.5 * i, TOP_ROOF - 1) for i in range(2)])
lv.coins("Coins home", [(246 + 1.5 * i, LEDGE + 1) for i in range(4)])
lv.actor("Gem on the top floor", "PointGem", 262, LEDGE + 1.5)
lv.actor("Chest by the finish", "TreasureChest", 264.5, LEDGE)

for x, d in ((20, "decor_arrow"), (62, "decor_stone"), (84, "decor_mushroom"), (112, "decor_arrow"),
             (178, "decor_stone"), (200, "decor_arrow")):
    lv.decor_front[(x, GROUND)] = d
for x in (16, 57, 88, 108, 174, 196):
    lv.decor_back[(x, GROUND)] = "decor_fence"
for x in (215, 247, 261):
    lv.decor_front[(x, LEDGE)] = "decor_mushroom"
for i, x in enumerate((88, 104)):
    lv.actor(f"Hall lamp {i + 1}", "GasLamp", x, 18)


def write_tune():
    """Level 1's song a whole tone down and unhurried, its melody in the minor and turned round in
    the opening parts, on a soft triangle lead: the town's tune heard upside down."""
    tunes.write_variant("level_15.music.json", 108, -2,
                        lambda p, line: tunes.to_minor(tunes.reverse_bars(line) if p.startswith("a") else line),
                        {"wave": "triangle", "volume": 0.26, "lowpass": 3400})


if __name__ == "__main__":
    write_tune()
    m = kit.link_objects(lv.build("music/level_15.music.json", GROUND, BOUNDS_BOTTOM))
    lv.write(kit.second_dimension(m), "level_15.tmj")
