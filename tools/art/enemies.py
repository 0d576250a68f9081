#!/usr/bin/env python3
"""Writes the enemies' art and templates: the soldier cut-out rig (three kinds: rifle, machete,
grenades), the crawler walker, their hit spark and death puff.

Enemies face LEFT at a positive x scale, so the soldier's parts are drawn facing left and its rig
is the hero's mirrored. Part names follow the hero's rig where the parts match, so the clips read
the same way.
"""
import os

import art_files as files

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPRITES = os.path.join(ROOT, "content", "sprites", "enemies")
TEMPLATES = os.path.join(ROOT, "content", "templates")

INK = "#2b2a1f"
OLIVE, OLIVE_DARK, OLIVE_LIGHT = "#6f7d3c", "#4f5a2a", "#93a35a"
SKIN, SKIN_DARK = "#e9b98f", "#c98f68"
BOOT = "#3b3226"

SVG = {
    "soldier/head.svg": f"""<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">
  <!-- The soldier's head, facing left: helmet with a rim, one eye, chin strap. Joint: neck at (32, 54). -->
  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <circle cx="29" cy="33" r="20" fill="{SKIN}"/>
    <path d="M6 28 C6 12 18 5 31 5 C44 5 54 13 54 28 Z" fill="{OLIVE}"/>
    <path d="M3 28 L57 28" fill="none"/>
  </g>
  <ellipse cx="18" cy="35" rx="3.2" ry="3.6" fill="{INK}"/>
  <ellipse cx="17" cy="34" rx="1.1" ry="1.2" fill="#fff6e6"/>
  <path d="M12 29 L23 31" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>
  <path d="M14 45 C18 47 22 47 25 45" stroke="{INK}" stroke-width="2.5" fill="none" stroke-linecap="round"/>
  <path d="M40 30 C42 40 38 48 30 52" stroke="{OLIVE_DARK}" stroke-width="3" fill="none" stroke-linecap="round"/>
  <path d="M16 14 C24 9 34 9 42 13" stroke="{OLIVE_LIGHT}" stroke-width="3" fill="none" stroke-linecap="round"/>
</svg>
""",
    "soldier/torso.svg": f"""<svg xmlns="http://www.w3.org/2000/svg" width="56" height="54" viewBox="0 0 56 54">
  <!-- Olive jacket, belt and a cartridge strap. Joint: hips at (28, 48). -->
  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M12 8 C20 4 36 4 44 8 L48 44 C40 50 16 50 8 44 Z" fill="{OLIVE}"/>
    <rect x="8" y="34" width="40" height="9" rx="3" fill="{BOOT}"/>
  </g>
  <path d="M40 10 L16 34" stroke="{OLIVE_DARK}" stroke-width="6" stroke-linecap="round"/>
  <path d="M34 16 L32 18 M28 22 L26 24 M22 28 L20 30" stroke="#d9b04a" stroke-width="3" stroke-linecap="round"/>
  <rect x="24" y="35.5" width="8" height="6" rx="1.5" fill="#b9a35a"/>
  <path d="M42 18 L42 30" stroke="{OLIVE_LIGHT}" stroke-width="4" stroke-linecap="round"/>
</svg>
""",
    "soldier/arm.svg": f"""<svg xmlns="http://www.w3.org/2000/svg" width="20" height="40" viewBox="0 0 20 40">
  <!-- One arm hanging straight: sleeve and a dark glove. Joint: shoulder at (10, 6). -->
  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M4 6 C4 2 16 2 16 6 L15 24 L5 24 Z" fill="{OLIVE}"/>
    <circle cx="10" cy="31" r="5.5" fill="{BOOT}"/>
  </g>
</svg>
""",
    "soldier/leg.svg": f"""<svg xmlns="http://www.w3.org/2000/svg" width="26" height="48" viewBox="0 0 26 48">
  <!-- One leg: trousers and a boot with the toe to the left. Joint: hip at (15, 5). -->
  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M9 4 L21 4 L20 32 L10 32 Z" fill="{OLIVE_DARK}"/>
    <path d="M22 30 L9 30 C6 33 3 36 4 43 L22 43 Z" fill="{BOOT}"/>
  </g>
  <path d="M11 33 L19 33" stroke="#6b5a44" stroke-width="2.5" stroke-linecap="round"/>
</svg>
""",
    "soldier/rifle.svg": f"""<svg xmlns="http://www.w3.org/2000/svg" width="70" height="24" viewBox="0 0 70 24">
  <!-- A short rifle, muzzle to the left. Joint: the grip at (50, 14). -->
  <g stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">
    <path d="M4 8 L46 8 L46 14 L4 14 Z" fill="#4a4a4a"/>
    <path d="M40 6 L66 8 L64 18 L46 16 Z" fill="#8a5a32"/>
    <path d="M30 14 L34 22 L40 22 L38 14 Z" fill="#3a3a3a"/>
  </g>
  <path d="M10 10 L38 10" stroke="#7d7d7d" stroke-width="2" stroke-linecap="round"/>
</svg>
""",
    "soldier/machete.svg": f"""<svg xmlns="http://www.w3.org/2000/svg" width="60" height="20" viewBox="0 0 60 20">
  <!-- A machete, blade to the left. Joint: the handle at (50, 10). -->
  <g stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">
    <path d="M4 12 C10 4 30 4 42 7 L42 14 C30 15 14 16 4 12 Z" fill="#d6dde0"/>
    <rect x="42" y="6" width="14" height="9" rx="3" fill="#6a3f22"/>
  </g>
  <path d="M10 10 C18 7 30 7 38 9" stroke="#ffffff" stroke-width="2" fill="none" stroke-linecap="round"/>
</svg>
""",
    "soldier/grenade.svg": f"""<svg xmlns="http://www.w3.org/2000/svg" width="24" height="28" viewBox="0 0 24 28">
  <!-- A grenade in the hand. Joint: its middle (12, 16). -->
  <g stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">
    <ellipse cx="12" cy="17" rx="8" ry="9" fill="#5d6b2e"/>
    <rect x="8" y="3" width="8" height="6" rx="2" fill="#9a9a9a"/>
  </g>
  <path d="M6 17 L18 17 M12 9 L12 25" stroke="#3f4a1e" stroke-width="2"/>
</svg>
""",
    "soldier/bullet.svg": """<svg xmlns="http://www.w3.org/2000/svg" width="28" height="14" viewBox="0 0 28 14">
  <!-- The soldier's shot: a hot slug with a short trail, flying right (its right axis). -->
  <path d="M2 7 L14 4 L14 10 Z" fill="#ffd27a" opacity="0.7"/>
  <rect x="12" y="3" width="13" height="8" rx="4" fill="#ffb13b" stroke="#7a3b12" stroke-width="2.5"/>
</svg>
""",
    "crawler/body.svg": f"""<svg xmlns="http://www.w3.org/2000/svg" width="112" height="70" viewBox="0 0 112 70">
  <!-- The crawler, a bright shelled beetle facing left, knee-high to the hero. A pale rim under the
       ink outline keeps it readable against dark earth. Joint: the middle of its feet (56, 68). -->
  <g fill="none" stroke="#fff4d6" stroke-width="11" stroke-linejoin="round" stroke-linecap="round" opacity="0.85">
    <path d="M20 56 C16 28 38 8 62 8 C84 8 104 26 100 56 Z"/>
    <circle cx="20" cy="46" r="14"/>
  </g>
  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M30 58 L22 66 M48 58 L44 66 M66 58 L68 66 M84 58 L90 66" fill="none"/>
    <path d="M20 56 C16 28 38 8 62 8 C84 8 104 26 100 56 Z" fill="#e8553e"/>
    <path d="M24 56 L98 56" fill="none"/>
    <circle cx="20" cy="46" r="14" fill="#ffb23e"/>
  </g>
  <path d="M60 10 L60 54" stroke="#9c2f22" stroke-width="3.5"/>
  <path d="M36 22 C44 15 56 13 64 15" stroke="#ff9f7e" stroke-width="4" fill="none" stroke-linecap="round"/>
  <circle cx="44" cy="36" r="5" fill="#ffe27a" stroke="{INK}" stroke-width="2.5"/>
  <circle cx="78" cy="30" r="6" fill="#ffe27a" stroke="{INK}" stroke-width="2.5"/>
  <circle cx="84" cy="46" r="4" fill="#ffe27a" stroke="{INK}" stroke-width="2.5"/>
  <circle cx="15" cy="43" r="5" fill="#ffffff" stroke="{INK}" stroke-width="2"/>
  <circle cx="13.5" cy="43" r="2.4" fill="{INK}"/>
  <path d="M9 34 L3 22 M19 32 L19 19" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>
  <circle cx="3" cy="21" r="2.6" fill="{INK}"/>
  <circle cx="19" cy="18" r="2.6" fill="{INK}"/>
</svg>
""",
    "spark.svg": """<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
  <!-- A hit: a white-yellow star burst. -->
  <path d="M20 2 L24 15 L38 12 L27 21 L36 34 L22 27 L16 39 L15 25 L2 26 L13 18 L5 6 L18 12 Z"
        fill="#fff3a6" stroke="#f08a24" stroke-width="3" stroke-linejoin="round"/>
</svg>
""",
}

