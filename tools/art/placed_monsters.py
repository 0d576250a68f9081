"""Monsters placed in levels whose generators belong to the level kit (Levels 7-9). Each level
script calls its function here once, so the monsters stay one block apart from the level's own
layout and can be moved without touching it. Library module: it writes nothing by itself.
"""
import level_kit as kit

P = kit.prop


def level_09(lv, ground):
    """Two flame nozzles on the home stretch, flaring on beats of their own: walk through between
    flares or jump them. Both are in view from the second checkpoint and well clear of it."""
    lv.actor("Flame on the home stretch", "FlameNozzle", 85, ground)
    lv.actor("Quick flame by the finish", "FlameNozzle", 90.5, ground, [P("FlameFire.fireRate", 1.7, "float")])


def level_07(lv, ground):
    """The works' own guards: a steam flame on the floor before the lever, flaring on a slow beat
    (wait for it, or run through between flares), and a bat over the last belt that the hero
    rides into (shoot it, stomp it, or duck under its swing)."""
    lv.actor("Steam flame before the lever", "FlameNozzle", 86.5, ground)
    lv.actor("Bat over the last belt", "Bat", 114.5, ground + 2.6)


def level_08(lv, ground):
    """They are prepared: a tripwire past the dark cave wakes a hatch beyond the bush, so the
    bush becomes the place to wait for its crawlers to pass (or to meet them head on), and a bat
    guards the finish straight, where the path looks like the first levels' again."""
    lv.actor("Tripwire past the cave", "TripwireHatch", 62, ground)
    lv.actor("Bat on the finish straight", "Bat", 112, ground + 2.4)
