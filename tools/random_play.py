#!/usr/bin/env python3
"""Plays every scene with random buttons, pausing included, as each hero and at several frame rates, under
--strict. A run fails on any error, a NaN in the scene, a crash or a hang, and is printed with the command
that replays it.

    tools/random_play.py build/release/headlong                  # every scene, hero and frame rate
    tools/random_play.py build/sanitize/headlong --quick         # a sample, for the slow sanitized build
    tools/random_play.py build/dev/headlong --scene MainMenu --character 2 --fps 144 --seed 123 --seconds 20
"""

import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import time
import zlib
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

HEROES = range(5)
FRAME_RATES = (30, 60, 144)
# Game seconds: most runs are short, and one of each scene's runs plays long enough to leave its first room.
SHORT_RUN, LONG_RUN = 6, 40
QUICK_RUN = 4

DIRECTIONS = ["Left", "Right", "Up", "Down"]
BUTTONS = ["Z", "X", "C", "Space"]
PAUSE, BACK = "Return", "Esc"


@dataclass(frozen=True)
class Run:
    scene: str
    character: int
    fps: int
    seed: int
    seconds: float

    @property
    def style(self):
        return list(STYLES)[self.seed % len(STYLES)]

    @property
    def frames(self):
        return max(1, round(self.seconds * self.fps))

    def replay(self, binary):
        return (
            f"tools/random_play.py {binary} --scene {self.scene} --character {self.character} "
            f"--fps {self.fps} --seed {self.seed} --seconds {self.seconds:g}"
        )


# How a run plays: how often per second a new direction is taken, the weights of left, right, up and down,
# how often each button and the pause key change, and for how long a pause or back key is held at most.
STYLES = {
    "wander": dict(turns=2.5, weights=[2, 5, 2, 2], buttons=3, pauses=0.4, backs=0.1, longest_tap=0.2),
    "mash": dict(turns=20, weights=[1, 1, 1, 1], buttons=25, pauses=3, backs=1, longest_tap=0.02),
    "dash": dict(turns=0.5, weights=[1, 12, 1, 2], buttons=1.5, pauses=0.2, backs=0.05, longest_tap=0.1),
}


def presses(run):
    """Key presses as the game's --input file takes them. The rates are per second, so that every frame rate
    sees the same kind of play, in one of the styles above."""
    chance = random.Random(run.seed)
    style = STYLES[run.style]
    per_frame = 1 / run.fps
    held = set()
    lines = []

    def set_key(frame, key, down):
        if (key in held) != down:
            (held.add if down else held.discard)(key)
            lines.append(f"{frame} {'down' if down else 'up'} {key}")

    taps = {}
    for frame in range(run.frames):
        for key, release in list(taps.items()):
            if frame >= release:
                set_key(frame, key, False)
                del taps[key]
        if chance.random() < style["turns"] * per_frame:
            direction = chance.choices(DIRECTIONS, weights=style["weights"])[0]
            for other in DIRECTIONS:
                set_key(frame, other, other == direction and chance.random() < 0.85)
        for button in BUTTONS:
            if chance.random() < style["buttons"] * per_frame:
                set_key(frame, button, button not in held)
        for key in (PAUSE, BACK):
            if key not in taps and chance.random() < style["pauses" if key == PAUSE else "backs"] * per_frame:
                set_key(frame, key, True)
                taps[key] = frame + max(1, round(chance.uniform(0, style["longest_tap"]) * run.fps))
    return "\n".join(lines) + "\n"


def command_of(binary, run, script, data_folder):
    return [
        binary, "--headless", "--strict", "--scene", run.scene, "--character", str(run.character),
        "--fps", str(run.fps), "--seed", str(run.seed), "--frames", str(run.frames),
        "--input", str(script), "--data-dir", str(data_folder),
    ]  # fmt: skip