# name, svg, pivot (0..1, y up), local position (before SCALE), order, tint
PPU = 84
SCALE = 100 / PPU
SOLDIER_PARTS = [
    ("ArmBack",  "arm.svg",   [0.5, 0.85],   [0.07, 0.13], 1, [0.78, 0.8, 0.72, 1]),
    ("LegBack",  "leg.svg",   [0.577, 0.896], [0.05, -0.19], 2, [0.78, 0.8, 0.72, 1]),
    ("LegFront", "leg.svg",   [0.577, 0.896], [-0.06, -0.19], 5, None),
    ("Torso",    "torso.svg", [0.5, 0.111],  [0.0, -0.21], 6, None),
    ("Head",     "head.svg",  [0.533, 0.1],  [-0.02, 0.19], 7, None),
    ("ArmFront", "arm.svg",   [0.5, 0.85],   [-0.05, 0.13], 8, None),
]
HELD = {  # what the front hand holds: svg, pivot, position in the arm, order
    "rifle": ("rifle.svg", [0.714, 0.417], [0.0, -0.27], 9),
    "machete": ("machete.svg", [0.833, 0.5], [0.0, -0.27], 9),
    "grenade": ("grenade.svg", [0.5, 0.43], [0.0, -0.27], 9),
}


def sprite(path, pivot, order, tint=None, layer="Enemy"):
    sr = {"type": "SpriteRenderer", "sprite": {"path": path, "pixelsPerUnit": PPU, "pivot": pivot},
          "sortingLayer": layer, "orderInLayer": order}
    if tint:
        sr["color"] = tint
    return sr


