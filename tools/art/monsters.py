#!/usr/bin/env python3
"""Writes the monsters' art, clips, controllers, sounds and templates: the snail with its shell, the
bird, the skeleton walker, the hanging monster with its drop trigger, the ambush zone, the rope
spider, the bobbing bat, the search-light eye with its beam, the swinging axe, the running coin,
the spawner and its trigger, the leaping fish with its detector, the shark, the piranha, the
fireball, the sweeping fire and the flame nozzle.

Every picture faces LEFT at a positive x scale, like the soldiers (tools/art/enemies.py), and is
drawn in the same ink-outlined flat style with a pale rim where it must read against dark earth.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_files as files  # noqa: E402
from enemies import INK, PPU, COMMON_SOUNDS, sprite  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPRITES = os.path.join(ROOT, "content", "sprites", "enemies", "monsters")
TEMPLATES = os.path.join(ROOT, "content", "templates")
ANIM = os.path.join(ROOT, "content", "anim")
SOUNDS = os.path.join(ROOT, "content", "sounds")
RIM = '#fff4d6'


def svg(w, h, body, note):
    return files.svg(w, h, body, note)


EYE = lambda cx, cy, r=5: (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffffff" stroke="{INK}" stroke-width="2"/>\n'
                           f'  <circle cx="{cx - r * 0.3}" cy="{cy}" r="{r * 0.5}" fill="{INK}"/>\n')

ART = {
    "snail_body.svg": svg(110, 60, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M8 54 C8 40 16 34 26 34 L96 34 C104 34 106 54 100 56 L12 56 Z" fill="#9bd46a"/>
    <path d="M18 36 L12 14 M28 35 L28 12" fill="none"/>
  </g>
  <circle cx="12" cy="12" r="4" fill="{INK}"/><circle cx="28" cy="10" r="4" fill="{INK}"/>
{EYE(20, 44, 4)}''', "The snail's foot and head, facing left. Joint: under its middle (55, 58)."),
    "snail_shell.svg": svg(80, 76, f'''  <circle cx="40" cy="40" r="36" fill="none" stroke="{RIM}" stroke-width="9" opacity="0.85"/>
  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round">
    <circle cx="40" cy="40" r="33" fill="#c9753a"/>
  </g>
  <path d="M40 40 m-6 0 a6 6 0 1 1 12 0 a13 13 0 1 1 -26 0 a20 20 0 1 1 40 0 a26 26 0 1 1 -52 0"
        fill="none" stroke="#7a3f19" stroke-width="4.5" stroke-linecap="round"/>
  <path d="M20 20 C28 12 40 10 50 14" stroke="#f0b27a" stroke-width="4" fill="none" stroke-linecap="round"/>
''', "The snail's spiral shell. Joint: its middle."),
    "bird.svg": svg(90, 70, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M60 40 L86 30 L80 48 Z" fill="#3d7fc4"/>
    <ellipse cx="44" cy="42" rx="30" ry="22" fill="#5aa3e6"/>
    <path d="M14 36 L2 42 L14 46 Z" fill="#ffb23e"/>
    <path d="M38 62 L36 68 M52 62 L54 68" fill="none"/>
  </g>
  <path d="M34 30 C44 22 58 24 64 34" stroke="#a9d3ff" stroke-width="4" fill="none" stroke-linecap="round"/>
{EYE(26, 36, 6)}''', "A round blue bird, beak to the left. Joint: its middle."),
    "bird_wing.svg": svg(50, 34, f'''  <path d="M44 6 C30 4 8 10 4 28 C18 26 34 22 46 12 Z" fill="#3d7fc4" stroke="{INK}" stroke-width="4.5" stroke-linejoin="round"/>
''', "The bird's wing. Joint: the shoulder (44, 8)."),
    "skeleton.svg": svg(64, 120, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round" fill="#f1ead6">
    <path d="M22 116 L26 80 M42 116 L38 80" fill="none"/>
    <rect x="18" y="52" width="28" height="30" rx="6"/>
    <path d="M18 58 L6 80 M46 58 L54 78" fill="none"/>
    <circle cx="30" cy="28" r="22"/>
  </g>
  <path d="M22 60 L42 60 M22 68 L42 68 M22 76 L42 76" stroke="#b8ad8f" stroke-width="3"/>
  <circle cx="21" cy="26" r="6" fill="{INK}"/><circle cx="37" cy="26" r="5" fill="{INK}"/>
  <circle cx="20" cy="25" r="2" fill="#ff5533"/>
  <path d="M18 40 L42 40 M24 37 L24 43 M30 37 L30 43 M36 37 L36 43" stroke="{INK}" stroke-width="2.5"/>
''', "A skeleton warrior, facing left. Joint: its feet (32, 118)."),
    "hanging.svg": svg(84, 84, f'''  <circle cx="42" cy="44" r="36" fill="none" stroke="{RIM}" stroke-width="9" opacity="0.8"/>
  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M10 50 L2 70 M22 70 L18 82 M62 70 L66 82 M74 50 L82 70" fill="none"/>
    <circle cx="42" cy="44" r="32" fill="#8e5bc9"/>
  </g>
{EYE(30, 38, 8)}{EYE(54, 38, 8)}  <path d="M24 58 L30 64 L36 58 L42 64 L48 58 L54 64 L60 58" stroke="{INK}" stroke-width="3.5" fill="#ffffff" stroke-linejoin="round"/>
  <circle cx="42" cy="10" r="5" fill="#5a5a5a" stroke="{INK}" stroke-width="2.5"/>
''', "A round purple monster with a hook on top, hanging. Joint: its middle."),
    "spider.svg": svg(80, 64, f'''  <g stroke="{INK}" stroke-width="4.5" stroke-linecap="round" fill="none">
    <path d="M26 30 L8 18 L2 36 M26 36 L6 42 L4 58 M54 30 L72 18 L78 36 M54 36 L74 42 L76 58"/>
  </g>
  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round">
    <ellipse cx="40" cy="34" rx="18" ry="20" fill="#3a3350"/>
  </g>
  <path d="M34 20 L46 20 L40 30 Z" fill="#e23d3d"/>
{EYE(33, 42, 4)}{EYE(47, 42, 4)}''', "A dark spider hanging from its thread at the top. Joint: the thread (40, 14)."),
    "bat.svg": svg(96, 56, f'''  <g stroke="{INK}" stroke-width="4.5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M40 26 C30 6 10 8 2 16 C10 20 12 30 8 38 C18 32 28 36 40 34 Z" fill="#4b3f6b"/>
    <path d="M56 26 C66 6 86 8 94 16 C86 20 84 30 88 38 C78 32 68 36 56 34 Z" fill="#4b3f6b"/>
    <ellipse cx="48" cy="32" rx="14" ry="16" fill="#6c5c99"/>
    <path d="M40 18 L38 8 L46 16 M56 18 L58 8 L50 16" fill="#6c5c99"/>
  </g>
{EYE(43, 30, 4)}{EYE(55, 30, 4)}  <path d="M44 42 L46 46 L48 42 L50 46 L52 42" stroke="#ffffff" stroke-width="2" fill="none"/>
''', "A bat with spread wings, facing left. Joint: its middle."),
    "eye_socket.svg": svg(80, 80, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round">
    <rect x="4" y="4" width="72" height="72" rx="14" fill="#6b6f7a"/>
    <circle cx="40" cy="40" r="27" fill="#f6f1e4"/>
  </g>
  <circle cx="40" cy="40" r="13" fill="#d9372e" stroke="{INK}" stroke-width="3"/>
  <circle cx="40" cy="40" r="6" fill="{INK}"/>
  <circle cx="36" cy="36" r="2.5" fill="#ffffff"/>
  <path d="M10 14 L18 10 M62 10 L70 14 M10 66 L18 70 M62 70 L70 66" stroke="#3f424a" stroke-width="3"/>
''', "A sentry eye in an iron housing, looking down. Joint: its middle."),
    "eye_lid.svg": svg(60, 60, f'''  <circle cx="30" cy="30" r="27" fill="#8a8f9b" stroke="{INK}" stroke-width="5"/>
  <path d="M6 30 C16 38 44 38 54 30" stroke="{INK}" stroke-width="4" fill="none" stroke-linecap="round"/>
''', "The eye's steel lid, drawn closed; the clip squashes it open. Joint: its top (30, 2)."),
    "beam.svg": svg(120, 400, '''  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#fff7a8" stop-opacity="1"/><stop offset="0.5" stop-color="#fff7a8" stop-opacity="0.75"/><stop offset="1" stop-color="#fff7a8" stop-opacity="0.3"/>
  </linearGradient></defs>
  <path d="M50 0 L70 0 L120 400 L0 400 Z" fill="url(#g)"/>
  <path d="M56 0 L64 0 L78 400 L42 400 Z" fill="#fffbe0"/>
''', "The search light's cone with its bright core, from the eye (top) down. Joint: its top middle (60, 0)."),
    "axe.svg": svg(90, 260, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <rect x="40" y="6" width="10" height="190" rx="4" fill="#7a4a26"/>
    <path d="M45 180 C10 180 2 210 8 244 C24 236 40 232 45 232 C50 232 66 236 82 244 C88 210 80 180 45 180 Z" fill="#c6ced3"/>
  </g>
  <circle cx="45" cy="10" r="9" fill="#5a5a5a" stroke="{INK}" stroke-width="4"/>
  <path d="M14 236 C26 228 64 228 76 236" stroke="#ffffff" stroke-width="3" fill="none"/>
''', "A pendulum axe hanging from its pivot. Joint: the pivot (45, 10)."),
    "running_coin.svg": svg(56, 64, f'''  <g stroke="{INK}" stroke-width="4.5" stroke-linecap="round">
    <path d="M20 52 L14 62 M36 52 L42 62" fill="none"/>
    <circle cx="28" cy="28" r="24" fill="#ffd23e"/>
  </g>
  <circle cx="28" cy="28" r="15" fill="none" stroke="#e0a419" stroke-width="4"/>
{EYE(22, 24, 4)}{EYE(34, 24, 4)}''', "A coin on legs. Joint: its feet (28, 62)."),
    "spawner.svg": svg(100, 60, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round">
    <rect x="4" y="8" width="92" height="48" rx="6" fill="#5d6470"/>
    <rect x="18" y="20" width="64" height="36" fill="#1f1d26"/>
  </g>
  <path d="M8 14 L92 14" stroke="#f2c230" stroke-width="6" stroke-dasharray="10 8"/>
''', "A hatch in the warehouse floor that monsters climb out of. Joint: its bottom middle (50, 56)."),
    "fish.svg": svg(90, 50, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round">
    <path d="M64 25 L88 8 L84 25 L88 42 Z" fill="#e8553e"/>
    <path d="M4 25 C14 6 54 4 68 25 C54 46 14 44 4 25 Z" fill="#ff8a5c"/>
  </g>
  <path d="M14 32 L18 28 L22 32 L26 28 L30 32" stroke="#ffffff" stroke-width="2.5" fill="none"/>
{EYE(20, 20, 5)}''', "A snapping orange fish, mouth to the left. Joint: its middle."),
    "shark.svg": svg(160, 70, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round">
    <path d="M120 34 L156 10 L148 36 L156 60 Z" fill="#6d8796"/>
    <path d="M70 14 L86 0 L94 16 Z" fill="#6d8796"/>
    <path d="M4 38 C20 12 100 8 128 34 C100 60 24 62 4 38 Z" fill="#8fabba"/>
    <path d="M8 42 C30 56 90 56 120 40" fill="#e9eef0"/>
  </g>
  <path d="M14 44 L20 38 L26 44 L32 38 L38 44" stroke="#ffffff" stroke-width="3" fill="none"/>
{EYE(26, 30, 5)}''', "A grey shark, nose to the left. Joint: its middle."),
    "piranha.svg": svg(60, 50, f'''  <g stroke="{INK}" stroke-width="4.5" stroke-linejoin="round">
    <path d="M44 25 L58 12 L56 25 L58 38 Z" fill="#3a9a8a"/>
    <path d="M4 28 C6 4 44 2 48 25 C44 46 8 48 4 28 Z" fill="#5fc4b0"/>
  </g>
  <path d="M6 30 L12 26 L14 32 L20 27 L22 33" stroke="#ffffff" stroke-width="2.5" fill="none"/>
{EYE(18, 18, 5)}''', "A small teal piranha, mouth to the left. Joint: its middle."),
    "fireball.svg": svg(60, 80, '''  <path d="M30 78 C8 78 2 58 10 44 C14 52 18 54 20 50 C14 36 22 16 30 2 C34 18 48 26 50 44 C52 38 56 38 56 46 C60 64 50 78 30 78 Z"
        fill="#ff7a1a" stroke="#8a2a06" stroke-width="4" stroke-linejoin="round"/>
  <path d="M30 72 C18 72 14 62 20 52 C24 58 28 56 28 50 C32 56 40 58 40 62 C42 68 38 72 30 72 Z" fill="#ffe066"/>
''', "A fireball, its tip up. Joint: its middle."),
    "fire_evil.svg": svg(120, 110, f'''  <path d="M60 108 C16 108 4 80 12 56 C18 66 24 68 26 62 C20 42 34 18 48 4 C52 26 66 30 70 14 C84 32 96 44 94 62 C100 56 106 58 108 66 C114 92 96 108 60 108 Z"
        fill="#e8341c" stroke="#6a1404" stroke-width="5" stroke-linejoin="round"/>
  <path d="M58 100 C34 100 26 84 34 70 C40 78 46 76 46 68 C54 76 66 80 70 74 C76 82 82 88 80 94 C76 100 68 100 58 100 Z" fill="#ffc23a"/>
{EYE(44, 70, 7)}{EYE(66, 70, 7)}''', "A living wall of fire with angry eyes, facing left. Joint: its bottom middle (60, 108)."),
    "nozzle.svg": svg(60, 40, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round">
    <rect x="4" y="14" width="52" height="24" rx="4" fill="#5d6470"/>
    <rect x="16" y="2" width="28" height="14" rx="3" fill="#3f444d"/>
  </g>
  <path d="M10 26 L50 26" stroke="#f2c230" stroke-width="4" stroke-dasharray="6 5"/>
''', "A gas nozzle set in the floor, opening up. Joint: its top middle (30, 2)."),
    "flame.svg": svg(60, 150, '''  <path d="M30 148 C6 148 2 118 12 92 C16 100 20 100 20 94 C14 64 24 30 30 2 C38 34 48 60 46 88 C50 82 54 84 54 92 C60 122 52 148 30 148 Z"
        fill="#ff7a1a" stroke="#8a2a06" stroke-width="4" stroke-linejoin="round" opacity="0.95"/>
  <path d="M30 140 C16 140 12 122 18 104 C22 112 26 110 26 102 C30 112 40 118 40 126 C42 136 38 140 30 140 Z" fill="#ffe066"/>
''', "A jet of flame, rising from its base. Joint: its base (30, 148)."),
}


def spr(name, pivot, order=5, layer="Enemy", ppu=PPU, color=None):
    s = sprite(f"sprites/enemies/monsters/{name}", pivot, order, color, layer)
    s["sprite"]["pixelsPerUnit"] = ppu
    return s


def box(size, offset=(0, 0), trigger=True):
    return {"type": "BoxCollider2D", "size": list(size), "offset": list(offset), "isTrigger": trigger}


def hurtbox(size, offset=(0, 0), damage=None):
    dmg = {"type": "EnemyContactDamage"}
    if damage is not None:
        dmg["makeDamage"] = damage
    return {"name": "Hurtbox", "layer": "Default", "components": [box(size, offset), dmg]}


def mover():
    return {"type": "Controller2D", "collisionMask": ["Ground", "Platform"], "horizontalRayCount": 3,
            "verticalRayCount": 3}


def walker_base(name, body_box, components, children, jump_on=True):
    comps = [{"type": "Rigidbody2D", "bodyType": 1}, box(body_box, (0, body_box[1] / 2)), mover()] + components
    if jump_on:
        comps.append({"type": "CanBeJumpOn", "pushForce": [0, 12]})
    comps.append({"type": "ThisIsALivingEnemy"})
    return {"name": name, "tag": "Enemy", "layer": "Enemy", "active": True, "components": comps,
            "children": children}


ENEMY = dict({"HurtEffect": "EnemyHitSpark", "DestroyEffect": "EnemyDeathPuff", "hurtSoundVolume": 0.6,
              "deadSoundVolume": 0.7}, **COMMON_SOUNDS)


def snail():
    fields = dict({"type": "MonsterSnail", "maxHitToKill": 2, "pointToGivePlayer": 150, "moveSpeed": 1.0,
                   "timeBackToAlive": 3, "makeDamage": 20, "dropItem": "Coin", "destroyDelay": 0.6,
                   "patrolLimitLeft": 2.5, "patrolLimitRight": 2.5}, **ENEMY)
    return walker_base("Snail", [1.2, 0.8], [
        {"type": "Animator", "controller": "anim/snail.controller.json"}, fields], [
        hurtbox([1.4, 0.85], (0, 0.42)),
        {"name": "Body", "components": [spr("snail_body.svg", [0.5, 0.03], 4)]},
        {"name": "Shell", "position": [0.12, 0.62], "components": [spr("snail_shell.svg", [0.5, 0.5], 5)]}])


def bird():
    fields = dict({"type": "BirdAI", "gravity": 0, "maxHitToKill": 1, "pointToGivePlayer": 100, "moveSpeed": 2.2,
                   "ignoreCheckGroundAhead": True, "patrolLimitLeft": 3, "patrolLimitRight": 3,
                   "hitEventName": "n/a", "deadEventName": "fall"}, **ENEMY)
    # It falls through the ground when it dies; gone once out of sight.
    t = walker_base("Bird", [0.9, 0.7], [{"type": "Animator", "controller": "anim/bird.controller.json"}, fields,
                                          {"type": "DeadEnemyRemoval", "delay": 1.2}], [
        hurtbox([1.05, 0.8], (0, 0.35)),
        {"name": "Body", "position": [0, 0.38], "components": [spr("bird.svg", [0.5, 0.45], 5)],
         "children": [{"name": "Wing", "position": [0.12, 0.1], "components": [spr("bird_wing.svg", [0.88, 0.76], 6)]}]}])
    t["components"][2]["collisionMask"] = ["Ground"]  # flies through one-way planks
    t["components"].insert(-1, {"type": "CanBeHitByPlayerHead"})
    return t


def skeleton():
    fields = dict({"type": "MonsterSimpleAI", "maxHitToKill": 2, "pointToGivePlayer": 120, "moveSpeed": 1.4,
                   "destroyDelay": 0.7, "patrolLimitLeft": 3, "patrolLimitRight": 3}, **ENEMY)
    return walker_base("Skeleton", [0.6, 1.3], [{"type": "Animator", "controller": "anim/skeleton.controller.json"},
                                                fields], [
        hurtbox([0.85, 1.35], (0, 0.67)),
        {"name": "Body", "components": [spr("skeleton.svg", [0.5, 0.02], 5)]}])


def hanging_monster():
    # Placed at the ceiling (its origin is the rope's anchor): the monster hangs 2 below it and, let
    # go, drops on a soft rope to the hero's head height (with a roof 6 above the floor) and swings there.
    return {"name": "HangingMonster", "layer": "Default", "active": True, "components": [], "children": [
        {"name": "Anchor", "position": [0, 0]},
        {"name": "Monster", "tag": "Enemy", "layer": "Enemy", "position": [0, -2], "components": [
            {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 1.5, "freezeRotation": True, "mass": 2,
             "linearDrag": 0.4},
            box([0.8, 0.6], (0, -0.1)),
            {"type": "CircleCollider2D", "radius": 0.42, "isTrigger": True},
            {"type": "SpringJoint2D", "enabled": False, "autoConfigureDistance": False, "distance": 4.4, "frequency": 1.3,
             "dampingRatio": 0.45},
            {"type": "LineRenderer", "width": 0.06, "color": [0.25, 0.22, 0.2, 1], "sortingLayer": "Enemy",
             "orderInLayer": 2},
            {"type": "MonsterIV", "soundDead": "sounds/enemy_death.sfx.json", "deadFx": "EnemyDeathPuff",
             "scoreRewarded": 200, "linePoint": "Anchor", "dropItem": "Coin", "makeDamage": 30},
            {"type": "ThisIsALivingEnemy"}], "children": [
            hurtbox([1.0, 1.0]),
            {"name": "Body", "components": [spr("hanging.svg", [0.5, 0.5], 5)]}]},
        {"name": "Detector", "position": [0, -4.5], "components": [
            box([2.6, 4.5]),
            {"type": "DetectMonsterFalling", "monsterIV": "Monster", "soundShowUp": "sounds/monster_show_up.sfx.json"}]},
    ]}


def ambush_zone():
    return {"name": "AmbushZone", "layer": "Default", "active": True, "components": [
        box([1, 1]), {"type": "MonsterTriggerHelper", "canUseAgain": False, "soundShowUp": "sounds/monster_show_up.sfx.json"}]}


def spider(detect):
    comps = [
        {"type": "Rigidbody2D", "bodyType": 1},
        box([0.7, 0.6], (0, -0.2)),
        {"type": "CircleCollider2D", "radius": 0.3, "offset": [0, -0.25], "isTrigger": True},
        {"type": "LineRenderer", "width": 0.04, "color": [0.92, 0.92, 0.95, 0.9], "sortingLayer": "Enemy",
         "orderInLayer": 2},
        {"type": "Animator", "controller": "anim/spider.controller.json"},
        {"type": "EnemySpider", "attackType": 1 if detect else 0, "speedDown": 2.5, "speedUp": 1.2,
         "waitAtBottom": 0.8, "waitAtTop": 1.2, "health": 30, "localDownPoint": [0, -4],
         "soundAttack": "sounds/spider_drop.sfx.json", "soundHit": "sounds/enemy_hurt.sfx.json",
         "soundDie": "sounds/enemy_death.sfx.json"},
        {"type": "ThisIsALivingEnemy"},
    ]
    if detect:
        comps.insert(5, {"type": "CheckTargetHelper", "checkTargetType": 2, "targetLayer": ["Player"],
                         "size": [1.6, 4.5], "boxOffset": [0, -2.4]})
    return {"name": "SpiderWatcher" if detect else "Spider", "tag": "Enemy", "layer": "Enemy", "active": True,
            "components": comps, "children": [
                {"name": "Hurtbox", "layer": "Default", "components": [box([0.8, 0.7], (0, -0.2)),
                                                                        {"type": "EnemyContactDamage", "makeDamage": 25}]},
                {"name": "Body", "components": [spr("spider.svg", [0.5, 0.78], 5)]}]}


def bat():
    return {"name": "Bat", "tag": "Enemy", "layer": "Enemy", "active": True, "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        box([0.9, 0.5]),
        {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": True},
        {"type": "Animator", "controller": "anim/bat.controller.json"},
        {"type": "SimpleFlyingEnemy", "minX": 3, "maxX": 3, "minY": 0.8, "maxY": 0.8, "speedX": 2.2, "speedY": 2.5,
         "deadFX": "EnemyDeathPuff", "dropItem": "Coin", "soundDead": "sounds/enemy_death.sfx.json", "makeDamage": 25},
        {"type": "CanBeJumpOn", "pushForce": [0, 12]},
        {"type": "CanBeHitByPlayerHead"},  # a jump from under it hits it too
        {"type": "ThisIsALivingEnemy"}], "children": [
        hurtbox([1.05, 0.65]),
        {"name": "Body", "components": [spr("bat.svg", [0.5, 0.45], 5)]}]}


def search_light_eye():
    return {"name": "SearchLightEye", "tag": "Enemy", "layer": "Enemy", "active": True, "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        box([0.9, 0.9], (0, 0), False),
        {"type": "AudioSource", "playOnAwake": False, "loop": True},
        {"type": "Animator", "controller": "anim/eye.controller.json"},
        {"type": "EyeSearchLightEnemy", "eyeType": 1, "rotateSpeed": 28, "maxAngle": 35, "changeDirectionDelay": 0.8,
         "closeEyeDelay": 1.6, "rotateOrder": [0, 1], "searchLightObj": "Beam", "audio3DScr": ".",
         "soundLight": "sounds/search_light.sfx.json", "HurtEffect": "EnemyHitSpark", "DestroyEffect": "EnemyDeathPuff",
         "health": 60, "hurtSound": "sounds/enemy_hurt.sfx.json", "deadSound": "sounds/explosion.sfx.json"}],
        "children": [
            {"name": "Socket", "components": [spr("eye_socket.svg", [0.5, 0.5], 6)]},
            {"name": "Lid", "position": [0, 0.34], "components": [spr("eye_lid.svg", [0.5, 0.97], 7)]},
            # The beam: a long thin trigger that hurts the hero it sweeps over; it reaches the floor from an
            # eye hung about 4.4 above it.
            {"name": "Beam", "layer": "Default", "position": [0, -0.3], "components": [
                spr("beam.svg", [0.5, 1.0], 1, "Front", 95),
                {"type": "BoxCollider2D", "size": [0.7, 4.2], "offset": [0, -2.1], "isTrigger": True},
                {"type": "GiveDamageToPlayer", "DamageToPlayer": 25}]}]}


def swinging_axe():
    return {"name": "SwingingAxe", "layer": "Default", "active": True, "components": [
        {"type": "ObstacleRotate", "speed": 40, "maxAngle": 50}], "children": [
        {"name": "Body", "components": [spr("axe.svg", [0.5, 0.962], 4, "Enemy", 84)]},
        {"name": "Blade", "position": [0, -2.55], "components": [
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "BoxCollider2D", "size": [0.9, 0.55], "isTrigger": True},
            {"type": "GiveDamageToPlayer", "DamageToPlayer": 40}]}]}


def running_coin():
    # A coin worth five that runs away; taking it is the coin pick-up's own (the walk plays the sound).
    return {"name": "RunningCoin", "layer": "Default", "active": True, "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        box([0.5, 0.6], (0, 0.3)),
        {"type": "Controller2D", "collisionMask": ["Ground", "Platform"], "horizontalRayCount": 3,
         "verticalRayCount": 3},
        {"type": "MovingItem", "moveSpeed": 2.5, "soundCollected": "sounds/coin.sfx.json"},
        {"type": "Coin", "Effect": "CollectSparkle", "coinToAdd": 5},
        {"type": "Animator", "controller": "anim/running_coin.controller.json"}], "children": [
        {"name": "Body", "components": [spr("running_coin.svg", [0.5, 0.03], 5, "Default")]}]}


def spawner(name, spawns, count, tmin, tmax):
    return {"name": name, "layer": "Default", "active": True, "components": [
        {"type": "AutoSpawn", "SpawnObjects": spawns, "maxItemsSpawned": count, "TimeMin": tmin, "TimeMax": tmax,
         "spawnSound": "sounds/spawn_pop.sfx.json", "spawnSoundVolume": 0.5}], "children": [
        {"name": "Hatch", "components": [spr("spawner.svg", [0.5, 0.05], 1, "Enemy", 84)]}]}


def skeleton_ambush():
    # Two skeletons wait out of sight and step in when the hero reaches the zone.
    return {"name": "SkeletonAmbush", "layer": "Default", "active": True, "components": [
        box([1.5, 3], (0, 1.5)),
        {"type": "MonsterTriggerHelper", "canUseAgain": False, "soundShowUp": "sounds/monster_show_up.sfx.json",
         "Monsters": ["Skeleton A", "Skeleton B"]}], "children": [
        {"name": "Skeleton A", "template": "Skeleton", "position": [6, 0]},
        {"name": "Skeleton B", "template": "Skeleton", "position": [8.5, 0]}]}


def hatch_ambush():
    # A hatch a little ahead of its trigger: crossing the line starts the monsters coming.
    return {"name": "HatchAmbush", "layer": "Default", "active": True, "components": [
        box([1, 4], (0, 2)), {"type": "AutoSpawnTrigger", "autoSpawnOwner": "Hatch"}], "children": [
        {"name": "Hatch", "template": "MonsterHatch", "position": [9, 0]}]}


def spawner_trigger():
    return {"name": "AutoSpawnTrigger", "layer": "Default", "active": True, "components": [
        box([1, 1]), {"type": "AutoSpawnTrigger"}]}


def fish_jumper():
    return {"name": "FishJumper", "layer": "Default", "active": True, "components": [], "children": [
        {"name": "Fish", "tag": "Enemy", "layer": "Enemy", "components": [
            {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 1.6, "mass": 0.6},
            box([0.8, 0.45]),
            {"type": "MonsterFishJump", "jumpForce": 520, "rotate": 60, "soundAttack": "sounds/fish_splash.sfx.json",
             "soundDead": "sounds/enemy_death.sfx.json", "deadFx": "EnemyDeathPuff", "dropItem": "Coin"},
            {"type": "Animator", "controller": "anim/fish.controller.json"},
            {"type": "GiveDamageToPlayer", "DamageToPlayer": 30},
            {"type": "ThisIsALivingEnemy"}], "children": [
            {"name": "Body", "components": [spr("fish.svg", [0.5, 0.5], 5)]}]},
        {"name": "Detector", "position": [-2.5, 2.5], "components": [
            box([1.5, 5]), {"type": "MonsterFishDetect", "monster": "Fish"}]}]}


def shark():
    return {"name": "Shark", "tag": "Enemy", "layer": "Enemy", "active": True, "components": [
        {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "linearDrag": 1.5},
        box([1.7, 0.6]),
        {"type": "MonsterFish", "Attackdirection": [-1, 0], "AttackForce": 900,
         "soundAttack": "sounds/fish_splash.sfx.json", "soundDead": "sounds/enemy_death.sfx.json",
         "deadFx": "EnemyDeathPuff", "scoreRewarded": 250},
        {"type": "Animator", "controller": "anim/fish.controller.json"},
        {"type": "GiveDamageToPlayer", "DamageToPlayer": 40},
        {"type": "ThisIsALivingEnemy"}], "children": [
        {"name": "Body", "components": [spr("shark.svg", [0.5, 0.5], 5)]}]}


def shark_lurk():
    # A shark waiting at the far end of a pool; the hero swimming into the zone sets it lunging
    # along the water. The zone is the root (at the water's left edge, reaching to the surface) and
    # the shark sits `SHARK_RANGE` to its right, so it is on screen before the hero gets there.
    return {"name": "SharkLurk", "layer": "Default", "active": True, "components": [
        box([1.5, 5], (0, 2.5)), {"type": "LeaveTrigger", "target": "Shark", "message": "Attack"}], "children": [
        {"name": "Shark", "template": "Shark", "position": [SHARK_RANGE, 0]}]}


SHARK_RANGE = 11


def piranha():
    return {"name": "Piranha", "tag": "Enemy", "layer": "Enemy", "active": True, "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        box([0.55, 0.4]),
        {"type": "FishAI", "DestroyEffect": "EnemyDeathPuff", "deadSound": "sounds/enemy_death.sfx.json"},
        {"type": "Animator", "controller": "anim/fish.controller.json"},
        {"type": "GiveDamageToPlayer", "DamageToPlayer": 20},
        {"type": "ThisIsALivingEnemy"}], "children": [
        {"name": "Body", "components": [spr("piranha.svg", [0.5, 0.5], 5)]}]}


def fireball():
    return {"name": "FireBall", "layer": "Enemy", "active": True, "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "CircleCollider2D", "radius": 0.28, "isTrigger": True},
        {"type": "FireBallAI"},
        {"type": "Animator", "controller": "anim/fireball.controller.json"},
        {"type": "GiveDamageToPlayer", "DamageToPlayer": 30}], "children": [
        {"name": "Body", "components": [spr("fireball.svg", [0.5, 0.5], 5, "Front", 100)]}]}


def fire_evil():
    return {"name": "FireSweep", "layer": "Enemy", "active": True, "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        box([1.2, 1.3], (0, 0.65)),
        {"type": "FireEvil", "speed": 4, "canBeKill": False, "endPoint": "End", "sound": "sounds/fire_roar.sfx.json"},
        {"type": "Animator", "controller": "anim/fire_evil.controller.json"}], "children": [
        {"name": "Body", "components": [spr("fire_evil.svg", [0.5, 0.02], 6, "Front", 84)]},
        {"name": "End", "position": [-12, 0]}]}


def flame_nozzle():
    return {"name": "FlameNozzle", "layer": "Default", "active": True, "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        box([0.6, 1.6], (0, 0.9)),
        {"type": "Animator", "controller": "anim/flame.controller.json"},
        {"type": "FlameFire", "fireRate": 2.5, "damageToPlayer": 40}], "children": [
        {"name": "Nozzle", "components": [spr("nozzle.svg", [0.5, 0.95], 6, "Front", 84)]},
        {"name": "Flame", "position": [0, 0.1], "scale": [1, 0], "components": [spr("flame.svg", [0.5, 0.01], 5, "Front", 84)]}]}


# ---------------------------------------------------------------- clips and controllers

def curve(path, prop, keys, interp="smooth"):
    return {"path": path, "property": prop, "interpolation": interp, "keys": keys}


CLIPS = {
    "snail_walk": {"name": "walk", "length": 0.8, "loop": True, "curves": [
        curve("Body", "scale.x", [[0, 1], [0.4, 1.08], [0.8, 1]]), curve("Shell", "rotation", [[0, -3], [0.4, 3], [0.8, -3]])]},
    "snail_shell": {"name": "shell", "length": 0.25, "loop": False, "curves": [
        curve("Body", "scale.y", [[0, 1], [0.2, 0.15]]), curve("Shell", "position.y", [[0, 0.62], [0.25, 0.42]])]},
    "snail_shake": {"name": "shake", "length": 0.2, "loop": True, "curves": [
        curve("Body", "scale.y", [[0, 0.15]]), curve("Shell", "position.y", [[0, 0.42]]),
        curve("Shell", "rotation", [[0, -9], [0.1, 9], [0.2, -9]], "linear")]},
    "snail_die": {"name": "die", "length": 0.5, "loop": False, "curves": [
        curve("Shell", "rotation", [[0, 0], [0.5, 200]]), curve("Body", "scale.y", [[0, 1], [0.3, 0.3]])]},
    "bird_fly": {"name": "fly", "length": 0.35, "loop": True, "curves": [
        curve("Body/Wing", "rotation", [[0, -30], [0.17, 35], [0.35, -30]]),
        curve("Body", "position.y", [[0, 0.38], [0.17, 0.46], [0.35, 0.38]])]},
    "bird_fall": {"name": "fall", "length": 0.6, "loop": False, "curves": [
        curve("Body", "rotation", [[0, 0], [0.6, 180]]), curve("Body/Wing", "rotation", [[0, 60]])]},
    "skeleton_walk": {"name": "walk", "length": 0.6, "loop": True, "curves": [
        curve("Body", "rotation", [[0, -4], [0.3, 4], [0.6, -4]]),
        curve("Body", "position.y", [[0, 0], [0.15, 0.04], [0.3, 0], [0.45, 0.04], [0.6, 0]])]},
    "skeleton_hurt": {"name": "hurt", "length": 0.25, "loop": False, "curves": [
        curve("Body", "rotation", [[0, 12], [0.25, 0]]), curve("Body", "scale.x", [[0, 0.85], [0.25, 1]])]},
    "skeleton_die": {"name": "die", "length": 0.6, "loop": False, "curves": [
        curve("Body", "scale.y", [[0, 1], [0.4, 0.15]]), curve("Body", "scale.x", [[0, 1], [0.6, 1.4]])]},
    "spider_idle": {"name": "idle", "length": 0.5, "loop": True, "curves": [
        curve("Body", "scale.x", [[0, 1], [0.25, 1.1], [0.5, 1]])]},
    "bat_flap": {"name": "flap", "length": 0.25, "loop": True, "curves": [
        curve("Body", "scale.y", [[0, 1], [0.12, 0.6], [0.25, 1]]),
        curve("Body", "position.y", [[0, 0], [0.12, 0.06], [0.25, 0]])]},
    "eye_open": {"name": "open", "length": 0.15, "loop": False, "curves": [curve("Lid", "scale.y", [[0, 1], [0.15, 0.12]])]},
    "eye_close": {"name": "close", "length": 0.15, "loop": False, "curves": [curve("Lid", "scale.y", [[0, 0.12], [0.15, 1]])]},
    "running_coin_run": {"name": "run", "length": 0.3, "loop": True, "curves": [
        curve("Body", "rotation", [[0, -8], [0.15, 8], [0.3, -8]]),
        curve("Body", "position.y", [[0, 0], [0.075, 0.08], [0.15, 0], [0.225, 0.08], [0.3, 0]])]},
    "fish_swim": {"name": "swim", "length": 0.4, "loop": True, "curves": [
        curve("Body", "scale.x", [[0, 1], [0.2, 0.92], [0.4, 1]]), curve("Body", "rotation", [[0, -5], [0.2, 5], [0.4, -5]])]},
    "fireball_burn": {"name": "burn", "length": 0.3, "loop": True, "curves": [
        curve("Body", "scale.x", [[0, 1], [0.15, 0.85], [0.3, 1]]), curve("Body", "scale.y", [[0, 1], [0.15, 1.1], [0.3, 1]])]},
    "fire_evil_burn": {"name": "burn", "length": 0.4, "loop": True, "curves": [
        curve("Body", "scale.y", [[0, 1], [0.2, 1.12], [0.4, 1]]), curve("Body", "scale.x", [[0, 1], [0.2, 0.94], [0.4, 1]])]},
    "flame_idle": {"name": "idle", "length": 0.1, "loop": True, "curves": [curve("Flame", "scale.y", [[0, 0]], "constant")]},
    # The flare: the jet shoots up, burns, and dies down; "Stopped" closes the harm window as it does.
    "flame_flare": {"name": "flare", "length": 1.0, "loop": False, "curves": [
        curve("Flame", "scale.y", [[0, 0], [0.12, 1.1], [0.2, 0.95], [0.55, 1.05], [0.85, 0.15], [1.0, 0]]),
        curve("Flame", "scale.x", [[0, 0.6], [0.12, 1], [0.55, 0.9], [1.0, 0.6]])],
        "events": [{"time": 0.8, "function": "Stopped"}]},
}


def controller(params, clips, default, states, transitions):
    return {"parameters": params, "clips": [c + ".clip.json" for c in clips], "defaultState": default,
            "states": [{"name": n, "clip": c} for n, c in states], "transitions": transitions}


def when(param, mode="If", **kw):
    c = {"parameter": param, "mode": mode}
    c.update(kw)
    return c


def trans(src, dst, conds=None, **kw):
    t = {"from": src, "to": dst}
    if conds:
        t["conditions"] = conds
    t.update(kw)
    return t


P = lambda n, t: {"name": n, "type": t}
WALKER_PARAMS = [dict(P("speed", "float"), default=0), P("hurt", "trigger"), P("die", "trigger")]
CONTROLLERS = {
    "snail": controller(WALKER_PARAMS + [P("hit", "bool"), P("shake", "trigger")],
                        ["snail_walk", "snail_shell", "snail_shake", "snail_die"], "Walk",
                        [("Walk", "walk"), ("Shell", "shell"), ("Shake", "shake"), ("Dead", "die")],
                        [trans("Any", "Dead", [when("die")]), trans("Walk", "Shell", [when("hit")]),
                         trans("Shell", "Shake", [when("shake")]), trans("Shake", "Walk", [when("hit", "IfNot")]),
                         trans("Shell", "Walk", [when("hit", "IfNot")])]),
    "bird": controller(WALKER_PARAMS + [P("fall", "trigger")], ["bird_fly", "bird_fall"], "Fly",
                       [("Fly", "fly"), ("Fall", "fall")], [trans("Any", "Fall", [when("fall")])]),
    "skeleton": controller(WALKER_PARAMS, ["skeleton_walk", "skeleton_hurt", "skeleton_die"], "Walk",
                           [("Walk", "walk"), ("Hurt", "hurt"), ("Dead", "die")],
                           [trans("Any", "Dead", [when("die")]),
                            trans("Any", "Hurt", [when("hurt")], canTransitionToSelf=True),
                            trans("Hurt", "Walk", exitTime=1, duration=0.05)]),
    "spider": controller([], ["spider_idle"], "Idle", [("Idle", "idle")], []),
    "bat": controller([], ["bat_flap"], "Flap", [("Flap", "flap")], []),
    "eye": controller([dict(P("close", "bool"), default=False)], ["eye_open", "eye_close"], "Open",
                      [("Open", "open"), ("Closed", "close")],
                      [trans("Open", "Closed", [when("close")]), trans("Closed", "Open", [when("close", "IfNot")])]),
    "running_coin": controller([], ["running_coin_run"], "Run", [("Run", "run")], []),
    "fish": controller([], ["fish_swim"], "Swim", [("Swim", "swim")], []),
    "fireball": controller([], ["fireball_burn"], "Burn", [("Burn", "burn")], []),
    "fire_evil": controller([], ["fire_evil_burn"], "Burn", [("Burn", "burn")], []),
    "flame": controller([P("fire", "trigger")], ["flame_idle", "flame_flare"], "Idle",
                        [("Idle", "idle"), ("Flare", "flare")],
                        [trans("Any", "Flare", [when("fire")], canTransitionToSelf=True),
                         trans("Flare", "Idle", exitTime=1, duration=0)]),
}

# ---------------------------------------------------------------- sounds

def env(a, d, s, r):
    return {"attack": a, "decay": d, "sustain": s, "release": r}


SFX = {
    "monster_show_up": {"volume": 0.7, "layers": [
        {"wave": "saw", "freq": 140, "freqEnd": 420, "duration": 0.25, "envelope": env(0.01, 0.1, 0.6, 0.1), "lowpass": 2200},
        {"wave": "noise", "freq": 3000, "duration": 0.2, "volume": 0.4, "envelope": env(0.005, 0.1, 0.3, 0.1),
         "lowpass": 1800, "seed": 11}]},
    "spider_drop": {"volume": 0.6, "layers": [
        {"wave": "triangle", "freq": 900, "freqEnd": 260, "duration": 0.18, "envelope": env(0.002, 0.08, 0.4, 0.06)}]},
    "search_light": {"volume": 0.25, "layers": [
        {"wave": "sine", "freq": 110, "duration": 1.0, "envelope": env(0.0, 0.0, 1.0, 0.0)},
        {"wave": "sine", "freq": 220, "duration": 1.0, "volume": 0.3, "envelope": env(0.0, 0.0, 1.0, 0.0)}]},
    "fish_splash": {"volume": 0.7, "layers": [
        {"wave": "noise", "freq": 8000, "duration": 0.3, "envelope": env(0.002, 0.12, 0.3, 0.15), "lowpass": 3500, "seed": 5},
        {"wave": "sine", "freq": 500, "freqEnd": 160, "duration": 0.12, "volume": 0.5, "envelope": env(0.002, 0.05, 0.4, 0.05)}]},
    "fire_roar": {"volume": 0.45, "layers": [
        {"wave": "noise", "freq": 900, "duration": 1.0, "envelope": env(0.0, 0.0, 1.0, 0.0), "lowpass": 700, "seed": 3}]},
    "spawn_pop": {"volume": 0.6, "layers": [
        {"wave": "square", "duty": 0.4, "freq": 200, "freqEnd": 640, "duration": 0.1, "envelope": env(0.002, 0.05, 0.4, 0.05),
         "lowpass": 3000}]},
}


def main():
    files.write_texts(SPRITES, ART)
    templates = [snail(), bird(), skeleton(), hanging_monster(), ambush_zone(), spider(False), spider(True), bat(),
                 search_light_eye(), swinging_axe(), running_coin(), spawner("MonsterHatch", ["EnemyCrawler", "Snail"], 4, 1.2, 2.2),
                 spawner_trigger(), skeleton_ambush(), hatch_ambush(), fish_jumper(), shark(), shark_lurk(), piranha(), fireball(), fire_evil(), flame_nozzle()]
    for t in templates:
        files.write_json(os.path.join(TEMPLATES, t["name"] + ".json"), t)
    for name, c in CLIPS.items():
        files.write_json(os.path.join(ANIM, name + ".clip.json"), c, indent=1)
    for name, c in CONTROLLERS.items():
        files.write_json(os.path.join(ANIM, name + ".controller.json"), c, indent=1)
    for name, s in SFX.items():
        files.write_json(os.path.join(SOUNDS, name + ".sfx.json"), s, indent=1)


if __name__ == "__main__":
    main()
