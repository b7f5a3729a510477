#!/usr/bin/env python3
"""Renders scenes' sound without a sound card and reports how loud it is, whether it clips and where it
falls silent. A scene fails when it is silent where music should play, or when it clips.

    tools/sound_check.py build/dev/headlong                              # every scene, 20 s each
    tools/sound_check.py build/dev/headlong --scene RodovaZeruri --input bench/stage1.keys --seconds 150
    tools/sound_check.py build/dev/headlong --scene SezirPark --seconds 60 --spectrogram /tmp/spectra
    tools/sound_check.py --wav some.wav                                  # a recording made before

A recording holds 32-bit floats, so a peak above full scale shows as such. Figures are in dB of full scale.
"""

import argparse
import array
import math
import struct
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

FPS = 60
# Scenes that have no music of their own: the loading screen, the error screen, the test menus, and the menus
# shown alone that in play open over a scene whose music goes on. The bench's fight starts as the hero appears,
# inside the boss's alert, whose fade then ends the fight's music.
QUIET_SCENES = {"Loading", "ErrorMenu", "TestObjects", "DialogTest", "Cutscene_Example", "ShopMenu", "ItemMenu",
                "ExchangeMenu", "MusicShopMenu", "GuideMenu", "StageSelect", "VictoryScreen", "StressCourse",
                "JukeboxMenu", "ArcadeGame", "CardGame", "TileBoard"}
# Seconds of silence that a scene has on purpose: the splash before the title.
ALLOWED_SILENCE = {"MainMenu": 6}
SILENCE = -55  # A second quieter than this counts as silent.
CLIP_LEVEL = 0.999  # A sample this close to full scale is at its limit ...
CLIP_RUN = 3  # ... and this many in a row are a hard clip.
WINDOW = 1.0  # Seconds over which loudness is measured.


def decibels(value):
    return 20 * math.log10(value) if value > 1e-9 else -180.0


def read_wav(path):
    """The samples of a WAV file as floats in [-1, 1], interleaved, with the number of channels and the rate."""
    data = Path(path).read_bytes()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path} is no WAV file")
    at, fmt, samples = 12, None, b""
    while at + 8 <= len(data):
        name, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        body = data[at + 8:at + 8 + size]
        if name == b"fmt ":
            code, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", body)
            if code == 0xFFFE:
                code = struct.unpack_from("<H", body, 24)[0]
            fmt = (code, channels, rate, bits)
        elif name == b"data":
            samples = body
        at += 8 + size + (size & 1)
    code, channels, rate, bits = fmt
    if code == 3 and bits == 32:
        values = array.array("f", samples)
    elif code == 1 and bits == 16:
        values = array.array("f", (value / 32768 for value in array.array("h", samples)))
    else:
        raise ValueError(f"{path}: samples of format {code} with {bits} bits are not read")
    if sys.byteorder == "big":
        values.byteswap()
    return values, channels, rate


def clip_runs(values, channels):
    """How many times a channel stays at full scale for `CLIP_RUN` samples or more."""
    runs = 0
    for channel in range(channels):
        length = 0
        for value in values[channel::channels]:
            if abs(value) >= CLIP_LEVEL:
                length += 1
                runs += length == CLIP_RUN
            else:
                length = 0
    return runs


def measure(path, skip=0.0):
    """Figures of a recording, after its first `skip` seconds."""
    values, channels, rate = read_wav(path)
    values = values[int(skip * rate) * channels:]
    window = int(WINDOW * rate) * channels
    levels = []
    for start in range(0, len(values) - window + 1, window):
        power = math.fsum(value * value for value in values[start:start + window]) / window
        levels.append(decibels(math.sqrt(power)))
    silent_run = longest = 0
    for level in levels:
        silent_run = silent_run + 1 if level < SILENCE else 0
        longest = max(longest, silent_run)
    power = math.fsum(value * value for value in values) / max(len(values), 1)
    return {
        "seconds": len(values) / channels / rate,
        "peak": decibels(max(map(abs, values), default=0)),
        "rms": decibels(math.sqrt(power)),
        "quietest": min(levels, default=-180.0),
        "silent": longest * WINDOW,
        "clips": clip_runs(values, channels),
    }


def verdict(figures, wants_music, allowed_silence=0):
    faults = []
    if figures["peak"] >= 0:
        faults.append("peaks at full scale")
    if figures["clips"]:
        faults.append(f"{figures['clips']} hard clips")
    if wants_music and figures["silent"] > allowed_silence:
        faults.append(f"silent for {figures['silent']:g} s")
    return faults


def spectrogram(wav, png, title):
    subprocess.run(["sox", str(wav), "-n", "remix", "-", "rate", "16k", "spectrogram", "-x", "1200", "-y",
                    "400", "-z", "90", "-t", title, "-o", str(png)], check=True)


def render(binary, scene, seconds, folder, keys=None, character=None):
    wav = Path(folder) / f"{scene}.wav"
    command = [binary, "--scene", scene, "--headless", "--strict", "--seed", "1", "--fps", str(FPS), "--frames",
               str(round(seconds * FPS)), "--record-audio", str(wav)]
    if keys:
        command += ["--input", keys]
    if character is not None:
        command += ["--character", str(character)]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"{scene} failed: {run.stderr.strip()[-500:]}")
    return wav


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary", nargs="?")
    parser.add_argument("--scene", action="append", help="a scene to render; all of them when none is named")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--skip", type=float, default=2, help="seconds of each run's start left out, for fades")
    parser.add_argument("--input", help="a file of key presses for the run")
    parser.add_argument("--character", type=int)
    parser.add_argument("--wav", action="append", help="measure this recording instead")
    parser.add_argument("--spectrogram", help="write a PNG of each run's spectrum to this folder")
    parser.add_argument("--keep", help="keep the recordings in this folder")
    parser.add_argument("--jobs", type=int, default=3)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(args.keep or scratch)
        folder.mkdir(parents=True, exist_ok=True)
        if args.wav:
            recordings = {Path(wav).stem: Path(wav) for wav in args.wav}
        elif args.binary:
            scenes = args.scene or subprocess.run([args.binary, "--list-scenes"], capture_output=True, text=True,
                                                  check=True).stdout.split()
            with ThreadPoolExecutor(args.jobs) as pool:
                made = pool.map(lambda scene: render(args.binary, scene, args.seconds, folder, args.input,
                                                     args.character), scenes)
                recordings = dict(zip(scenes, made))
        else:
            parser.error("name the game or a recording")

        failed = 0
        print(f"{'scene':24} {'peak':>7} {'rms':>7} {'quietest':>8} {'silent':>6} {'clips':>5}")
        for scene, wav in recordings.items():
            figures = measure(wav, 0 if args.wav else args.skip)
            faults = verdict(figures, scene not in QUIET_SCENES, ALLOWED_SILENCE.get(scene, 0))
            failed += bool(faults)
            print(f"{scene:24} {figures['peak']:7.1f} {figures['rms']:7.1f} {figures['quietest']:8.1f} "
                  f"{figures['silent']:6g} {figures['clips']:5d}  {', '.join(faults)}")
            if args.spectrogram:
                Path(args.spectrogram).mkdir(parents=True, exist_ok=True)
                spectrogram(wav, Path(args.spectrogram) / f"{scene}.png", scene)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