def soldier_body(held, helmet_tint=None):
    children = []
    for name, svg, pivot, pos, order, tint in SOLDIER_PARTS:
        part = {"name": name, "position": [round(pos[0] * SCALE, 3), round(pos[1] * SCALE, 3)],
                "components": [sprite(f"sprites/enemies/soldier/{svg}", pivot, order,
                                      helmet_tint if name in ("Torso", "ArmFront", "ArmBack") and helmet_tint else tint)]}
        if name == "ArmFront":
            svg2, pv, p2, o2 = HELD[held]
            part["children"] = [{"name": "Held", "position": [round(p2[0] * SCALE, 3), round(p2[1] * SCALE, 3)],
                                 "components": [sprite(f"sprites/enemies/soldier/{svg2}", pv, o2)]}]
        children.append(part)
    return {"name": "Body", "position": [0, 0], "children": children}


COMMON_SOUNDS = {"hurtSound": "sounds/enemy_hurt.sfx.json", "deadSound": "sounds/enemy_death.sfx.json"}


def soldier(name, held, grounded, helmet_tint=None, controller="anim/soldier.controller.json"):
    fields = {"type": "EnemyGrounded", "playerLayer": ["Player"], "HurtEffect": "EnemyHitSpark",
              "DestroyEffect": "EnemyDeathPuff", "meleePoint": "MeleePoint", "rangePoint": "RangePoint",
              "throwPosition": "ThrowPosition"}
    fields.update(COMMON_SOUNDS)
    fields.update(grounded)
    return {
        "name": name, "tag": "Enemy", "layer": "Enemy", "active": True,
        "components": [
            # A kinematic body so that zones and the hero's triggers see it; the box is a trigger so
            # the hero walks into it (and is hurt) instead of standing on it.
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "BoxCollider2D", "size": [0.7, 1.4], "isTrigger": True},
            {"type": "Controller2D", "collisionMask": ["Ground", "Platform"],
             "horizontalRayCount": 4, "verticalRayCount": 3},
            {"type": "Animator", "controller": controller},
            fields,
            {"type": "ThisIsALivingEnemy"},
        ],
        "children": [
            soldier_body(held, helmet_tint),
            # The hero's rays stop at the body's box, so the touch zone reaches a little past it.
            {"name": "Hurtbox", "layer": "Default", "components": [
                {"type": "BoxCollider2D", "size": [0.95, 1.45], "isTrigger": True},
                {"type": "EnemyContactDamage"}]},
            {"name": "RangePoint", "position": [-0.75, 0.05]},
            {"name": "MeleePoint", "position": [-0.6, 0.0]},
            {"name": "ThrowPosition", "position": [-0.35, 0.55]},
        ],
    }


