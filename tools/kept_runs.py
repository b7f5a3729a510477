#!/usr/bin/env python3
"""Replays every kept run (bench/*.keys) headless with --trace, and prints for each a fingerprint of the hero's
path, the frame at which each scene began and what the last frame shows. Two builds whose lines match played the
same game: run it before and after a change that must not alter play, and diff the two outputs.

    tools/kept_runs.py build/release/headlong > before.txt
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
EXTRA_FRAMES = 300  # past the last key, for the results to come up


def run_of(keys):
    header = keys.read_text(encoding="utf-8").splitlines()[0]
    arguments = shlex.split(header.split(":", 1)[1]) if header.startswith("#") and ":" in header else []
    last = max((int(line.split()[0]) for line in keys.read_text().splitlines() if re.match(r"^\d+ ", line)),
               default=0)
    return arguments, last + EXTRA_FRAMES


def replay(binary, keys):
    arguments, frames = run_of(keys)
    with tempfile.TemporaryDirectory() as folder:
        trace = Path(folder) / "trace.jsonl"
        command = [binary, *arguments, "--headless", "--input", str(keys), "--frames", str(frames),
                   "--trace", str(trace), "--data-dir", folder]
        done = subprocess.run(command, capture_output=True, text=True, timeout=1800)
        if done.returncode != 0:
            return f"{keys.name}: exit {done.returncode}: {done.stderr.strip().splitlines()[-1:]}"
        path = hashlib.sha1()
        scenes = []
        last = None
        for text in trace.read_text().splitlines():
            line = json.loads(text)
            path.update(json.dumps(line.get("player"), sort_keys=True).encode())
            if not scenes or scenes[-1][1] != line["scene"]:
                scenes.append((line["frame"], line["scene"]))
            last = line
        player = (last or {}).get("player") or {}
        end = f"x {player.get('x')} y {player.get('y')} health {player.get('health')}"
        starts = ", ".join(f"{scene}@{frame}" for frame, scene in scenes)
        return f"{keys.name}: path {path.hexdigest()[:12]}; {starts}; last frame {end}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("keys", nargs="*", help="kept runs to replay (default: every bench/*.keys)")
    parser.add_argument("--jobs", type=int, default=max(1, min(8, (os.cpu_count() or 2) // 2)))
    options = parser.parse_args()
    runs = [Path(k) for k in options.keys] or sorted((ROOT / "bench").glob("*.keys"))
    binary = str(Path(options.binary).resolve())
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        for line in pool.map(lambda keys: replay(binary, keys), runs):
            print(line, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