def play(binary, run, timeout):
    """Empty when the run went well, else what went wrong."""
    with tempfile.TemporaryDirectory(prefix="headlong_play_") as folder:
        script = Path(folder) / "input.txt"
        script.write_text(presses(run))
        command = command_of(binary, run, script, Path(folder) / "data")
        try:
            done = subprocess.run(command, capture_output=True, text=True, errors="replace", timeout=timeout)
        except subprocess.TimeoutExpired:
            return f"no end after {timeout:.0f} s: a hang"
    said = (done.stderr + done.stdout).strip().splitlines()
    # An error that the game logs without ending the run, as when a file cannot be written, fails it too.
    errors = [line for line in said if line.startswith("error:")]
    if done.returncode == 0 and not errors:
        return ""
    if done.returncode < 0:
        ending = f"killed by {signal.Signals(-done.returncode).name}"
    else:
        ending = f"exit status {done.returncode}"
    return "\n".join([ending, *(errors or said)[-12:]])


def seed_of(base, scene, character, fps):
    return zlib.crc32(f"{base}/{scene}/{character}/{fps}".encode())


def every_run(scenes, base, quick):
    """Each scene as each hero at each frame rate; with `quick`, each scene once, turning through the heroes
    and frame rates."""
    runs = []
    for number, scene in enumerate(scenes):
        if quick:
            character, fps = HEROES[number % len(HEROES)], FRAME_RATES[number % len(FRAME_RATES)]
            runs.append(Run(scene, character, fps, seed_of(base, scene, character, fps), QUICK_RUN))
            continue
        combinations = [(character, fps) for character in HEROES for fps in FRAME_RATES]
        long_one = seed_of(base, scene, 0, 0) % len(combinations)
        for index, (character, fps) in enumerate(combinations):
            seconds = LONG_RUN if index == long_one else SHORT_RUN
            runs.append(Run(scene, character, fps, seed_of(base, scene, character, fps), seconds))
    # The longest first, so that the last to finish are short ones.
    return sorted(runs, key=lambda run: -run.frames)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--scene", action="append", help="only this scene; may be given again")
    parser.add_argument("--character", type=int, choices=HEROES)
    parser.add_argument("--fps", type=int)
    parser.add_argument("--seed", type=int, help="with one scene, hero and fps: the seed of that one run")
    parser.add_argument("--seconds", type=float, help="game time of each run")
    parser.add_argument("--base-seed", type=int, default=1, help="from which each run's seed is made")
    parser.add_argument("--write-input", metavar="FILE", help="write the presses of the one run chosen, and stop")
    parser.add_argument("--quick", action="store_true", help="each scene once, briefly")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--timeout-factor", type=float, default=1, help="for slow builds, such as sanitized ones")
    options = parser.parse_args()

    listed = subprocess.run([options.binary, "--list-scenes"], capture_output=True, text=True, check=True)
    scenes = options.scene or listed.stdout.split()
    runs = every_run(scenes, options.base_seed, options.quick)
    runs = [
        Run(
            run.scene, run.character, run.fps,
            options.seed if options.seed is not None else run.seed,
            options.seconds or run.seconds,
        )
        for run in runs
        if options.character in (None, run.character) and options.fps in (None, run.fps)
    ]  # fmt: skip
    if options.seed is not None:
        runs = list(dict.fromkeys(runs))
    if not runs:
        sys.exit("no such run")

    if options.write_input:
        if len(runs) != 1:
            sys.exit(f"--write-input needs one run, not {len(runs)}")
        Path(options.write_input).write_text(presses(runs[0]))
        print(" ".join(command_of(options.binary, runs[0], options.write_input, "DATA_FOLDER")))
        return 0

    start = time.monotonic()
    timeout_for = lambda run: options.timeout_factor * (20 + run.frames / 100)  # noqa: E731
    failures = 0
    with ThreadPoolExecutor(options.jobs) as pool:
        outcomes = pool.map(lambda run: (run, play(options.binary, run, timeout_for(run))), runs)
        for run, failure in outcomes:
            if failure:
                failures += 1
                print(
                    f"FAILED {run.scene}, hero {run.character}, {run.fps} fps, seed {run.seed}, {run.frames} frames "
                    f"of {run.style}: {failure}"
                )
                print(f"  replay: {run.replay(options.binary)}\n", flush=True)
    frames = sum(run.frames for run in runs)
    print(
        f"{len(runs)} random runs of {len(scenes)} scenes, {frames} frames in {time.monotonic() - start:.0f} s: "
        f"{failures} failed"
    )
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