# The crawler's geometry. Its origin is at its feet (the collider sits on top of it), so a hero
# standing on its back is well over 1 above it and lands as a stomp, while a hero walking into its
# side is level with it and is bitten. Its shell reaches about the hero's knee-to-waist height.
CRAWLER_BOX = [1.05, 0.66]
CRAWLER_HURTBOX = [1.25, 0.74]


def crawler():
    return {
        "name": "EnemyCrawler", "tag": "Enemy", "layer": "Enemy", "active": True,
        "components": [
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "BoxCollider2D", "size": CRAWLER_BOX, "offset": [0, CRAWLER_BOX[1] / 2], "isTrigger": True},
            {"type": "Controller2D", "collisionMask": ["Ground", "Platform"],
             "horizontalRayCount": 3, "verticalRayCount": 3},
            {"type": "Animator", "controller": "anim/crawler.controller.json"},
            # One stomp (or one hammer blow, or one shot) finishes a crawler; soldiers take several.
            dict({"type": "EnemyAI", "healthType": 0, "maxHitToKill": 1, "pointToGivePlayer": 50,
                  "moveSpeed": 1.6, "HurtEffect": "EnemyHitSpark", "DestroyEffect": "EnemyDeathPuff",
                  "hurtSoundVolume": 0.6, "deadSoundVolume": 0.7}, **COMMON_SOUNDS),
            # Gone once its tumble has played, instead of lying in the level.
            {"type": "DeadEnemyRemoval", "delay": 0.6},
            {"type": "CanBeJumpOn"},
            {"type": "ThisIsALivingEnemy"},
        ],
        "children": [
            {"name": "Hurtbox", "layer": "Default", "components": [
                {"type": "BoxCollider2D", "size": CRAWLER_HURTBOX, "offset": [0, CRAWLER_HURTBOX[1] / 2],
                 "isTrigger": True},
                {"type": "EnemyContactDamage", "makeDamage": 20}]},
            {"name": "Body", "position": [0, 0],
             "components": [sprite("sprites/enemies/crawler/body.svg", [0.5, round(2 / 70, 4)], 5)]},
        ],
    }


def crawler_clips():
    """The crawler's walk bob, hurt squash and death tumble, on its Body child (pivot at the feet)."""
    def clip(name, length, loop, rotation, y, scale_y):
        return {"name": name, "length": length, "loop": loop, "curves": [
            {"path": "Body", "property": "rotation", "interpolation": "smooth", "keys": rotation},
            {"path": "Body", "property": "position.y", "interpolation": "smooth", "keys": y},
            {"path": "Body", "property": "scale.y", "interpolation": "smooth", "keys": scale_y}]}
    return {
        "crawler_walk": clip("walk", 0.5, True, [[0, -3], [0.25, 3], [0.5, -3]],
                             [[0, 0], [0.125, 0.025], [0.25, 0], [0.375, 0.025], [0.5, 0]], [[0, 1]]),
        "crawler_hurt": clip("hurt", 0.3, False, [[0, -12], [0.3, 0]], [[0, 0]], [[0, 0.7], [0.3, 1]]),
        # Flipped about its feet, so it is lifted by its height to tumble where it stood.
        "crawler_die": clip("die", 0.5, False, [[0, 0], [0.35, 180]], [[0, 0], [0.2, 1.1], [0.5, 0.7]],
                            [[0, 1], [0.5, 0.6]]),
    }


def effects():
    spark = {
        "name": "EnemyHitSpark", "layer": "Default",
        "components": [
            {"type": "ParticleEmitter", "looping": False, "duration": 0.1, "rateOverTime": 0,
             "bursts": [[0, 10]], "startLifetime": 0.25, "startSpeed": 4, "startSize": 0.12,
             "startColor": [1, 0.95, 0.6, 1], "colorOverLifetime": True, "endColor": [1, 0.45, 0.1, 0],
             "shapeAngle": 180, "maxParticles": 16, "sortingLayer": "Front"},
            {"type": "SpriteRenderer", "sprite": {"path": "sprites/enemies/spark.svg", "pixelsPerUnit": 100},
             "sortingLayer": "Front"},
            {"type": "TimedRemoval", "lifeTime": 0.3},
        ],
    }
    puff = {
        "name": "EnemyDeathPuff", "layer": "Default",
        "components": [
            {"type": "ParticleEmitter", "looping": False, "duration": 0.1, "rateOverTime": 0,
             "bursts": [[0, 24]], "startLifetime": 0.6, "startSpeed": 2.5, "startSize": 0.22,
             "startColor": [0.95, 0.93, 0.85, 0.95], "colorOverLifetime": True, "endColor": [0.6, 0.6, 0.55, 0],
             "gravityModifier": -0.05, "shapeAngle": 180, "shapeRadius": 0.3, "maxParticles": 32,
             "sortingLayer": "Front"},
            {"type": "TimedRemoval", "lifeTime": 0.8},
        ],
    }
    return [spark, puff]


