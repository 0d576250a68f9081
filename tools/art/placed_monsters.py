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
