#!/usr/bin/env python3
"""Writes the replays of Levels 15-17 (tests/replays/level_NN.replay and level_NN_slip.replay).

The shared level bot does not walk ceilings, ride ropes or lifts, or swim, so these levels are
played from a plan instead: a short list of moves, each tied to where the hero is rather than to a
frame ("at x 37.9 jump", "on the rope, jump", "back after a death, press right again", "in the
water, swim until x 205"). Each move is placed by playing the level headless with the moves before
it and reading the trace, so a plan survives small changes to the hero's tuning or to a map; rerun
this after such a change, and after merging one. Every replay written is played back at once and
checked against its own expectations.

    tools/level_replays.py [--build build-rel] [--only 15|16|17] [--out tests/replays]

Slow on purpose (one headless run per move, about three minutes a level); not part of CI, which
only plays the replays it writes.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
START = 91          # the first frame the hero takes input (the start panel has gone)
RUN_FRAMES = 6000   # how long each planning run plays; longer than any of these levels


class Script:
    """Key events by frame, written as a replay's input lines."""

    def __init__(self, events=()):
        self.ev = list(events)

    def down(self, key, f):
        self.ev.append((f, key, "down"))

    def up(self, key, f):
        self.ev.append((f, key, "up"))

    def tap(self, key, f, n):
        self.down(key, f)
        self.up(key, f + n)

    def lines(self):
        return [f"{f} {k} {a}" for f, k, a in sorted(self.ev, key=lambda e: e[0])]


# ---------------------------------------------------------------- moves
def hold(key):
    return lambda s, f: s.down(key, f)


def release(key):
    return lambda s, f: s.up(key, f)


def tap(key, n=6):
    return lambda s, f: s.tap(key, f, n)


def jump(n=18):
    return lambda s, f: s.tap("Space", f, n)


def double_jump(n=16, gap=8):
    """A second press `gap` frames after the first is let go, near the top of the jump."""
    def add(s, f):
        s.tap("Space", f, n)
        s.tap("Space", f + n + gap, n)
    return add


def shoot(times, every):
    def add(s, f):
        for k in range(times):
            s.tap("F", f + k * every, 4)
    return add


def press_right_again(s, f):
    """After a respawn the held key counts for nothing until it is pressed again."""
    s.up("Right", f + 2)
    s.down("Right", f + 12)


def nothing(s, f):
    pass


