#!/usr/bin/env python3
"""Writes the game's icon (content/icons/flintquake.svg): a flint shard splitting under a quake
bolt, on the night sky of the menus. tools/art/bake.sh rasterises it to the PNG sizes the desktop
and the window use."""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "icons", "flintquake.svg")

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#1d2b53"/>
      <stop offset="1" stop-color="#3b1f4f"/>
    </linearGradient>
    <linearGradient id="stone" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#ffb347"/>
      <stop offset="0.55" stop-color="#e8632b"/>
      <stop offset="1" stop-color="#8c2f1c"/>
    </linearGradient>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="44" fill="#26326a"/>
  <rect x="8" y="8" width="240" height="240" rx="44" fill="none" stroke="#0d1530" stroke-width="8"/>
  <circle cx="62" cy="58" r="4" fill="#fff1c1"/>
  <circle cx="196" cy="46" r="3" fill="#fff1c1"/>
  <circle cx="210" cy="92" r="2.5" fill="#fff1c1"/>
  <path d="M28 212 L86 196 L128 206 L176 192 L228 210 L228 236 Q228 248 216 248 L40 248 Q28 248 28 236 Z"
        fill="#2a3a2e"/>
  <path d="M76 188 L98 70 L146 40 L186 96 L170 190 L124 208 Z" fill="#e0672e" stroke="#4a1a10"
        stroke-width="7" stroke-linejoin="round"/>
  <path d="M98 70 L146 40 L134 92 Z" fill="#ffd27a" opacity="0.85"/>
  <path d="M140 34 L118 104 L146 108 L112 190 L166 96 L138 92 L160 34 Z" fill="#fff36b" stroke="#7a4a00"
        stroke-width="5" stroke-linejoin="round"/>
</svg>
"""


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(SVG)


if __name__ == "__main__":
    main()