def soldier_bullet():
    return {
        "name": "SoldierBullet", "layer": "Default",
        "components": [
            {"type": "SpriteRenderer", "sprite": {"path": "sprites/enemies/soldier/bullet.svg", "pixelsPerUnit": 60,
                                                   "pivot": [0.7, 0.5]}, "sortingLayer": "Front"},
            {"type": "SimpleProjectile", "Speed": 7, "LayerCollision": ["Player", "Ground"], "Damage": 20,
             "timeToLive": 2.5, "DestroyEffect": "EnemyHitSpark"},
        ],
    }


def soldier_grenade_bomb():
    # Thrown by SoldierGrenade: bursts on the ground or the hero, hurting only the hero's layer, so a
    # soldier is never caught by its own throw.
    return {
        "name": "SoldierGrenadeBomb", "layer": "Default",
        "components": [
            {"type": "Rigidbody2D", "bodyType": 0, "gravityScale": 1.4},
            {"type": "CircleCollider2D", "radius": 0.14, "isTrigger": True},
            {"type": "SpriteRenderer", "sprite": {"path": "sprites/enemies/soldier/grenade.svg", "pixelsPerUnit": 70,
                                                   "pivot": [0.5, 0.43]}, "sortingLayer": "Front"},
            {"type": "Grenade", "collisionLayer": ["Ground", "Platform", "Player"], "makeDamage": 40,
             "radius": 1.4, "DestroyFX": "SoldierGrenadeBlast", "soundDestroy": "sounds/explosion.sfx.json"},
        ],
    }


def soldier_grenade_blast():
    return {
        "name": "SoldierGrenadeBlast", "layer": "Default",
        "components": [
            {"type": "ParticleEmitter", "looping": False, "duration": 0.1, "rateOverTime": 0,
             "bursts": [[0, 40]], "startLifetime": 0.45, "startSpeed": 5, "startSize": 0.25,
             "startColor": [1, 0.85, 0.35, 1], "colorOverLifetime": True, "endColor": [0.45, 0.4, 0.35, 0],
             "shapeAngle": 180, "shapeRadius": 0.2, "maxParticles": 48, "sortingLayer": "Front"},
            {"type": "SpriteRenderer", "sprite": {"path": "sprites/enemies/spark.svg", "pixelsPerUnit": 40},
             "sortingLayer": "Front"},
            {"type": "TimedRemoval", "lifeTime": 0.5},
        ],
    }


def main():
    files.write_texts(SPRITES, SVG)
    shot = {"attackType": 2, "rangeprojectile": "SoldierBullet", "soundRangAttack": "sounds/soldier_shoot.sfx.json",
            "detectDistance": 6, "fireRate": 1.6, "moveSpeed": 1.5, "health": 40}
    melee = {"attackType": 1, "detectDistance": 1.2, "meleeAttackZone": 0.7, "meleeDamage": 25,
             "fireRate": 1.2, "moveSpeed": 2.2, "health": 50}
    grenade = {"attackType": 2, "allowThrowGrenade": True, "_Grenade": "SoldierGrenadeBomb", "detectDistance": 7,
               "fireRate": 2.5, "angleThrow": 55, "throwForce": 340, "moveSpeed": 1.2, "health": 40}
    templates = [
        soldier("Soldier", "rifle", shot),
        soldier("SoldierMelee", "machete", melee, [1.0, 0.78, 0.62, 1], "anim/soldier_melee.controller.json"),
        soldier("SoldierGrenade", "grenade", grenade, [0.78, 0.88, 1.0, 1]),
        crawler(),
        soldier_bullet(),
        soldier_grenade_bomb(),
        soldier_grenade_blast(),
    ] + effects()
    for t in templates:
        files.write_json(os.path.join(TEMPLATES, t["name"] + ".json"), t)
    for name, c in crawler_clips().items():
        files.write_json(os.path.join(ROOT, "content", "anim", name + ".clip.json"), c, indent=1)


if __name__ == "__main__":
    main()
