#!/usr/bin/env python3
"""Writes the tunes of Levels 2 and 3 (content/music/level_02.music.json, level_03.music.json)
from Level 1's tune, so the three share a voice but not a mood:
- Level 2, the climb: slower, a fourth higher, its melody turned round within every bar (the
  chords stay under it), a softer triangle lead;
- Level 3, against the clock: faster, a tone higher, the melody an octave up in the later
  sections, a busier hat.
Drum voices are never transposed: their notes pick a drum colour, not a pitch in the key.
"""
import copy
import os
import re

import art_files as files

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MUSIC = os.path.join(ROOT, "content", "music")
NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
FLATS = {"Db": 1, "Eb": 3, "Gb": 6, "Ab": 8, "Bb": 10}
DRUMS = {"kick", "snare", "hat"}
NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")


def shift(token, semis):
    m = NOTE.match(token)
    if not m:
        return token
    name = m.group(1) + m.group(2)
    idx = FLATS[name] if name in FLATS else NAMES.index(name)
    n = int(m.group(3)) * 12 + idx + semis
    return f"{NAMES[n % 12]}{n // 12}"


def transpose(line, semis):
    return " ".join(shift(t, semis) for t in line.split(" "))


def reverse_bars(line):
    """Each bar's notes backwards; a held note ('-') stays behind the note it holds."""
    out = []
    for bar in line.split("|"):
        tokens = bar.split()
        groups = []
        for t in tokens:
            if t == "-" and (not groups or groups[-1][0] == "."):
                groups.append(["."])      # a note held over from the last bar: its tail becomes rest
            elif t == "-":
                groups[-1].append(t)
            else:
                groups.append([t])
        out.append(" ".join(t for g in reversed(groups) for t in g))
    return " | ".join(out)


def variant(src, tempo, semis, lead_fn, lead_voice=None, hat_fill=False):
    m = copy.deepcopy(src)
    m["tempo"] = tempo
    if lead_voice:
        m["voices"]["lead"].update(lead_voice)
    for pname, pat in m["patterns"].items():
        for voice, line in list(pat.items()):
            if voice in DRUMS:
                if voice == "hat" and hat_fill:
                    pat[voice] = " ".join("C8" if t == "." else t for t in line.split(" "))
                continue
            line = transpose(line, semis)
            if voice == "lead":
                line = lead_fn(pname, line)
            pat[voice] = line
    return m


def write_variant(name, tempo, semis, lead_fn, lead_voice=None, hat_fill=False):
    """Writes content/music/<name>: a variant of Level 1's tune (see variant)."""
    src = files.read_json(os.path.join(MUSIC, "level_01.music.json"))
    files.write_json(os.path.join(MUSIC, name), variant(src, tempo, semis, lead_fn, lead_voice, hat_fill))


def main():
    src = files.read_json(os.path.join(MUSIC, "level_01.music.json"))
    heights = variant(src, 104, 5, lambda p, l: reverse_bars(l),
                      {"wave": "triangle", "volume": 0.3, "lowpass": 4200})
    heights["sequence"] = ["intro1", "intro2", "b1", "b2", "a1", "a2", "b1", "b2", "a1", "a3",
                           "c1", "c2", "c1", "c3", "b1", "b2", "a1", "a3", "outro"]
    clock = variant(src, 144, 2, lambda p, l: transpose(l, 12) if p.startswith(("b", "c")) else l,
                    {"duty": 0.125, "volume": 0.2}, hat_fill=True)
    for name, tune in (("level_02.music.json", heights), ("level_03.music.json", clock)):
        files.write_json(os.path.join(MUSIC, name), tune)
        print(name, "written")
    write_warehouse(src)


# ---- Level 10, the warehouse: the same tune crept through in the dark. The key's third, sixth
# and seventh are flattened (C major becomes C minor, before the shift down), it is slower, the
# lead is muted and only every other melody note is played, and the drums drop to kick and a hushed hat.
MINOR = {"E": "D#", "A": "G#", "B": "A#"}


def to_minor(line):
    def one(token):
        m = NOTE.match(token)
        if not m or m.group(2) or m.group(1) not in MINOR:
            return token
        return MINOR[m.group(1)] + m.group(3)
    return " ".join(one(t) for t in line.split(" "))


def every_other_note(line):
    """Drops every second note of each bar with the holds behind it, so the melody creeps."""
    out, dropping = [], False  # a hold may carry a dropped note over the bar line
    for bar in line.split("|"):
        tokens, n = [], 0
        for t in bar.split():
            if t == "-":
                tokens.append("." if dropping else t)
            elif t == ".":
                tokens.append(t)
                dropping = False
            else:
                dropping = n % 2 == 1
                tokens.append("." if dropping else t)
                n += 1
        out.append(" ".join(tokens))
    return " | ".join(out)


def write_warehouse(src):
    minor = copy.deepcopy(src)
    for pat in minor["patterns"].values():
        for voice, line in list(pat.items()):
            if voice not in DRUMS:
                pat[voice] = to_minor(line)
    tune = variant(minor, 92, -3, lambda p, l: every_other_note(l),
                   {"wave": "triangle", "volume": 0.3, "lowpass": 2600})
    tune["voices"]["hat"]["volume"] = 0.05
    for pat in tune["patterns"].values():
        pat["snare"] = " ".join("." if t != "|" else t for t in pat["snare"].split(" "))
    files.write_json(os.path.join(MUSIC, "level_10.music.json"), tune)
    print("level_10.music.json written")


if __name__ == "__main__":
    main()