# ---------------------------------------------------------------- planning
class Planner:
    def __init__(self, binary, scene, work):
        self.binary, self.scene, self.work = binary, scene, work

    def play(self, script):
        inp = os.path.join(self.work, "input.txt")
        trace = os.path.join(self.work, "trace.jsonl")
        data = os.path.join(self.work, "data")
        subprocess.run(["rm", "-rf", data], check=True)
        with open(inp, "w") as fh:
            fh.write("\n".join(script.lines()) + "\n")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        subprocess.run([self.binary, "--headless", "--scene", self.scene, "--input", inp, "--frames", str(RUN_FRAMES),
                        "--ads", "off", "--trace", trace, "--data-dir", data],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(trace) as fh:
            return [json.loads(line) for line in fh]

    def resolve(self, plan):
        """Places every move of `plan` (kind, arg, move) and returns the script and its trace."""
        s = Script()
        last = 0
        for kind, arg, move in plan:
            if kind == "at":
                f = arg
            elif kind == "wait":
                f = last + arg
            else:
                f = self.find(kind, arg, move, s, last)
            if kind == "swim":
                last = f
                continue
            move(s, f)
            last = f
        return s, self.play(s)

    def find(self, kind, arg, move, s, last):
        trace = self.play(s)
        seen_death = False
        for t in trace:
            if t["state"] == "GameOver":
                seen_death = True
            if t["frame"] <= last:
                continue
            playing = t["state"] == "Playing"
            if kind == "x" and playing and t["hero"]["x"] >= arg:
                return t["frame"]
            if kind == "rope" and t["onRope"]:
                return t["frame"] + arg
            if kind == "ground" and t["hero"]["grounded"] and t["frame"] > last + 3:
                return t["frame"] + arg
            if kind == "respawn" and seen_death and playing and t["frame"] > last:
                return t["frame"]
            if kind == "swim" and t["inWater"]:
                return self.swim(s, t["frame"] + 4, *move)
        h = trace[-1]
        sys.exit(f"{self.scene}: the move ({kind} {arg}) never came; the hero stopped at x {h['hero']['x']:.2f}, "
                 f"{h['state']}")

    def swim(self, s, first, every, until_x):
        """Strokes every `every` frames from `first` until the hero is out at until_x; returns then."""
        probe = Script(s.ev)
        for k in range(200):
            probe.tap("Space", first + k * every, 8)
        end = next(t["frame"] for t in self.play(probe) if t["frame"] > first and t["hero"]["x"] >= until_x)
        k = 0
        while first + k * every < end:
            s.tap("Space", first + k * every, 8)
            k += 1
        return end


# ---------------------------------------------------------------- the plans
def level_15(slip):
    plan = [("at", START, hold("Right")),
            ("x", 14.1, jump()),            # the crawler in the yard
            ("x", 37.9, jump()),            # the hole in the first roof, upside down
            ("x", 96.3, shoot(3, 30))]      # the soldier at the hall's end
    if slip:
        plan += [("respawn", None, press_right_again)]   # walked into the three flips' wide hole
    plan += [("x", 120.8, double_jump()),   # that hole
             ("x", 159.6, double_jump()),   # the hole over flip three
             ("x", 224.9, jump()),          # the top roof's first hole
             ("x", 231.4, double_jump())]   # and its wide second one
    return plan


def level_16(slip):
    plan = [("at", START, hold("Right")),
            ("x", 11.0, shoot(3, 20)),      # the soldier at the door
            ("x", 21.5, jump()), ("x", 26.5, jump()), ("x", 31.5, jump()), ("x", 36.5, jump()),
            ("x", 41.5, jump())]            # the cistern's four stones
    if slip:
        plan += [("respawn", None, press_right_again)]   # walked into the first fire trench
    plan += [("x", 55.2, jump())] + [("rope", 8, jump())] * 5 + [("ground", 0, nothing)]
    plan += [("x", 81.7, release("Right")), ("wait", 40, tap("Up")), ("wait", 150, hold("Right")),   # the first lift
             ("x", 95.0, shoot(3, 20)), ("x", 104.8, jump()), ("x", 114.8, jump()),
             ("x", 121.0, shoot(3, 20)),    # the gallery: a soldier, two furnace mouths, a soldier
             ("x", 134.6, jump())] + [("rope", 8, jump())] * 5 + [("ground", 0, nothing),
            ("x", 153.2, jump())] + [("rope", 8, jump())] * 5 + [("ground", 0, nothing)]
    plan += [("swim", None, (16, 205.2)),   # the second cistern
             ("x", 205.0, shoot(3, 20)),    # the soldier before the last lift
             ("x", 213.7, release("Right")), ("wait", 40, tap("Up")), ("wait", 150, hold("Right"))]
    return plan


def level_17(slip):
    plan = [("at", START, hold("Right")),
            ("x", 14.1, jump()),            # the crawler
            ("x", 62.0, shoot(4, 20)),      # the hatch's monsters
            ("x", 74.0, shoot(3, 20)),      # the soldier behind the first door
            ("x", 85.6, jump()),            # the stool before the grove
            ("x", 116.6, double_jump()),    # the hole in the turned-over roof
            ("x", 135.5, jump())]           # onto the first plank island
    if slip:   # stays on the island until its planks drop
        plan += [("respawn", None, press_right_again), ("x", 116.6, double_jump()), ("x", 135.5, jump())]
    plan += [("x", 139.6, jump()), ("x", 144.6, jump()), ("x", 149.6, jump()), ("x", 154.6, jump()),
             ("x", 185.0, shoot(5, 20)),    # the skeletons in the yard
             ("x", 234.0, shoot(3, 20))]    # the soldier before the last gate
    return plan


LEVELS = {
    15: {"plan": level_15, "finish": 258, "two_stars": 1000,
         "about": ["Plays Level 15 from the start to the finish flag: upside down under every roof and over the",
                   "holes rotted through them, across the wind, under the search-light eye, down the stools between",
                   "the three flips and up the last flip to the mill's top floor."],
         "slip": ["Plays Level 15 to the finish flag, walking into the wide hole in the first of the three flips' roofs",
                  "once on the way: the hero comes back at the checkpoint after the hall and finishes from there."]},
    16: {"plan": level_16, "finish": 232, "two_stars": 1100,
         "about": ["Plays Level 16 from the start to the finish flag: over the stones of the first cistern, along",
                   "both chains of rope points over the fires, up both lifts, along the gallery past its soldiers,",
                   "and through the second cistern with its shark."],
         "slip": ["Plays Level 16 to the finish flag, walking into the first fire trench once instead of jumping",
                  "for its first rope: the hero comes back at the checkpoint past the cistern and finishes from there."]},
    17: {"plan": level_17, "finish": 256, "two_stars": 1300,
         "about": ["Plays Level 17 from the start to the finish flag: over both dropping walkways and the islands of",
                  "dropping planks, through both rift doors and both locked gates with their keys, under the laser",
                  "eye in the slow grove, upside down under the roof, across the wind and through the ambushes."],
         "slip": ["Plays Level 17 to the finish flag, staying on the first island's planks until they drop into the",
                  "fire once: the hero comes back at the checkpoint before the roof and finishes from there."]},
}


def write_replay(path, scene, script, trace, level, slip):
    won = next((t for t in trace if t["state"] == "Success"), None)
    if not won:
        sys.exit(f"{scene}: the plan does not finish the level (hero at x {trace[-1]['hero']['x']:.2f})")
    frames = -(-(won["frame"] + 60) // 10) * 10
    lines = ["# flintquake replay", "# seed 1", f"# scene {scene}", f"# frames {frames}", "# ads off"]
    lines += ["# " + a for a in (level["slip"] if slip else level["about"])]
    lines += ["# expect state == Success", f"# expect hero.x >= {level['finish'] - 1}", "# expect lives == 10",
              f"# expect health >= {500 if slip else 800}",
              "# expect-ever state == GameOver" if slip else "# expect-never state == GameOver",
              f"# expect points >= {level['two_stars']}", f"# expect-ever coins >= {won['coins']}", "# frame event"]
    with open(path, "w") as fh:
        fh.write("\n".join(lines + script.lines()) + "\n")
    return (won["frame"] - START) / 60


def check_replay(build, path, work):
    trace = os.path.join(work, "check.jsonl")
    data = os.path.join(work, "check_data")
    subprocess.run(["rm", "-rf", data], check=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    subprocess.run([os.path.join(build, "flintquake"), "--headless", "--replay", path, "--trace", trace, "--data-dir", data],
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    r = subprocess.run([os.path.join(build, "tests", "fq_trace_check"), path, trace], capture_output=True, text=True)
    return r.returncode == 0, (r.stdout + r.stderr).strip()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build-rel"))
    ap.add_argument("--only", type=int, choices=sorted(LEVELS))
    ap.add_argument("--out", default=os.path.join(ROOT, "tests", "replays"))
    args = ap.parse_args()
    failed = False
    for n in ([args.only] if args.only else sorted(LEVELS)):
        level = LEVELS[n]
        scene = f"Level {n}"
        for slip in (False, True):
            with tempfile.TemporaryDirectory() as work:
                planner = Planner(os.path.join(args.build, "flintquake"), scene, work)
                script, trace = planner.resolve(level["plan"](slip))
                path = os.path.join(args.out, f"level_{n}{'_slip' if slip else ''}.replay")
                secs = write_replay(path, scene, script, trace, level, slip)
                ok, report = check_replay(args.build, path, work)
                failed |= not ok
                print(f"{os.path.basename(path)}: finished in {secs:.1f} s; {report}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
