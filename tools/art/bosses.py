#!/usr/bin/env python3
"""Writes the bosses' art, clips, controllers, sounds and templates: the quarry brute (the first
boss) and its stones, falling spikes, boomerang pick and ground flames; the iron ogre (the super
boss) and its grenade; the arena's trigger, one-way gate, screen bar with the white fade, and the
floating bar.

The brute is drawn facing RIGHT at a positive x scale (it turns by mirroring). The ogre is drawn
facing right too but its template carries x scale -1: it faces left at the scale it starts with,
so its grenade angle (positive scale: up and to the right) follows the way it looks.
Ink-outlined flat style, like tools/art/monsters.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_files as files  # noqa: E402
from enemies import INK  # noqa: E402
from monsters import curve, controller, when, trans, P, env  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPRITES = os.path.join(ROOT, "content", "sprites", "bosses")
TEMPLATES = os.path.join(ROOT, "content", "templates")
ANIM = os.path.join(ROOT, "content", "anim")
SOUNDS = os.path.join(ROOT, "content", "sounds")
PPU = 84
RIM = '#fff4d6'
STONE, STONE_DARK, STONE_LIGHT = "#8d8a80", "#5f5c55", "#b9b5a8"
MOSS = "#7fa347"
IRON, IRON_DARK, IRON_LIGHT = "#6e7682", "#474d57", "#9aa3ae"
OGRE, OGRE_DARK, OGRE_LIGHT = "#b0744a", "#7d4e2e", "#c98e60"
LEATHER, LEATHER_LIGHT = "#5a3a22", "#8a6040"
BONE = "#efe4c8"


def svg(w, h, body, note):
    return files.svg(w, h, body, note)


def rivets(points, r=3):
    return "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="{IRON_LIGHT}" stroke="{INK}" stroke-width="1.5"/>\n'
                   for x, y in points)


def eye(cx, cy, r=6, iris="#ff7a1a"):
    return (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{iris}" stroke="{INK}" stroke-width="2.5"/>\n'
            f'  <circle cx="{cx + r * 0.3}" cy="{cy}" r="{r * 0.45}" fill="{INK}"/>\n')


ART = {
    # ---------------------------------------------------------------- the quarry brute
    "brute_torso.svg": svg(150, 140, f'''  <path d="M20 120 C6 80 14 30 50 16 C80 6 120 12 136 44 C150 74 140 110 124 126 Z" fill="none" stroke="{RIM}" stroke-width="9" opacity="0.8"/>
  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M22 118 C8 80 16 32 52 18 C82 8 118 14 134 46 C148 76 138 108 122 124 Z" fill="{STONE}"/>
    <path d="M40 124 L118 124 L112 136 L46 136 Z" fill="{STONE_DARK}"/>
  </g>
  <path d="M50 40 L70 60 L62 86 M98 34 L92 58 L112 80" stroke="{STONE_DARK}" stroke-width="4" fill="none" stroke-linecap="round"/>
  <path d="M40 30 C56 20 80 18 96 22" stroke="{STONE_LIGHT}" stroke-width="5" fill="none" stroke-linecap="round"/>
  <path d="M28 60 C26 46 34 34 44 28 L50 38 C40 44 36 52 36 62 Z" fill="{MOSS}"/>
  <circle cx="84" cy="78" r="14" fill="#ff9a3a" stroke="{INK}" stroke-width="4"/>
  <circle cx="84" cy="78" r="6" fill="#ffe27a"/>
''', "The brute's stone chest with its glowing core, facing right. Joint: its hips (75, 130)."),
    "brute_head.svg": svg(90, 80, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round">
    <path d="M8 60 C4 30 20 8 46 6 C70 4 86 24 84 52 C82 70 70 76 46 76 C24 76 10 72 8 60 Z" fill="{STONE}"/>
    <path d="M40 56 L80 52 L78 66 L42 70 Z" fill="{STONE_DARK}"/>
  </g>
  <path d="M30 30 L52 36 M60 34 L80 28" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>
{eye(44, 44, 6)}{eye(70, 42, 6)}  <path d="M46 62 L52 58 L58 62 L64 58 L70 62" stroke="#f1ead6" stroke-width="3" fill="none"/>
  <path d="M16 24 C24 12 40 8 52 10" stroke="{STONE_LIGHT}" stroke-width="4" fill="none" stroke-linecap="round"/>
''', "The brute's head, looking right. Joint: its neck (40, 74)."),
    "brute_arm.svg": svg(60, 130, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M14 8 C30 2 46 6 48 20 L44 80 L16 80 Z" fill="{STONE}"/>
    <path d="M6 84 C4 72 16 66 30 66 C46 66 56 74 54 90 C54 112 44 124 30 124 C14 124 6 110 6 84 Z" fill="{STONE_DARK}"/>
  </g>
  <path d="M16 92 L44 92 M14 106 L44 106" stroke="{INK}" stroke-width="3"/>
''', "The brute's arm ending in a boulder fist, hanging. Joint: the shoulder (30, 12)."),
    "brute_leg.svg": svg(56, 70, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round">
    <path d="M10 6 L46 6 L44 44 L12 44 Z" fill="{STONE_DARK}"/>
    <path d="M4 44 L54 44 L52 66 L4 66 Z" fill="{STONE}"/>
  </g>
''', "The brute's stubby leg and foot. Joint: the hip (28, 8)."),
    "stone.svg": svg(40, 40, f'''  <circle cx="20" cy="20" r="17" fill="none" stroke="{RIM}" stroke-width="6" opacity="0.85"/>
  <path d="M6 22 C4 10 14 4 22 4 C32 4 38 12 36 22 C34 32 26 36 18 36 C10 36 7 30 6 22 Z" fill="{STONE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M12 14 C16 9 22 8 26 9" stroke="{STONE_LIGHT}" stroke-width="3" fill="none" stroke-linecap="round"/>
''', "A thrown stone. Joint: its middle."),
    "spike.svg": svg(36, 70, f'''  <path d="M4 4 L32 4 L18 66 Z" fill="{STONE_DARK}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M10 8 L18 50" stroke="{STONE_LIGHT}" stroke-width="3" stroke-linecap="round"/>
''', "A stalactite that drops point first. Joint: its middle."),
    "pick.svg": svg(80, 80, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M36 10 L44 10 L44 72 L36 72 Z" fill="#7a4a26"/>
    <path d="M6 24 C20 6 60 6 74 24 C60 18 20 18 6 24 Z" fill="{IRON_LIGHT}"/>
  </g>
''', "The brute's spinning pick. Joint: its middle."),
    "flame.svg": svg(60, 110, '''  <path d="M30 108 C6 108 2 82 12 62 C16 70 20 70 20 64 C14 40 24 20 30 2 C38 26 48 46 46 66 C50 60 54 62 54 70 C60 94 52 108 30 108 Z"
        fill="#ff7a1a" stroke="#8a2a06" stroke-width="4" stroke-linejoin="round" opacity="0.95"/>
  <path d="M30 102 C16 102 12 88 18 74 C22 82 26 80 26 72 C30 82 40 86 40 92 C42 100 38 102 30 102 Z" fill="#ffe066"/>
''', "A ground flame rising from its base. Joint: its base (30, 108)."),
    "warn.svg": svg(80, 20, '''  <ellipse cx="40" cy="10" rx="36" ry="7" fill="#ff5a1a" opacity="0.55"/>
  <ellipse cx="40" cy="10" rx="20" ry="4" fill="#ffd23e" opacity="0.9"/>
''', "The glow on the floor where a flame is about to burst. Joint: its middle."),
    "dive_glow.svg": svg(120, 120, '''  <circle cx="60" cy="60" r="56" fill="#ffb347" opacity="0.6"/>
  <circle cx="60" cy="60" r="36" fill="#ffe27a" opacity="0.85"/>
''', "The glow round the brute while it dives. Joint: its middle."),
    # ---------------------------------------------------------------- the iron ogre
    "ogre_torso.svg": svg(170, 136, f'''  <path d="M20 126 C4 88 10 36 48 16 C84 0 132 4 152 34 C168 62 164 104 148 126 Z" fill="none" stroke="{RIM}" stroke-width="9" opacity="0.8"/>
  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M22 124 C6 88 12 38 50 18 C86 2 130 6 150 36 C166 64 162 104 146 124 Z" fill="{OGRE}"/>
    <path d="M64 96 C60 70 80 52 104 54 C128 56 140 76 136 98 Z" fill="{OGRE_LIGHT}" stroke="none"/>
    <path d="M46 20 C70 40 108 70 138 100" fill="none" stroke="{LEATHER}" stroke-width="18"/>
    <path d="M14 100 C50 92 120 90 160 98 L158 122 C120 116 52 118 18 126 Z" fill="{IRON}"/>
    <rect x="88" y="94" width="28" height="28" rx="4" fill="{IRON_LIGHT}"/>
    <path d="M34 124 L142 124 L136 134 L40 134 Z" fill="{OGRE_DARK}"/>
  </g>
  <path d="M46 20 C70 40 108 70 138 100" fill="none" stroke="{LEATHER_LIGHT}" stroke-width="4" stroke-dasharray="8 10"/>
  <path d="M96 102 L108 102 L108 114 L96 114 Z" fill="none" stroke="{INK}" stroke-width="3"/>
{rivets([(30, 110), (50, 106), (70, 104), (134, 104), (150, 106)])}  <path d="M36 44 C40 34 48 28 56 26 M30 70 L42 64" stroke="{OGRE_DARK}" stroke-width="4" fill="none" stroke-linecap="round"/>
  <path d="M60 30 C76 20 98 18 112 20" stroke="{OGRE_LIGHT}" stroke-width="5" fill="none" stroke-linecap="round"/>
''', "The iron ogre's chest and belly under a leather strap and an iron belt, facing right. Joint: its hips (85, 128)."),
    "ogre_head.svg": svg(96, 88, f'''  <path d="M12 66 C6 40 20 14 50 12 C76 10 92 30 90 56 C88 78 72 84 50 84 C28 84 14 78 12 66 Z" fill="none" stroke="{RIM}" stroke-width="8" opacity="0.8"/>
  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M22 18 C10 14 4 6 6 2 C16 4 28 8 34 14 Z" fill="{BONE}"/>
    <path d="M14 66 C8 42 22 16 50 14 C74 12 90 30 88 56 C86 76 72 82 50 82 C30 82 16 76 14 66 Z" fill="{OGRE}"/>
    <path d="M12 44 C12 20 30 6 52 6 C76 6 92 22 92 42 L92 48 L12 48 Z" fill="{IRON_DARK}"/>
    <path d="M48 48 L48 64 L60 64 L60 48" fill="{IRON_DARK}"/>
    <path d="M46 70 C58 66 76 64 88 62" fill="none"/>
    <path d="M56 70 L60 58 L66 68 Z M74 66 L78 54 L84 64 Z" fill="{BONE}" stroke-width="3"/>
  </g>
  <path d="M62 32 L88 30" stroke="#ff5533" stroke-width="7" stroke-linecap="round"/>
  <circle cx="80" cy="31" r="4" fill="#ffe27a"/>
  <path d="M22 20 C30 12 44 10 56 10" stroke="{IRON_LIGHT}" stroke-width="4" fill="none" stroke-linecap="round"/>
{rivets([(20, 42), (36, 42), (70, 42), (84, 42)])}''', "The ogre's head under an iron helm with a glowing slit, tusks jutting from its jaw, looking right. Joint: its neck (46, 82)."),
    "ogre_arm.svg": svg(76, 150, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M20 26 L56 26 L52 94 L24 94 Z" fill="{OGRE_DARK}"/>
    <path d="M8 96 L68 96 L68 128 C62 146 16 146 10 128 Z" fill="{IRON}"/>
    <path d="M6 34 C2 14 18 4 38 4 C58 4 74 14 70 34 Z" fill="{IRON_DARK}"/>
    <path d="M18 10 L14 0 L26 6 M50 6 L62 0 L58 10" fill="{IRON_LIGHT}" stroke-width="3"/>
  </g>
  <path d="M18 112 L60 112 M22 126 L56 126" stroke="{IRON_LIGHT}" stroke-width="3"/>
  <path d="M24 96 L24 106 M38 96 L38 106 M52 96 L52 106" stroke="{INK}" stroke-width="3"/>
  <path d="M16 16 C24 10 34 8 44 9" stroke="{IRON_LIGHT}" stroke-width="4" fill="none" stroke-linecap="round"/>
{rivets([(14, 28), (38, 28), (62, 28)])}''', "The ogre's arm: a spiked iron pauldron, a bare arm and a riveted gauntlet fist. Joint: the shoulder (38, 16)."),
    "ogre_leg.svg": svg(74, 92, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">
    <path d="M14 6 L60 6 L56 54 L18 54 Z" fill="{LEATHER}"/>
    <path d="M6 52 L56 52 C68 54 72 66 70 88 L6 88 Z" fill="{IRON}"/>
    <path d="M46 66 C56 64 66 70 68 80" fill="none"/>
  </g>
  <path d="M10 70 L50 70" stroke="{IRON_LIGHT}" stroke-width="3"/>
  <path d="M22 10 L20 48 M40 10 L40 48" stroke="{LEATHER_LIGHT}" stroke-width="3"/>
{rivets([(14, 60), (30, 60), (46, 60)])}''', "The ogre's leg in leather breeches and an iron boot, toe forward. Joint: the hip (37, 10)."),
    "bomb.svg": svg(44, 44, f'''  <circle cx="22" cy="25" r="16" fill="{IRON_DARK}" stroke="{INK}" stroke-width="4"/>
  <path d="M22 9 L26 3" stroke="#7a4a26" stroke-width="4" stroke-linecap="round"/>
  <circle cx="27" cy="3" r="3" fill="#ffd23e"/>
  <path d="M14 18 C17 14 21 13 24 13" stroke="{IRON_LIGHT}" stroke-width="3" fill="none" stroke-linecap="round"/>
''', "The ogre's bomb with a lit fuse. Joint: its middle."),
    # ---------------------------------------------------------------- the arena
    "gate.svg": svg(84, 336, f'''  <g stroke="{INK}" stroke-width="5" stroke-linejoin="round">
    <rect x="6" y="4" width="72" height="328" rx="4" fill="#6b4a2c"/>
  </g>
  <path d="M24 10 L24 326 M42 10 L42 326 M60 10 L60 326" stroke="#4a3119" stroke-width="4"/>
  <path d="M8 60 L76 60 M8 170 L76 170 M8 280 L76 280" stroke="{IRON}" stroke-width="12"/>
  <path d="M20 322 L30 332 L40 322 L50 332 L60 322 L70 332" stroke="{IRON_LIGHT}" stroke-width="4" fill="none"/>
''', "The arena's portcullis of planks and iron bands. Joint: its middle."),
    "bar_back.svg": svg(100, 16, f'''  <rect x="2" y="2" width="96" height="12" rx="5" fill="#2b2a1f" stroke="{RIM}" stroke-width="2"/>
''', "The floating bar's frame. Joint: its left middle (2, 8)."),
    "bar_fill.svg": svg(100, 16, '''  <rect x="4" y="4" width="92" height="8" rx="3" fill="#e23d3d"/>
''', "The floating bar's fill. Joint: its left middle (4, 8)."),
    "brute_icon.svg": svg(80, 80, f'''  <circle cx="40" cy="40" r="36" fill="#3b3226" stroke="{RIM}" stroke-width="4"/>
  <path d="M14 58 C10 34 22 16 40 14 C58 12 70 28 68 50 C66 64 56 68 40 68 C26 68 16 66 14 58 Z" fill="{STONE}" stroke="{INK}" stroke-width="4"/>
{eye(32, 42, 5)}{eye(52, 40, 5)}''', "The brute's face for the boss bar."),
    "ogre_icon.svg": svg(80, 80, f'''  <circle cx="40" cy="40" r="36" fill="#3b3226" stroke="{RIM}" stroke-width="4"/>
  <path d="M14 62 C10 36 22 18 40 16 C58 14 70 30 68 52 C66 66 56 70 40 70 C26 70 16 68 14 62 Z" fill="{OGRE}" stroke="{INK}" stroke-width="4"/>
  <path d="M16 30 C24 12 56 10 66 30 L64 38 L18 38 Z" fill="{IRON_DARK}" stroke="{INK}" stroke-width="4"/>
  <path d="M30 46 L50 46" stroke="#ff5533" stroke-width="5" stroke-linecap="round"/>
''', "The ogre's face for the boss bar."),
    "boss_bar_frame.svg": svg(480, 44, f'''  <rect x="3" y="3" width="474" height="38" rx="12" fill="#2b2a1f" stroke="{RIM}" stroke-width="4"/>
''', "The screen boss bar's frame."),
    "boss_bar_fill.svg": svg(460, 26, '''  <rect x="0" y="0" width="460" height="26" rx="8" fill="#d9372e"/>
  <rect x="0" y="2" width="460" height="7" rx="3" fill="#ff8a6a"/>
''', "The screen boss bar's fill."),
}


def spr(name, pivot, order=5, layer="Enemy", ppu=PPU, color=None):
    s = {"type": "SpriteRenderer", "sprite": {"path": f"sprites/bosses/{name}", "pixelsPerUnit": ppu, "pivot": pivot},
         "sortingLayer": layer, "orderInLayer": order}
    if color:
        s["color"] = color
    return s


def box(size, offset=(0, 0), trigger=True):
    return {"type": "BoxCollider2D", "size": list(size), "offset": list(offset), "isTrigger": trigger}


def node(name, pos, comps=None, children=None, **kw):
    n = {"name": name, "position": list(pos)}
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    n.update(kw)
    return n


S = lambda n: f"sounds/{n}.sfx.json"

# ---------------------------------------------------------------- the brute

BRUTE_BODY = node("Body", (0, 0), children=[
    node("ArmBack", (-0.5, 1.45), [spr("brute_arm.svg", [0.5, 0.91], 2, color=[0.78, 0.76, 0.72, 1])]),
    node("LegBack", (-0.35, 0.7), [spr("brute_leg.svg", [0.5, 0.89], 3, color=[0.78, 0.76, 0.72, 1])]),
    node("LegFront", (0.35, 0.7), [spr("brute_leg.svg", [0.5, 0.89], 4)]),
    node("Torso", (0, 0.3), [spr("brute_torso.svg", [0.5, 0.07], 5)]),
    node("Head", (0.25, 1.75), [spr("brute_head.svg", [0.44, 0.07], 6)]),
    node("ArmFront", (0.55, 1.4), [spr("brute_arm.svg", [0.5, 0.91], 7)]),
])


# Where the brute flies to and reappears, from where it stands when the fight starts (both boss
# pits put it about 14 tiles from the pit's mouth with a ledge on either side): hovering spots
# beside the ledges and low enough to stay in view under the boss bar, and the floor and ledge
# tops. The groups are set loose at the start.
FLY_POINTS = [(-13, 4), (-5, 4.5), (3, 4)]
DISAPPEAR_POINTS = [(-13, 0), (-5, 0), (3, 0), (-10, 6), (0, 6)]


def point_group(name, points):
    return node(name, (0, 0), children=[node(f"{name[:-1]} {i + 1}", p) for i, p in enumerate(points)])


def brute(name, fields, order):
    comps = [
        {"type": "Rigidbody2D", "bodyType": 1},
        box([1.5, 2.0], (0, 1.0)),
        {"type": "Controller2D", "collisionMask": ["Ground"], "horizontalRayCount": 4, "verticalRayCount": 4},
        {"type": "Animator", "controller": "anim/brute.controller.json"},
        {"type": "GhostTrail", "target": "Body/Torso", "interval": 0.05, "lifetime": 0.35, "startAlpha": 0.5,
         "tint": [1, 0.7, 0.4, 1]},
        dict({"type": "BOSS_1"}, **fields),
        {"type": "Boss1AttackOrder", "attackOrders": order},
        {"type": "ThisIsALivingEnemy"},
    ]
    return {"name": name, "tag": "Enemy", "layer": "Enemy", "active": True, "components": comps, "children": [
        {"name": "Hurtbox", "layer": "Default", "components": [
            box([1.4, 1.9], (0, 1.0)), {"type": "GiveDamageToPlayer", "DamageToPlayer": 40, "canBeHitByOther": False}]},
        BRUTE_BODY,
        node("MeleePoint", (1.1, 0.9)),
        node("AttackPoint", (0.8, 1.9)),
        node("CenterPoint", (0, 1.0)),
        node("Hand", (0.7, 1.2)),
        node("DiveGlow", (0, 1.0), [spr("dive_glow.svg", [0.5, 0.5], 1, "Front", 60)]),
        point_group("FlyPoints", FLY_POINTS),
        point_group("DisappearPoints", DISAPPEAR_POINTS),
    ]}


BRUTE_FIELDS = {
    "bossIcon": {"path": "sprites/bosses/brute_icon.svg", "pixelsPerUnit": 100},
    "speed": 1.6, "health": 2000, "forceKnockBack": 8, "knockBackCooldown": 1.5,
    "checkTargetSize": [40, 10], "centerPoint": "CenterPoint", "MeleePoint": "MeleePoint", "attackPoint": "AttackPoint", "BA_startPoint": "Hand",
    "FlyingAttackDurationFX": "DiveGlow", "characterImage": "Body",
    "flyPointGroup": "FlyPoints", "disappearPointGroup": "DisappearPoints",
    "meleeDamageZone": 0.9, "givePlayerDamage": 120, "MA_rate": 2.2,
    "whiteMaterial": [1, 0.55, 0.45, 0.75],
    "dieExplosionFX": "BossExplosion", "dieExplosionSound": S("explosion"), "deadFX": "EnemyDeathPuff",
    "showupSound": S("boss_roar"), "attackSound": S("boss_punch"), "hurtSound": S("enemy_hurt"),
    "deadSound": S("boss_roar"), "soundDestroy": S("explosion"),
    "disappearSound": S("boss_vanish"), "throwSound": S("boss_throw"), "speedAttackSound": S("boss_roar"),
    "Stone": "BossStone", "speadBullet": 5, "ts_timeToLive": 5, "speedAttackTime": 2.5, "Speed": 2.6,
    "SuperAttackBullet": "BossGroundFlame", "superAttackSound": S("boss_slam"), "attackTimes": 3, "delayPerAttack": 1.2,
    "fallingAttackBullet": "BossFallingRow", "numberBulletFA": 4, "delayFA": 1, "speedFA": 14, "spaceFA": 2.2,
    "soundBPrepareFA": S("boss_rumble"), "soundAttackFA": S("boss_slam"), "layerGround": ["Ground"],
    "fly_speed": 5, "waitingBeforeAttack": 1, "flyAttackSpeed": 11, "flyingAttackDamage": 120,
    "FlyingAttackBeginFX": "EnemyHitSpark", "FlyingAttackEndFX": "BossExplosion",
    "soundFlyingAttackPrepare": S("boss_rumble"), "soundFlyingAttackExplosion": S("explosion"), "airAttackSound": S("boss_throw"),
    "spreadBullet": "SpreadBurst", "spreadBulletAttackSound": S("boss_throw"),
    "TA_Tornado": "TornadoBurst", "TA_damagePerBullet": 80, "TA_bulletSpeed": 5, "TA_sound": S("boss_slam"),
    "BA_bullet": "BossPick", "BA_distance": 7, "BA_bulletSpeed": 120, "BA_soundBegin": S("boss_throw"),
    "BA_soundEnd": S("boss_throw"), "animationEventTimeout": 3,
}

# Level 6's brute: walks and punches, and between blows works through all ten of its attacks in
# a fixed round a player can learn: stones, a charge, a dive from the air, the falling spikes, a
# vanishing trick, a burst of shots from the air, the flames, stones from the air, the tornado and
# the pick. Ground attacks alternate with air ones so the hero gets a turn at it on the floor;
# the slot delays give room to answer.
LEVEL6_ORDER = [{"delayMin": 1.5, "delayMax": 2.5, "attackRandomList": [a]} for a in (2, 3, 6, 5, 1, 8, 4, 7, 9, 10)]


# The finale's brute comes back as a strong enemy with a floating bar: its death finishes nothing.
# Quicker between attacks, and the air attacks and the vanishing trick come sooner.
FINALE_ORDER = [
    {"delayMin": 1.2, "delayMax": 2, "attackRandomList": [2, 3]},
    {"delayMin": 1.2, "delayMax": 2, "attackRandomList": [6, 8]},
    {"delayMin": 1.2, "delayMax": 2, "attackRandomList": [5, 10]},
    {"delayMin": 1.0, "delayMax": 1.6, "attackRandomList": [1, 7]},
    {"delayMin": 1.2, "delayMax": 2, "attackRandomList": [4, 9]},
]


def brute_templates():
    b = brute("Brute", BRUTE_FIELDS, LEVEL6_ORDER)
    elite = brute("BruteElite", dict(BRUTE_FIELDS, bossType=1, health=1500, speed=2.0, healthBarOffset=[0, 2.7]),
                  FINALE_ORDER)
    return [b, elite]


def stone():
    return {"name": "BossStone", "layer": "Enemy", "active": True, "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "CircleCollider2D", "radius": 0.22, "isTrigger": True},
        {"type": "ChasingStone", "speedMin": 4, "speedMax": 5, "ExplosionFx": "EnemyHitSpark", "destroySound": S("crate_hit")},
        {"type": "GiveDamageToPlayer", "DamageToPlayer": 60, "isDestroyWhenHitPlayer": True, "DestroyFx": "EnemyHitSpark"},
        {"type": "AutoRotate", "speed": 360}], "children": [
        node("Body", (0, 0), [spr("stone.svg", [0.5, 0.5], 6, "Front", 90)])]}


def falling_row():
    return [{"name": "BossFallingRow", "layer": "Default", "active": True, "components": [
        {"type": "FallingProjectileBullet", "bullet": "BossFallingSpike", "numberBullet": 4, "delay": 1, "speed": 14,
         "space": 2.2}]},
        {"name": "BossFallingSpike", "layer": "Enemy", "active": True, "components": [
            {"type": "Rigidbody2D", "bodyType": 1},
            box([0.35, 0.7]),
            {"type": "FallingProjectileBulletBullet", "targetLayer": ["Player", "Ground"], "damageToGive": 80,
             "ExplosionFX": "EnemyHitSpark", "soundExplosion": S("crate_hit")}], "children": [
            node("Body", (0, 0), [spr("spike.svg", [0.5, 0.5], 6, "Front", 90)])]}]


def pick():
    return {"name": "BossPick", "layer": "Enemy", "active": True, "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": True},
        {"type": "GiveDamageToPlayer", "DamageToPlayer": 80, "canBeHitByOther": False},
        {"type": "AutoRotate", "speed": -720}], "children": [
        node("Body", (0, 0), [spr("pick.svg", [0.5, 0.5], 6, "Front", 84)])]}


def ground_flame():
    # A super-attack wave: it finds the floor under the hero, glows there, bursts for a second.
    return {"name": "BossGroundFlame", "layer": "Default", "active": True, "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        box([0.8, 1.6], (0, 0.8)),
        {"type": "Boss_SuperAttackFlame", "layerGround": ["Ground", "Platform"], "timeOn": 0.9, "damage": 80,
         "beginParticSys": "Warn", "FX1": ["Flame"], "sound": S("fire_roar")},
        {"type": "TimedRemoval", "lifeTime": 2.2}], "children": [
        node("Warn", (0, 0.05), [spr("warn.svg", [0.5, 0.5], 3, "Front", 84),
                                 {"type": "ParticleEmitter", "looping": True, "rateOverTime": 18, "startLifetime": 0.4,
                                  "startSpeed": 1.2, "startSize": 0.12, "startColor": [1, 0.6, 0.2, 0.9],
                                  "shapeAngle": 20, "shapeRadius": 0.35, "maxParticles": 16, "sortingLayer": "Front"}]),
        node("Flame", (0, 0), [spr("flame.svg", [0.5, 0.01], 6, "Front", 84),
                               {"type": "ParticleEmitter", "looping": True, "playOnAwake": False, "rateOverTime": 30,
                                "startLifetime": 0.5, "startSpeed": 3, "startSize": 0.18, "startColor": [1, 0.75, 0.2, 1],
                                "colorOverLifetime": True, "endColor": [0.8, 0.2, 0.05, 0], "shapeAngle": 15,
                                "shapeRadius": 0.3, "maxParticles": 24, "sortingLayer": "Front"}], active=False)]}


def explosion():
    return {"name": "BossExplosion", "layer": "Default", "components": [
        {"type": "ParticleEmitter", "looping": False, "duration": 0.1, "rateOverTime": 0, "bursts": [[0, 30]],
         "startLifetime": 0.7, "startSpeed": 4, "startSize": 0.35, "startColor": [1, 0.78, 0.3, 1],
         "colorOverLifetime": True, "endColor": [0.5, 0.2, 0.1, 0], "gravityModifier": -0.05, "shapeAngle": 180,
         "shapeRadius": 0.4, "maxParticles": 40, "sortingLayer": "Front"},
        {"type": "TimedRemoval", "lifeTime": 1.0}]}


# ---------------------------------------------------------------- the iron ogre

# Drawn to the right: the far limbs are tinted darker, the near ones overlap the body.
BACK_TINT = [0.78, 0.76, 0.72, 1]
OGRE_BODY = node("Body", (0, 0), children=[
    node("ArmBack", (-0.5, 1.95), [spr("ogre_arm.svg", [0.5, 0.893], 2, color=BACK_TINT)]),
    node("LegBack", (-0.38, 0.88), [spr("ogre_leg.svg", [0.5, 0.891], 3, color=BACK_TINT)]),
    node("LegFront", (0.36, 0.88), [spr("ogre_leg.svg", [0.5, 0.891], 4)]),
    node("Torso", (0, 0.78), [spr("ogre_torso.svg", [0.5, 0.059], 5)]),
    node("Head", (0.3, 1.98), [spr("ogre_head.svg", [0.48, 0.068], 6)]),
    node("ArmFront", (0.62, 1.9), [spr("ogre_arm.svg", [0.5, 0.893], 7)]),
])


def ogre():
    # Facing: drawn to the right, authored at x scale -1 so it starts looking left (see the top).
    return {"name": "IronOgre", "tag": "Enemy", "layer": "Enemy", "active": True, "scale": [-1, 1], "components": [
        {"type": "Rigidbody2D", "bodyType": 0, "gravityScale": 3, "freezeRotation": True, "mass": 50},
        box([1.7, 2.3], (0, 1.15), False),
        box([1.9, 2.4], (0, 1.2)),
        {"type": "Animator", "controller": "anim/ogre.controller.json"},
        {"type": "BOSS_SUPER", "speed": 1.8, "distanceDetectPlayer": 14, "pointToAdd": 1000, "health": 1400,
         "BossAttacks": [{"attackType": 0, "delayMin": 3, "delayMax": 5}, {"attackType": 8, "delayMin": 3, "delayMax": 5}],
         "playerLayer": ["Player"], "centerPoint": "CenterPoint", "attackZone": 1.6, "givePlayerDamage": 120,
         "delayHit": 0.35, "hitSound": S("enemy_hurt"), "deadSound": S("boss_roar"), "meleeSound": S("boss_punch"),
         "throwSound": S("boss_throw"), "characterImage": "Body/Torso", "DamageToPlayer": 30, "rateDamage": 0.5,
         "Stone": "BossStone", "attackThrowPoint": "ThrowPoint", "speadBullet": 3, "dropItem": "HealthHeart",
         "delayFinishLevel": 1.5, "destroyFX": "BossExplosion", "angleThrow": 60, "throwForce": 220,
         "_Grenade": "OgreBomb", "HealthBar": "Bar"},
        {"type": "ThisIsALivingEnemy"}], "children": [
        OGRE_BODY,
        node("CenterPoint", (0.4, 1.0)),
        node("ThrowPoint", (0.6, 2.4)),
        node("Bar", (-0.75, 3.2), [{"type": "HealthBarEnemy", "forceGroundSprite": "Bar/Fill"}], children=[
            node("Back", (0, 0), [spr("bar_back.svg", [0.02, 0.5], 20, "Front", 66)]),
            node("Fill", (0.03, 0), [spr("bar_fill.svg", [0.04, 0.5], 21, "Front", 66)])]),
    ]}


def ogre_bomb():
    return {"name": "OgreBomb", "layer": "Default", "components": [
        {"type": "Rigidbody2D", "bodyType": 0, "gravityScale": 1.4},
        {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": True},
        spr("bomb.svg", [0.5, 0.43], 6, "Front", 84),
        {"type": "Grenade", "collisionLayer": ["Ground", "Platform", "Player"], "makeDamage": 90, "radius": 1.4,
         "DestroyFX": "BossExplosion", "soundDestroy": S("explosion")}]}


# ---------------------------------------------------------------- the arena

def arena_trigger():
    return {"name": "BossArenaTrigger", "layer": "Default", "active": True, "components": [
        box([1, 6], (0, 3)),
        {"type": "ActiveBossTrigger", "soundDetectPlayer": S("boss_rumble"), "limitLeftPos": -1, "limitRightPos": 19}]}


def gate():
    # Stands open (up) until the hero crosses its closing trigger, two tiles into the arena.
    return {"name": "BossGate", "layer": "Default", "active": True, "components": [
        {"type": "CloseGateBossState", "isClosed": False}], "children": [
        node("Gate", (0, 6), [{"type": "Rigidbody2D", "bodyType": 1}, box([0.9, 4], (0, 0), False),
                              spr("gate.svg", [0.5, 0.5], 2, "Ground", 84)], layer="Ground"),
        node("Up", (0, 6)),
        node("Down", (0, 2)),
        node("CloseTrigger", (2.5, 0), [box([1, 5], (0, 2.5)),
                                        {"type": "CloseGateBoss", "ownerGate": ".", "openType": 0, "TheGate": "Gate",
                                         "upPos": "Up", "downPos": "Down", "movingSpeed": 8, "sound": S("gate_open")}]),
    ]}


def screen_bar():
    # The boss bar on top of the screen and the white fade of the finishing death.
    rect = lambda amin, amax, omin, omax: {"type": "UiRect", "anchorMin": amin, "anchorMax": amax,
                                           "offsetMin": omin, "offsetMax": omax}
    return {"name": "BossHud", "components": [{"type": "Canvas", "sortOrder": 22, "matchWidthOrHeight": 1}], "children": [
        {"name": "Bar", "components": [
            rect([0.5, 1], [0.5, 1], [-250, -150], [250, -86]),
            {"type": "UiCanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
            {"type": "BossHealthbar", "bossIcon": "Bar/Icon", "forceGroundSprite": "Bar/Frame/Fill"}], "children": [
            {"name": "Frame", "components": [rect([0, 0], [1, 1], [50, 10], [0, -10]),
                                             {"type": "UiImage", "raycastTarget": False,
                                              "sprite": "sprites/bosses/boss_bar_frame.svg"}], "children": [
                {"name": "Fill", "components": [rect([0, 0], [1, 1], [10, 9], [-10, -9]),
                                                {"type": "UiImage", "raycastTarget": False,
                                                 "sprite": "sprites/bosses/boss_bar_fill.svg", "fillMethod": 1,
                                                 "fillAmount": 1}]}]},
            {"name": "Icon", "components": [rect([0, 0.5], [0, 0.5], [0, -32], [64, 32]),
                                            {"type": "UiImage", "raycastTarget": False,
                                             "sprite": "sprites/bosses/brute_icon.svg"}]}]},
        {"name": "WhiteFade", "components": [
            rect([0, 0], [1, 1], [0, 0], [0, 0]),
            {"type": "UiImage", "color": [1, 1, 1, 1], "raycastTarget": False},
            {"type": "UiCanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
            {"type": "BlackScreenUI"}]}]}


def boss_level_mark():
    # Boss levels show no scroll stars: the status display reads this.
    return {"name": "BossLevelMark", "layer": "Default", "active": True, "components": [
        {"type": "LevelMapType", "levelType": 1}]}


def floating_bar():
    return {"name": "HealthBar", "layer": "Default", "active": True, "components": [
        {"type": "HealthBarEnemyNew", "healthBar": "Fill", "backgroundImage": "Back", "barImage": "Fill",
         "showTime": 1, "hideSpeed": 0.5}], "children": [
        node("Back", (-0.6, 0), [spr("bar_back.svg", [0.02, 0.5], 20, "Front", 84)]),
        node("Fill", (-0.57, 0), [spr("bar_fill.svg", [0.04, 0.5], 21, "Front", 84)])]}


# ---------------------------------------------------------------- clips and controllers

def parts(*curves):
    return list(curves)


# The walk and the idle put the whole body back as drawn: the animator keeps whatever a clip left
# on a part it does not animate, and the vanish, the dive and the tornado move the body itself.
BODY_AT_REST = [curve("Body", "scale.x", [[0, 1]]), curve("Body", "scale.y", [[0, 1]]),
                curve("Body", "rotation", [[0, 0]]), curve("Body", "position.y", [[0, 0]])]
CLIPS = {
    "brute_idle": {"name": "idle", "length": 1.2, "loop": True, "curves": BODY_AT_REST + [
        curve("Body/Torso", "scale.y", [[0, 1], [0.6, 1.03], [1.2, 1]]),
        curve("Body/Head", "position.y", [[0, 1.75], [0.6, 1.8], [1.2, 1.75]]),
        curve("Body/ArmFront", "rotation", [[0, 3], [0.6, -3], [1.2, 3]]),
        curve("Body/ArmBack", "rotation", [[0, -3], [0.6, 3], [1.2, -3]])]},
    "brute_walk": {"name": "walk", "length": 0.8, "loop": True, "curves": BODY_AT_REST + [
        curve("Body/LegFront", "rotation", [[0, 18], [0.4, -18], [0.8, 18]]),
        curve("Body/LegBack", "rotation", [[0, -18], [0.4, 18], [0.8, -18]]),
        curve("Body/ArmFront", "rotation", [[0, -16], [0.4, 16], [0.8, -16]]),
        curve("Body/ArmBack", "rotation", [[0, 16], [0.4, -16], [0.8, 16]]),
        curve("Body/Torso", "position.y", [[0, 0.3], [0.2, 0.36], [0.4, 0.3], [0.6, 0.36], [0.8, 0.3]]),
        curve("Body/Head", "position.y", [[0, 1.75], [0.2, 1.81], [0.4, 1.75], [0.6, 1.81], [0.8, 1.75]])]},
    # The punch: wind up, swing, the blow lands at 0.3.
    "brute_punch": {"name": "punch", "length": 0.6, "loop": False, "curves": [
        curve("Body/ArmFront", "rotation", [[0, 0], [0.2, -150], [0.3, -80], [0.6, 0]]),
        curve("Body/Torso", "rotation", [[0, 0], [0.2, 8], [0.3, -10], [0.6, 0]])],
        "events": [{"time": 0.3, "function": "AnimMeleeAttack"}]},
    "brute_hit": {"name": "hit", "length": 0.3, "loop": False, "curves": [
        curve("Body/Torso", "rotation", [[0, 10], [0.3, 0]]), curve("Body/Head", "rotation", [[0, 14], [0.3, 0]])]},
    "brute_throw": {"name": "throw", "length": 0.7, "loop": False, "curves": [
        curve("Body/ArmFront", "rotation", [[0, 0], [0.3, 170], [0.4, -60], [0.7, 0]]),
        curve("Body/Torso", "rotation", [[0, 0], [0.3, 10], [0.4, -8], [0.7, 0]])],
        "events": [{"time": 0.4, "function": "AnimThrowAttack"}]},
    "brute_slam": {"name": "slam", "length": 0.7, "loop": False, "curves": [
        curve("Body/ArmFront", "rotation", [[0, 0], [0.3, 170], [0.45, 30], [0.7, 0]]),
        curve("Body/ArmBack", "rotation", [[0, 0], [0.3, 170], [0.45, 30], [0.7, 0]]),
        curve("Body/Torso", "scale.y", [[0, 1], [0.3, 1.08], [0.45, 0.9], [0.7, 1]])]},
    "brute_tornado": {"name": "tornado", "length": 1.0, "loop": False, "curves": [
        curve("Body/ArmFront", "rotation", [[0, 0], [0.4, 170], [0.55, 20], [1.0, 0]]),
        curve("Body/ArmBack", "rotation", [[0, 0], [0.4, 170], [0.55, 20], [1.0, 0]]),
        curve("Body", "position.y", [[0, 0], [0.4, 0.5], [0.55, 0], [1.0, 0]])],
        "events": [{"time": 0.55, "function": "AnimTornatoAttack"}]},
    "brute_raise": {"name": "raise", "length": 0.5, "loop": False, "curves": [
        curve("Body/ArmFront", "rotation", [[0, 0], [0.5, 175]]), curve("Body/ArmBack", "rotation", [[0, 0], [0.5, 175]])]},
    "brute_boomerang": {"name": "boomerang", "length": 0.6, "loop": False, "curves": [
        curve("Body/ArmFront", "rotation", [[0, 0], [0.3, 140], [0.4, -70], [0.6, -70]])],
        "events": [{"time": 0.4, "function": "AnimBoomerang"}]},
    "brute_fly": {"name": "fly", "length": 0.6, "loop": True, "curves": [
        curve("Body/ArmFront", "rotation", [[0, 120], [0.3, 150], [0.6, 120]]),
        curve("Body/ArmBack", "rotation", [[0, -120], [0.3, -150], [0.6, -120]]),
        curve("Body/LegFront", "rotation", [[0, 20]]), curve("Body/LegBack", "rotation", [[0, -20]])]},
    "brute_dive": {"name": "dive", "length": 0.3, "loop": True, "curves": [
        curve("Body", "rotation", [[0, -30]]), curve("Body/ArmFront", "rotation", [[0, -90]])]},
    "brute_spread": {"name": "spread", "length": 0.5, "loop": False, "curves": [
        curve("Body/ArmFront", "rotation", [[0, 120], [0.25, 60], [0.5, 120]]),
        curve("Body/ArmBack", "rotation", [[0, -120], [0.25, -60], [0.5, -120]])],
        "events": [{"time": 0.25, "function": "AnimSpreadAttack"}]},
    "brute_showup": {"name": "showup", "length": 0.6, "loop": False, "curves": [
        curve("Body/ArmFront", "rotation", [[0, 0], [0.3, 160], [0.6, 0]]),
        curve("Body/ArmBack", "rotation", [[0, 0], [0.3, 160], [0.6, 0]]),
        curve("Body/Head", "rotation", [[0, 0], [0.3, 12], [0.6, 0]])]},
    # Vanishing: a crouch, then it spins down to nothing where it stands (it reappears elsewhere).
    "brute_vanish": {"name": "vanish", "length": 1.0, "loop": False, "curves": [
        curve("Body", "scale.y", [[0, 1], [0.2, 0.85], [0.9, 0.02], [1.0, 0.02]]),
        curve("Body", "scale.x", [[0, 1], [0.2, 1.15], [0.9, 0.02], [1.0, 0.02]]),
        curve("Body", "position.y", [[0, 0], [0.2, 0], [0.9, 0.9], [1.0, 0.9]]),
        curve("Body", "rotation", [[0, 0], [0.9, 540]])]},
    "brute_die": {"name": "die", "length": 0.8, "loop": False, "curves": [
        curve("Body", "rotation", [[0, 0], [0.8, 80]]), curve("Body", "position.y", [[0, 0], [0.8, -0.4]])]},
    "ogre_idle": {"name": "idle", "length": 2.4, "loop": True, "curves": [
        curve("Body/Torso", "scale.y", [[0, 1], [1.2, 1.03], [2.4, 1]]),
        curve("Body/Head", "position.y", [[0, 1.98], [0.9, 2.03], [1.1, 1.95], [1.6, 2.02], [2.0, 1.96], [2.4, 1.98]]),
        curve("Body/Head", "rotation", [[0, 0], [1.1, 8], [1.25, -6], [1.6, 0], [2.0, 8], [2.2, -6], [2.4, 0]]),
        curve("Body/ArmFront", "rotation", [[0, 0], [0.9, 0], [1.1, 160], [1.25, -40], [1.6, 0], [2.0, 150],
                                            [2.2, -30], [2.4, 0]]),
        curve("Body/ArmBack", "rotation", [[0, -4], [1.2, 4], [2.4, -4]]),
        curve("Body/Torso", "rotation", [[0, 0], [1.1, 6], [1.25, -6], [1.6, 0], [2.0, 6], [2.2, -6], [2.4, 0]])],
        # Resting, it hurls a fan of stones and then a bomb.
        "events": [{"time": 1.25, "function": "ThrowStone"}, {"time": 2.2, "function": "ThrowGrenade"}]},
    "ogre_walk": {"name": "walk", "length": 0.9, "loop": True, "curves": [
        curve("Body/LegFront", "rotation", [[0, 22], [0.45, -22], [0.9, 22]]),
        curve("Body/LegBack", "rotation", [[0, -22], [0.45, 22], [0.9, -22]]),
        curve("Body/Torso", "rotation", [[0, -4], [0.45, 4], [0.9, -4]]),
        curve("Body/Torso", "position.y", [[0, 0.78], [0.22, 0.86], [0.45, 0.78], [0.67, 0.86], [0.9, 0.78]]),
        curve("Body/Head", "position.y", [[0, 1.98], [0.22, 2.06], [0.45, 1.98], [0.67, 2.06], [0.9, 1.98]]),
        curve("Body/ArmFront", "rotation", [[0, -18], [0.45, 18], [0.9, -18]]),
        curve("Body/ArmBack", "rotation", [[0, 18], [0.45, -18], [0.9, 18]])]},
    # The strike: a full overhead swing of both fists; the hit test comes delayHit (0.35 s) after it starts.
    "ogre_attack": {"name": "attack", "length": 0.7, "loop": False, "curves": [
        curve("Body/ArmFront", "rotation", [[0, 0], [0.25, 170], [0.38, -60], [0.7, 0]]),
        curve("Body/ArmBack", "rotation", [[0, 0], [0.25, 170], [0.38, -60], [0.7, 0]]),
        curve("Body/Torso", "rotation", [[0, 0], [0.25, 8], [0.38, -12], [0.7, 0]]),
        curve("Body/Head", "rotation", [[0, 0], [0.25, 14], [0.38, -16], [0.7, 0]]),
        curve("Body/Head", "position.y", [[0, 1.98], [0.25, 2.05], [0.38, 1.9], [0.7, 1.98]]),
        curve("Body/LegFront", "rotation", [[0, 0], [0.25, -10], [0.38, 16], [0.7, 0]])],
        "events": [{"time": 0.38, "function": "CheckGunAttack"}]},
    "ogre_hit": {"name": "hit", "length": 0.25, "loop": False, "curves": [
        curve("Body/Torso", "rotation", [[0, 8], [0.25, 0]]), curve("Body/Head", "rotation", [[0, 16], [0.25, 0]])]},
    "ogre_die": {"name": "die", "length": 0.9, "loop": False, "curves": [
        curve("Body", "rotation", [[0, 0], [0.9, 85]]), curve("Body", "position.y", [[0, 0], [0.9, -0.3]]),
        curve("Body/Head", "rotation", [[0, 0], [0.9, 30]]),
        curve("Body/ArmFront", "rotation", [[0, 0], [0.5, 120], [0.9, 150]])]},
}

BRUTE_PARAMS = [dict(P("speed", "float"), default=0)] + [P(n, "trigger") for n in (
    "meleeAttack", "hit", "die", "showup", "Throw", "SuperAttack", "fallingAttack", "fallingAttackB", "SkillSpread",
    "tornadoAttack", "disappear")] + [P(n, "bool") for n in ("isDead", "isFlying", "isFlyingAttack", "boomerangAttack")]
BACK = lambda s: trans(s, "Idle", exitTime=1, duration=0.1)
CONTROLLERS = {
    "brute": controller(BRUTE_PARAMS, list(k for k in CLIPS if k.startswith("brute_")), "Idle", [
        ("Idle", "idle"), ("Walk", "walk"), ("Punch", "punch"), ("Hit", "hit"), ("Throw", "throw"), ("Slam", "slam"),
        ("Tornado", "tornado"), ("Raise", "raise"), ("Drop", "slam"), ("Boomerang", "boomerang"), ("Fly", "fly"),
        ("Dive", "dive"), ("Spread", "spread"), ("Showup", "showup"), ("Vanish", "vanish"), ("Dead", "die")], [
        trans("Any", "Dead", [when("isDead")], duration=0.05),
        trans("Any", "Punch", [when("meleeAttack")], duration=0.05),
        trans("Any", "Throw", [when("Throw")], duration=0.05),
        trans("Any", "Slam", [when("SuperAttack")], duration=0.05, canTransitionToSelf=True),
        trans("Any", "Tornado", [when("tornadoAttack")], duration=0.05),
        trans("Any", "Raise", [when("fallingAttack")], duration=0.05),
        trans("Any", "Drop", [when("fallingAttackB")], duration=0.05),
        trans("Any", "Spread", [when("SkillSpread")], duration=0.05),
        trans("Any", "Showup", [when("showup")], duration=0.05),
        trans("Any", "Vanish", [when("disappear")], duration=0.05),
        trans("Any", "Hit", [when("hit")], duration=0.05),
        trans("Idle", "Boomerang", [when("boomerangAttack")], duration=0.05),
        trans("Walk", "Boomerang", [when("boomerangAttack")], duration=0.05),
        trans("Boomerang", "Idle", [when("boomerangAttack", "IfNot")], duration=0.1),
        trans("Idle", "Fly", [when("isFlying")], duration=0.1),
        trans("Walk", "Fly", [when("isFlying")], duration=0.1),
        trans("Fly", "Dive", [when("isFlyingAttack")], duration=0.05),
        trans("Fly", "Idle", [when("isFlying", "IfNot")], duration=0.1),
        trans("Dive", "Idle", [when("isFlying", "IfNot")], duration=0.1),
        trans("Spread", "Fly", [when("isFlying")], exitTime=1, duration=0.1),
        trans("Throw", "Fly", [when("isFlying")], exitTime=1, duration=0.1),
        trans("Idle", "Walk", [when("speed", "Greater", threshold=0.1)], duration=0.1),
        trans("Walk", "Idle", [when("speed", "Less", threshold=0.1)], duration=0.1),
    ] + [BACK(s) for s in ("Punch", "Hit", "Throw", "Slam", "Tornado", "Drop", "Spread", "Showup", "Vanish")]),
    "ogre": controller([P("walk", "bool"), P("isJump", "bool"), P("isDead", "bool"), P("attack", "trigger"),
                        P("hit", "trigger"), P("die", "trigger"), P("Throw", "trigger"), P("throw", "trigger")],
                       [k for k in CLIPS if k.startswith("ogre_")], "Idle",
                       [("Idle", "idle"), ("Walk", "walk"), ("Attack", "attack"), ("Hit", "hit"), ("Dead", "die")], [
        trans("Any", "Dead", [when("isDead")], duration=0.05),
        trans("Any", "Attack", [when("attack")], duration=0.05),
        trans("Idle", "Hit", [when("hit")], duration=0.05),
        trans("Walk", "Hit", [when("hit")], duration=0.05),
        trans("Idle", "Walk", [when("walk")], duration=0.1),
        trans("Walk", "Idle", [when("walk", "IfNot")], duration=0.1),
        BACK("Attack"), BACK("Hit")]),
}

SFX = {
    "boss_roar": {"volume": 0.8, "layers": [
        {"wave": "saw", "freq": 90, "freqEnd": 60, "duration": 0.8, "envelope": env(0.05, 0.2, 0.7, 0.3), "lowpass": 900},
        {"wave": "noise", "freq": 600, "duration": 0.7, "volume": 0.5, "envelope": env(0.05, 0.2, 0.5, 0.3),
         "lowpass": 700, "seed": 21}]},
    "boss_punch": {"volume": 0.8, "layers": [
        {"wave": "sine", "freq": 160, "freqEnd": 50, "duration": 0.18, "envelope": env(0.002, 0.08, 0.4, 0.08)},
        {"wave": "noise", "freq": 2000, "duration": 0.1, "volume": 0.6, "envelope": env(0.002, 0.05, 0.2, 0.05),
         "lowpass": 1500, "seed": 4}]},
    "boss_throw": {"volume": 0.6, "layers": [
        {"wave": "noise", "freq": 4000, "duration": 0.25, "envelope": env(0.02, 0.1, 0.3, 0.1), "lowpass": 2500, "seed": 8}]},
    "boss_slam": {"volume": 0.9, "layers": [
        {"wave": "sine", "freq": 90, "freqEnd": 35, "duration": 0.5, "envelope": env(0.002, 0.2, 0.4, 0.2)},
        {"wave": "noise", "freq": 900, "duration": 0.4, "volume": 0.7, "envelope": env(0.002, 0.15, 0.3, 0.2),
         "lowpass": 800, "seed": 13}]},
    "boss_rumble": {"volume": 0.6, "layers": [
        {"wave": "noise", "freq": 300, "duration": 1.0, "envelope": env(0.2, 0.3, 0.6, 0.4), "lowpass": 300, "seed": 17}]},
    "boss_vanish": {"volume": 0.6, "layers": [
        {"wave": "triangle", "freq": 300, "freqEnd": 1400, "duration": 0.4, "envelope": env(0.01, 0.2, 0.4, 0.15)}]},
}


# ---------------------------------------------------------------- the boss levels' backdrops
# Strips for the four picture layers of a map (sky, far, middle, near), baked to PNG by
# tools/art/bake.sh like the outdoor ones. Each starts and ends alike so it repeats sideways; far
# layers are outlined in a darker tint of their own colour, never in ink.
BACKGROUND = os.path.join(ROOT, "content", "sprites", "background")


def sky_strip(stops, note):
    stop = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return files.svg(256, 768, f'  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">{stop}</linearGradient></defs>\n'
                               '  <rect width="256" height="768" fill="url(#g)"/>\n', note)


def quarry_far():
    # Terraced quarry walls: cut benches stepping down, with a few dark drill holes.
    walls = []
    for x0, w, top, c, edge in ((0, 300, 70, "#b49c80", "#9c866c"), (260, 340, 40, "#a89078", "#917b64"),
                                (560, 260, 90, "#b49c80", "#9c866c"), (780, 244, 55, "#a89078", "#917b64")):
        pts = [f"M{x0} 320"]
        for i in range(5):
            y = top + i * 46
            pts.append(f"L{x0 + i * 18} {y} L{x0 + w - i * 36} {y} L{x0 + w - i * 36} {y + 46}")
        pts.append(f"L{x0 + w - 180} 320 Z")
        walls.append(f'  <path d="{" ".join(pts)}" fill="{c}" stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>\n')
        for i in range(5):
            y = top + i * 46 + 8
            walls.append(f'  <path d="M{x0 + i * 18 + 6} {y} L{x0 + w - i * 36 - 10} {y}" stroke="{edge}" '
                         'stroke-width="2" opacity="0.7"/>\n')
    holes = "".join(f'  <rect x="{x}" y="{y}" width="6" height="16" rx="3" fill="#7f6c58"/>\n'
                    for x, y in ((90, 130), (150, 176), (340, 96), (420, 142), (640, 150), (700, 196), (860, 110),
                                 (930, 160)))
    return files.svg(1024, 320, "".join(walls) + holes + '  <path d="M0 300 H1024 V320 H0 Z" fill="#a89078"/>\n',
                     "The quarry's far walls, cut in benches that step down. Repeats sideways.")


def quarry_dust():
    # Each cloud of dust is a thin haze round a denser, paler core.
    puffs = "".join(f'  <ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#f3dfbf" opacity="{o}"/>\n'
                    f'  <ellipse cx="{x + rx // 6}" cy="{y + 2}" rx="{rx // 2}" ry="{ry // 2 + 4}" fill="#f6e8cf" '
                    'stroke="#e2cba6" stroke-width="3"/>\n'
                    for x, y, rx, ry, o in ((80, 150, 140, 26, 0.35), (330, 120, 110, 20, 0.3), (560, 170, 170, 30, 0.3),
                                            (820, 130, 120, 22, 0.35), (1000, 160, 90, 20, 0.3), (24, 160, 80, 18, 0.3)))
    return files.svg(1024, 260, puffs, "Clouds of dust hanging over the quarry. Repeats sideways.")


def quarry_near():
    # A timber derrick, stacks of cut blocks and spoil heaps at the quarry's edge. The strip's
    # y = 190 is the level's floor line (the layer sits 190 px above it).
    blocks = "".join(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{c}" stroke="#6d5c4a" stroke-width="3"/>\n'
                     for x, y, w, h, c in ((120, 140, 80, 50, "#c2ab8e"), (200, 152, 64, 38, "#b49c80"),
                                           (150, 100, 70, 40, "#b49c80"), (650, 146, 90, 44, "#c2ab8e"),
                                           (740, 160, 60, 30, "#b49c80"), (680, 112, 56, 34, "#c2ab8e")))
    derricks = ""
    for x in (470, 960):
        derricks += (f'  <g stroke="#5a4330" stroke-width="8" stroke-linecap="round" fill="none">\n'
                     f'    <path d="M{x - 40} 190 L{x} 0 L{x + 40} 190 M{x - 20} 96 L{x + 22} 96"/>\n'
                     '  </g>\n')
    derricks += ('  <path d="M470 0 L600 40" stroke="#5a4330" stroke-width="8" stroke-linecap="round"/>\n'
                 '  <path d="M600 40 L600 86" stroke="#3e3a36" stroke-width="3"/>\n'
                 '  <rect x="586" y="86" width="28" height="22" fill="#b49c80" stroke="#6d5c4a" stroke-width="3"/>\n')
    heap = ('  <path d="M0 190 C60 180 80 158 110 160 C150 164 170 190 200 190 Z '
            'M820 190 C860 152 900 140 930 160 C940 170 950 184 960 190 Z" '
            'fill="#9c866c" stroke="#7f6c58" stroke-width="3" stroke-linejoin="round"/>\n')
    return files.svg(1024, 400, derricks + blocks + heap + '  <path d="M0 190 H1024 V400 H0 Z" fill="#8d7862"/>\n',
                     "The quarry's near edge: timber derricks, stacks of cut blocks and spoil heaps. Repeats sideways.")


def hall_wall():
    rows = []
    for r, y in enumerate(range(260, 768, 40)):
        off = 0 if r % 2 == 0 else 32
        for x in range(-32 + off, 256, 64):
            rows.append(f'  <rect x="{x + 2}" y="{y + 2}" width="60" height="36" rx="3" fill="#3e3838" '
                        'stroke="#2c2828" stroke-width="3"/>\n')
    grad = ('  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1a1616"/>'
            '<stop offset="0.5" stop-color="#2c2626"/><stop offset="1" stop-color="#3a2e2a"/></linearGradient></defs>\n')
    return files.svg(256, 768, grad + '  <rect width="256" height="768" fill="url(#g)"/>\n' + "".join(rows) +
                     '  <rect width="256" height="768" fill="url(#g)" opacity="0.45"/>\n',
                     "The ogre's hall: dark coursed stone fading up into the gloom. Repeats sideways.")


def hall_arches():
    arches = []
    for x in range(0, 1024, 256):
        arches.append(
            f'  <path d="M{x} 320 L{x} 120 C{x} 40 {x + 50} 20 {x + 128} 20 C{x + 206} 20 {x + 256} 40 {x + 256} 120 '
            f'L{x + 256} 320 L{x + 216} 320 L{x + 216} 130 C{x + 216} 80 {x + 180} 60 {x + 128} 60 '
            f'C{x + 76} 60 {x + 40} 80 {x + 40} 130 L{x + 40} 320 Z" fill="#4a4242" stroke="#3a3333" stroke-width="3" '
            'stroke-linejoin="round"/>\n'
            f'  <path d="M{x + 96} 90 L{x + 160} 90 L{x + 160} 200 L{x + 128} 224 L{x + 96} 200 Z" fill="#6e2a22" '
            'stroke="#55201a" stroke-width="3"/>\n'
            f'  <path d="M{x + 112} 120 L{x + 144} 120 L{x + 128} 150 Z" fill="#c7922e"/>\n')
    return files.svg(1024, 320, "".join(arches) + '  <path d="M0 300 H1024 V320 H0 Z" fill="#3a3333"/>\n',
                     "The hall's far arcade: round arches on square piers, a red banner with the ogre's mark in "
                     "each. Repeats sideways.")


def hall_glow():
    glows = "".join(f'  <ellipse cx="{x}" cy="170" rx="90" ry="60" fill="#ff8a3a" opacity="0.16"/>\n'
                    f'  <ellipse cx="{x}" cy="180" rx="40" ry="30" fill="#ffb45a" opacity="0.2"/>\n'
                    for x in (128, 384, 640, 896))
    # Lanterns on chains, each lit behind its iron frame.
    chains = "".join(f'  <path d="M{x} 0 L{x} 90" stroke="#5a5252" stroke-width="5" stroke-dasharray="10 6"/>\n'
                     f'  <path d="M{x - 18} 96 L{x + 18} 96 L{x + 14} 140 L{x - 14} 140 Z" fill="#ffb45a" '
                     'stroke="#3a3333" stroke-width="5" stroke-linejoin="round"/>\n'
                     f'  <path d="M{x - 22} 90 L{x + 22} 90 L{x + 18} 98 L{x - 18} 98 Z M{x - 16} 140 L{x + 16} 140 '
                     f'L{x + 10} 150 L{x - 10} 150 Z" fill="#4a4242" stroke="#3a3333" stroke-width="3"/>\n'
                     f'  <path d="M{x} 100 L{x} 138" stroke="#3a3333" stroke-width="3"/>\n'
                     for x in (60, 250, 470, 700, 930))
    return files.svg(1024, 260, glows + chains,
                     "Firelight and lanterns hanging on chains from the dark. Repeats sideways.")


def hall_near():
    items = []
    for x in (120, 630):
        items.append(f'  <path d="M{x - 40} 400 L{x - 40} 40 L{x + 40} 40 L{x + 40} 400 Z" fill="#4d4545" '
                     'stroke="#2e2929" stroke-width="4"/>\n'
                     f'  <path d="M{x - 50} 40 L{x + 50} 40 L{x + 50} 20 L{x - 50} 20 Z" fill="#5a5252" '
                     'stroke="#2e2929" stroke-width="4"/>\n'
                     f'  <path d="M{x - 28} 80 L{x - 28} 380 M{x + 28} 80 L{x + 28} 380" stroke="#3d3636" '
                     'stroke-width="4"/>\n')
    for x in (380, 880):
        # Iron cages hanging from the dark above the hero's head.
        items.append(f'  <path d="M{x} 0 L{x} 40" stroke="#5a5252" stroke-width="5" stroke-dasharray="10 6"/>\n'
                     f'  <path d="M{x - 26} 50 C{x - 26} 38 {x + 26} 38 {x + 26} 50 L{x + 26} 104 L{x - 26} 104 Z" '
                     'fill="none" stroke="#2e2929" stroke-width="5"/>\n'
                     f'  <path d="M{x - 13} 44 L{x - 13} 104 M{x} 42 L{x} 104 M{x + 13} 44 L{x + 13} 104 '
                     f'M{x - 26} 76 L{x + 26} 76" stroke="#3d3636" stroke-width="3"/>\n')
    return files.svg(1024, 400, "".join(items) + '  <path d="M0 190 H1024 V400 H0 Z" fill="#2e2929"/>\n',
                     "The hall's near piers and the iron cages hanging between them. Repeats sideways.")


BACKDROPS = {
    "quarry_sky.svg": lambda: sky_strip((("0", "#8a9bb0"), ("0.5", "#d8b98e"), ("1", "#ecd3a8")),
                                        "A hazy sky, browned by the quarry's dust. Repeats sideways."),
    "quarry_far.svg": quarry_far,
    "quarry_dust.svg": quarry_dust,
    "quarry_near.svg": quarry_near,
    "hall_wall.svg": hall_wall,
    "hall_arches.svg": hall_arches,
    "hall_glow.svg": hall_glow,
    "hall_near.svg": hall_near,
}
LOOKS = {
    "quarry": ({"Sky": "quarry_sky", "Mountains": "quarry_far", "Clouds": "quarry_dust", "Hills": "quarry_near"},
               "#ecd3a8", {"Hills": 0.85}),
    "hall": ({"Sky": "hall_wall", "Mountains": "hall_arches", "Clouds": "hall_glow", "Hills": "hall_near"},
             "#1a1616", {"Hills": 0.75}),
}


def boss_look(m, look):
    """Puts a boss level's own pictures on a map's picture layers (same places and parallax)."""
    pictures, colour, opacity = LOOKS[look]
    for layer in m["layers"]:
        if layer.get("type") == "imagelayer" and layer["name"] in pictures:
            layer["image"] = f"../sprites/background/{pictures[layer['name']]}.png"
            if layer["name"] in opacity:
                layer["opacity"] = opacity[layer["name"]]  # the near strip stays behind the play
    m["backgroundcolor"] = colour
    return m


def main():
    files.write_texts(SPRITES, ART)
    files.write_texts(BACKGROUND, {name: make() for name, make in BACKDROPS.items()})
    templates = brute_templates() + [stone(), pick(), ground_flame(), explosion(), arena_trigger(), gate(),
                                     screen_bar(), floating_bar(), boss_level_mark(), ogre(), ogre_bomb()] + falling_row()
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
