#!/usr/bin/env python3
"""Writes every sound file that res/config/Sound.json names, as Ogg Vorbis, from the recipes below.

Every row of the table has one recipe, keyed by its SoundID: a sox synthesis, a tune of notes, a line
the narrator says (espeak-ng), or a mix or sequence of those. The output is committed under res/, so
neither the game nor its tests need these tools. Synthesis is deterministic (sox's repeatable mode seeds
its noise with a fixed number), so a second run writes the same files.

Needs the Debian packages: python3 sox libsox-fmt-base espeak-ng

    scripts/make-sounds.py              write the files into res/
    scripts/make-sounds.py --check      write them into a scratch folder and compare with res/
    scripts/make-sounds.py --install    install the packages above first (apt-get, as root or via sudo)
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

PACKAGES = ["python3", "sox", "libsox-fmt-base", "espeak-ng"]
REPO = Path(__file__).resolve().parent.parent
RES = REPO / "res"
TABLE = RES / "config" / "Sound.json"

RATE = 22050
# One level for every effect and line, the music well under it; the peak cap keeps the encoded
# file clear of full scale (Vorbis overshoots its input slightly).
EFFECT_RMS_DB = -18.0
MUSIC_RMS_DB = -27.0
PEAK_CEILING_DB = -1.5
DECODED_PEAK_LIMIT_DB = -0.3
VORBIS_QUALITY = {"effect": 3, "music": 2}
LOOP_CROSSFADE_S = 0.1
VOICE_LIMIT_S = 2.0
MUSIC_LIMIT_S = 30.0
MUSIC_LIMIT_BYTES = 500 * 1024
VOICE = ["-v", "en-us+f3", "-s", "165", "-p", "62"]


# --- rendering -------------------------------------------------------------------------------------

class Scratch:
    """Numbered scratch files of one sound."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.count = 0

    def wav(self):
        self.count += 1
        return str(self.folder / f"part{self.count}.wav")


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"make-sounds: {' '.join(command)} failed:\n{result.stderr}")
    return result.stderr


def sox(inputs, output, effects=()):
    """Repeatable sox: mono float at RATE, so intermediate steps never clip."""
    run(["sox", "-R"] + inputs + ["-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32", output]
        + list(effects))


def sox_synth(output, effects, rate=RATE):
    """Lengths in samples ("100s") count at the synthesis rate; the output is at RATE."""
    run(["sox", "-R", "-r", str(rate), "-c", "1", "-n", "-r", str(RATE), "-e", "floating-point", "-b", "32",
         output] + list(effects))


class Synth:
    """One sox synthesis: the effects after `sox -n out.wav`, at a rate of its own where sox needs one."""

    def __init__(self, effects, rate=RATE):
        self.effects = effects.split()
        self.rate = rate

    def render(self, scratch):
        out = scratch.wav()
        sox_synth(out, self.effects, self.rate)
        return out


class Silence:
    def __init__(self, seconds):
        self.seconds = seconds

    def render(self, scratch):
        out = scratch.wav()
        sox_synth(out, ["trim", "0", f"{round(self.seconds * RATE)}s"])
        return out


class Say:
    """A narrator line, lead and tail silence trimmed."""

    def __init__(self, text):
        self.text = text

    def render(self, scratch):
        spoken = scratch.wav()
        run(["espeak-ng"] + VOICE + ["-w", spoken, self.text])
        out = scratch.wav()
        sox([spoken], out, ["silence", "1", "0.01", "-45d", "reverse", "silence", "1", "0.01", "-45d",
                            "reverse", "pad", "0.02", "0.05"])
        return out


class Seq:
    """Parts one after the other."""

    def __init__(self, *parts):
        self.parts = parts

    def render(self, scratch):
        out = scratch.wav()
        sox([part.render(scratch) for part in self.parts], out)
        return out


class Mix:
    """Parts on top of each other, each at its volume: (volume, part) pairs."""

    def __init__(self, *layers):
        self.layers = layers

    def render(self, scratch):
        inputs = []
        for volume, part in self.layers:
            inputs += ["-v", str(volume), part.render(scratch)]
        out = scratch.wav()
        sox(["-m"] + inputs, out)
        return out


class Then:
    """A part followed by more sox effects."""

    def __init__(self, part, effects):
        self.part = part
        self.effects = effects.split()

    def render(self, scratch):
        out = scratch.wav()
        sox([self.part.render(scratch)], out, self.effects)
        return out


# --- notes -----------------------------------------------------------------------------------------

NOTE = re.compile(r"^([A-G])(#|b)?(-?\d)$")
SEMITONE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def frequency(name):
    match = NOTE.match(name)
    if not match:
        sys.exit(f"make-sounds: bad note {name}")
    letter, accidental, octave = match.groups()
    semitones = SEMITONE[letter] + {"#": 1, "b": -1, None: 0}[accidental] + 12 * (int(octave) - 4)
    return 440.0 * 2 ** (semitones / 12)


# sox plucks strings only at 44.1 kHz and up: twice our rate, so twice the samples.
def pluck(f, n):
    return Synth(f"synth {2 * n}s pluck {f:.2f} fade q 0.002 {2 * n}s {min(2 * n, RATE // 10)}s", 2 * RATE)


# How one note of n samples at f Hz is made. Every note ends at silence, so tunes loop without a click.
INSTRUMENTS = {
    "bell": lambda f, n: Synth(f"synth {n}s sine {f:.2f} fade l 66s {n}s {n - 66}s"),
    "pluck": pluck,
    "brass": lambda f, n: Synth(f"synth {n}s square {f:.2f} lowpass 2200 fade q 0.01 {n}s {min(n, RATE // 12)}s"),
    "bass": lambda f, n: Synth(f"synth {n}s triangle {f:.2f} fade q 0.005 {n}s {min(n, RATE // 10)}s"),
    "soft": lambda f, n: Synth(f"synth {n}s sine {f:.2f} fade h 0.03 {n}s {int(n * 0.6)}s"),
}


class Tune:
    """Notes written as "pitch:beats", chords as "C4+E4+G4:2", rests as "-:1"; at tempo beats a minute
    (60 makes a beat a second). Note edges fall on whole samples counted from the start, so a tune's
    length is exactly its beats."""

    def __init__(self, notes, instrument, tempo=60):
        self.notes = [token.split(":") for token in notes.split()]
        self.instrument = INSTRUMENTS[instrument]
        self.tempo = tempo

    def beats(self):
        return sum(float(beats) for _, beats in self.notes)

    def render(self, scratch):
        samples_per_beat = 60.0 / self.tempo * RATE
        files, start = [], 0.0
        for pitches, beats in self.notes:
            end = start + float(beats)
            n = round(end * samples_per_beat) - round(start * samples_per_beat)
            files.append(self.note(pitches, n, scratch))
            start = end
        out = scratch.wav()
        sox(files, out)
        return out

    def note(self, pitches, n, scratch):
        if pitches == "-":
            return Silence(n / RATE).render(scratch)
        layers = [(1, self.instrument(frequency(p), n)) for p in pitches.split("+")]
        return Mix(*layers).render(scratch) if len(layers) > 1 else layers[0][1].render(scratch)


class Music:
    """Voices of one tune, (volume, Tune) pairs, all of the same length."""

    def __init__(self, *voices):
        lengths = {tune.beats() for _, tune in voices}
        if len(lengths) != 1:
            sys.exit(f"make-sounds: music voices of different lengths {sorted(lengths)}")
        self.mix = Mix(*voices)

    def render(self, scratch):
        return self.mix.render(scratch)


# --- the recipes -----------------------------------------------------------------------------------

def knock(pitch, seconds=0.12):
    """A soft wooden knock."""
    return Mix((1, Synth(f"synth {seconds} sine {pitch}:{pitch // 2} fade q 0.001 {seconds} {seconds * 0.9}")),
               (0.4, Synth(f"synth {seconds} brownnoise lowpass 600 fade q 0.001 {seconds} {seconds * 0.95}")))


def tick(pitch, seconds=0.03):
    """A short bright click."""
    return Synth(f"synth {seconds} square {pitch} highpass 800 fade q 0.001 {seconds} {seconds * 0.8}")


def puff(lowpass, seconds):
    """A soft cartoon explosion."""
    return Synth(f"synth {seconds} brownnoise lowpass {lowpass} fade q 0.005 {seconds} {seconds * 0.9}")


def squish(pitch):
    return Mix((1, Synth(f"synth 0.16 sine {pitch}:{pitch // 4} fade q 0.002 0.16 0.14")),
               (0.6, Synth("synth 0.16 brownnoise lowpass 1400 fade q 0.002 0.16 0.15")))


def creak(start, end, seconds):
    return Synth(f"synth {seconds} sawtooth {start}:{end} lowpass 1400 tremolo 28 60 "
                 f"fade h 0.03 {seconds} {seconds * 0.4}")


def repeat(part, times, gap):
    parts = []
    for _ in range(times):
        parts += [part, Silence(gap)]
    return Seq(*parts)


HALL_TUNE = Music(
    (1.0, Tune("E5:0.5 G5:0.5 C6:1 G5:0.5 E5:0.5 G5:1 "
               "F5:0.5 A5:0.5 C6:1 A5:0.5 F5:0.5 A5:1 "
               "G5:0.5 B5:0.5 D6:1 B5:0.5 G5:0.5 D5:1 "
               "E5:1 G5:1 C5:2 "
               "A5:0.5 C6:0.5 E6:1 C6:0.5 A5:0.5 E5:1 "
               "F5:0.5 A5:0.5 C6:1 D6:0.5 C6:0.5 A5:1 "
               "G5:0.5 A5:0.5 B5:0.5 D6:0.5 G5:1 F5:1 "
               "E5:1 D5:1 C5:2", "pluck", tempo=120)),
    (0.7, Tune("C3:1 G3:1 C3:1 G3:1 F2:1 C3:1 F2:1 C3:1 G2:1 D3:1 G2:1 D3:1 C3:1 G3:1 C3:1 G3:1 "
               "A2:1 E3:1 A2:1 E3:1 F2:1 C3:1 F2:1 C3:1 G2:1 D3:1 G2:1 B2:1 C3:1 G3:1 C3:2", "bass",
               tempo=120)),
)

HOME_TUNE = Music(
    (1.0, Tune("B5:1 D6:1 B5:1 G5:1 E5:1 G5:1 B5:2 C6:1 B5:1 A5:1 G5:1 A5:3 -:1 "
               "B5:1 D6:1 G6:1 D6:1 E6:1 D6:1 B5:2 C6:1 A5:1 D6:1 F#5:1 G5:3 -:1", "bell", tempo=90)),
    (0.6, Tune("G3+B3+D4:2 D3+G3+B3:2 E3+G3+B3:2 B2+E3+G3:2 C3+E3+G3:2 G2+C3+E3:2 D3+F#3+A3:2 A2+D3+F#3:2 "
               "G3+B3+D4:2 D3+G3+B3:2 E3+G3+B3:2 B2+E3+G3:2 C3+E3+G3:2 D3+F#3+A3:2 G2+B2+D3:4", "soft",
               tempo=90)),
)

RECIPES = {
    1: HALL_TUNE,
    2: HOME_TUNE,
    11: tick(1800, 0.04),                                                         # button: a soft tick
    12: Seq(Synth("synth 0.05 whitenoise band 3000 1500 fade q 0.001 0.05 0.045"),  # camera shutter
            Silence(0.04), Synth("synth 0.08 whitenoise band 2000 1200 fade q 0.001 0.08 0.07")),
    14: Tune("C6:0.1 E6:0.1 G6:0.1 C7:0.4", "bell"),                             # repaired: rising chime
    15: Synth("synth 0.15 sine 300:700 fade q 0.005 0.15 0.08"),                  # paint taken: bloop up
    16: Synth("synth 0.18 sine 700:250 fade q 0.005 0.18 0.1"),                   # paint let go: bloop down
    17: puff(900, 0.5),                                                           # explosions: three puffs
    18: puff(700, 0.6),
    19: puff(1200, 0.45),
    20: Synth("synth 0.09 sine 400:1300 fade q 0.003 0.09 0.05"),                 # popup: a pop
    21: repeat(knock(220, 0.07), 4, 0.16),                                        # hero walks: footsteps
    23: Synth("synth 0.35 sine 250:520 tremolo 14 50 fade q 0.005 0.35 0.2"),     # hero tapped: boing
    24: Synth("synth 0.35 pinknoise lowpass 2500 fade h 0.25 0.35 0.1"),          # tray in: whoosh
    25: Synth("synth 0.35 pinknoise lowpass 1800 fade h 0.05 0.35 0.28"),         # tray out: whoosh
    27: Tune("G5:0.15 C6:0.15 E6:0.15 G6:0.45 E6:0.15 G6:0.7", "brass"),          # room done: fanfare
    28: Tune("C6:0.12 G6:0.6", "brass"),                                          # result: ta-da
    29: Tune("E6:0.06 G6:0.06 B6:0.06 E7:0.35", "bell"),                          # step finished: sparkle
    30: Tune("E6:0.35 C6:0.6", "bell"),                                           # new room: ding-dong
    33: Synth("synth 1.2 sine 4400 tremolo 22 90 tremolo 2.5 80 fade h 0.1 1.2 0.3"),  # night: crickets
    35: Seq(Synth("synth 0.35 sine 380:360 fade h 0.08 0.35 0.2"), Silence(0.12),      # night: owl hoots
            Synth("synth 0.5 sine 380:340 fade h 0.08 0.5 0.3")),
    34: Tune("C6:0.12 E6:0.12 G6:0.12 C7:0.6", "pluck"),                          # morning: bright chime
    36: Tune("G6:0.08 C7:0.08 E7:0.45", "bell"),                                  # object done: twinkle
    90: Tune("C6:0.15 G6:0.5", "bell"),                                           # home ready: soft chime
    101: Synth("synth 0.25 pinknoise band 2500 800 tremolo 30 80 fade q 0.005 0.25 0.1"),  # saw bites
    110: Synth("synth 0.07 sine 600:900 fade q 0.003 0.07 0.04"),                 # tool picked up: blip up
    111: Synth("synth 0.1 sine 900:500 fade q 0.003 0.1 0.06"),                   # tool put back: blip down
    112: knock(140, 0.12),                                                        # part lands: thud
    113: Synth("synth 2.1 pinknoise band 1500 1000 tremolo 7 40"),                # water runs (loop)
    114: Synth("synth 1.1 whitenoise band 4000 2000 tremolo 4 90"),               # brush scrubs (loop)
    115: Synth("synth 1.1 pinknoise band 1200 1000 tremolo 3 70"),                # rag wipes (loop)
    116: Synth("synth 2.1 brownnoise highpass 200 lowpass 1500 tremolo 2 20"),    # blower blows (loop)
    117: Synth("synth 1.1 brownnoise lowpass 500 tremolo 6 80"),                  # glue squishes (loop)
    118: Mix((1, Synth("synth 1.1 square 180 lowpass 2500 tremolo 25 40")),       # drill whines (loop)
             (0.3, Synth("synth 1.1 whitenoise highpass 3000"))),
    119: Synth("synth 1.1 brownnoise band 700 400 tremolo 2 90"),                 # shovel scrapes (loop)
    120: repeat(Synth("synth 0.05 whitenoise highpass 3000 fade q 0.001 0.05 0.04"), 2, 0.2),  # snip (loop)
    121: Synth("synth 0.35 pinknoise band 2000 1200 tremolo 18 90 fade h 0.05 0.35 0.1"),  # saw stroke
    122: Mix((1, knock(180, 0.15)), (0.5, tick(900, 0.02))),                     # hammer: knock
    123: repeat(tick(1200, 0.02), 5, 0.05),                                       # wrench: ratchet
    124: creak(300, 200, 0.3),                                                    # pliers: creak
    125: Seq(repeat(tick(2000, 0.015), 3, 0.04), Synth("synth 0.12 sine 1400:1700 fade q 0.01 0.12 0.06")),
    201: Seq(creak(160, 110, 0.4), knock(120, 0.15)),                             # stair comes off
    204: Synth("synth 0.6 whitenoise highpass 4000 tremolo 40 90 fade h 0.05 0.6 0.2"),   # bugs scuttle
    205: Synth("synth 0.6 sawtooth 220 lowpass 2000 tremolo 30 60 fade h 0.05 0.6 0.2"),  # bugs buzz
    206: repeat(Synth("synth 0.06 sine 3000:3800 fade q 0.005 0.06 0.04"), 4, 0.06),     # bugs chirp
    207: squish(400),                                                             # bug squashed: squish
    208: squish(320),
    209: squish(500),
    211: Mix((1, Synth("synth 0.25 sine 150:500 fade q 0.01 0.25 0.1")),         # plunger: suction pop
             (0.5, Synth("synth 0.25 brownnoise lowpass 800 fade q 0.01 0.25 0.2"))),
    212: Synth("synth 1.8 pinknoise band 700 800 tremolo 9 30 fade q 0.1 1.8 1.2"),  # flush: water rush
    302: Seq(tick(2200, 0.06), Silence(0.05), tick(1900, 0.05), Silence(0.04), tick(2500, 0.04)),  # clatter
    304: Mix((1, Synth("synth 0.15 square 120:80 lowpass 800 fade q 0.001 0.15 0.13")),  # bin: clunk
             (0.5, Synth("synth 0.15 brownnoise lowpass 1000 fade q 0.001 0.15 0.14"))),
    306: Synth("synth 1.1 sawtooth 110 lowpass 600 tremolo 8 40"),                # link dragged: hum (loop)
    401: Synth("synth 0.1 sine 2000 fade q 0.005 0.1 0.02"),                      # remote: beep
    402: Synth("synth 0.5 sine 200:400 tremolo 15 70 fade q 0.005 0.5 0.2"),      # springs done: boing
    403: Synth("synth 1.2 pinknoise band 1200 900 tremolo 13 40 fade h 0.1 1.2 0.4"),  # water pours
    405: Tune("C5+E5+G5:0.8", "pluck"),                                           # piano tapped: a chord
    501: Seq(tick(1000, 0.02), Silence(0.03), tick(1400, 0.02)),                  # light switch: click
    507: Seq(creak(300, 450, 0.5), knock(110, 0.15)),                             # door: creak and thump
    508: Tune("E7:0.3", "bell"),                                                  # jar placed: clink
    509: Mix((1, Synth("synth 0.15 sine 1760 fade q 0.001 0.15 0.14")), (0.3, tick(3000, 0.01))),  # cup: clack
    604: Synth("synth 0.15 whitenoise band 5000 2000 fade h 0.02 0.15 0.1"),      # needle: zip
    605: Tune("A6:0.08 E7:0.3", "bell"),                                          # link made: zap-ding
    1000: Tune("C6:0.1 E6:0.1 G6:0.1 C7:0.1 G6:0.1 C7:0.5", "pluck"),              # logo: jingle
    # Narrator lines: a finished step, entering a broken room, choosing what to fix next, the room
    # done in its hub (the hero claps and waits for a tap, so each of these asks for it), the
    # room-done popup.
    1001: Say("Well done!"),
    1002: Say("Great job!"),
    1003: Say("Nice work!"),
    1004: Say("You did it!"),
    1005: Say("Super!"),
    1006: Say("Oh no, what a mess!"),
    1007: Say("Oh dear, it's broken!"),
    1008: Say("Uh oh! Let's fix it!"),
    1010: Say("What shall we fix?"),
    1011: Say("Let's fix the next one!"),
    1012: Say("Pick one to fix!"),
    1014: Say("All fixed! Tap me!"),
    1015: Say("Hooray! Now tap me!"),
    1016: Say("All done! Give me a tap!"),
    1017: Say("Fantastic!"),
    1018: Say("You're a star!"),
    1019: Say("Hooray, well done!"),
}


# --- writing ---------------------------------------------------------------------------------------

def stats(path):
    """(samples, peak dB, RMS dB) of a sound file."""
    text = run(["sox", str(path), "-n", "stats"])
    values = dict(re.findall(r"^(Pk lev dB|RMS lev dB)\s+(\S+)", text, re.M))
    samples = int(subprocess.run(["soxi", "-s", str(path)], capture_output=True, text=True, check=True).stdout)
    return samples, float(values["Pk lev dB"]), float(values["RMS lev dB"])


def seamless(path, scratch):
    """Folds the last crossfade length onto the start, so the end runs into the start."""
    samples, _, _ = stats(path)
    fade = round(LOOP_CROSSFADE_S * RATE)
    body = samples - fade
    head, tail, rest, joint, out = (scratch.wav() for _ in range(5))
    sox([path], head, ["trim", "0", f"{fade}s", "fade", "q", f"{fade}s"])
    sox([path], tail, ["trim", f"{body}s", f"{fade}s", "fade", "q", "0", f"{fade}s", f"{fade}s"])
    sox([path], rest, ["trim", f"{fade}s", f"{body - fade}s"])
    sox(["-m", "-v", "1", head, "-v", "1", tail], joint)
    sox([joint, rest], out)
    return out


def encode(raw, target, kind):
    """Normalised to the kind's level, peak capped; encoded again a little quieter while the decoded
    file still peaks too high (Vorbis overshoots on sharp transients)."""
    _, peak, rms = stats(raw)
    level = MUSIC_RMS_DB if kind == "music" else EFFECT_RMS_DB
    gain = min(level - rms, PEAK_CEILING_DB - peak)
    target.parent.mkdir(parents=True, exist_ok=True)
    for _ in range(4):
        run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", "-C", str(VORBIS_QUALITY[kind]), str(target),
             "gain", f"{gain:.2f}"])
        _, decoded_peak, _ = stats(target)
        if decoded_peak <= DECODED_PEAK_LIMIT_DB:
            return
        gain -= decoded_peak - PEAK_CEILING_DB


def verify(row, path, kind):
    samples, peak, _ = stats(path)
    seconds = samples / RATE
    problems = []
    if peak > DECODED_PEAK_LIMIT_DB:
        problems.append(f"peak {peak} dB")
    if row["AndroidFile"].endswith("voice/") and seconds >= VOICE_LIMIT_S:
        problems.append(f"narrator line of {seconds:.2f} s")
    if kind == "music" and (seconds > MUSIC_LIMIT_S or path.stat().st_size > MUSIC_LIMIT_BYTES):
        problems.append(f"music of {seconds:.1f} s, {path.stat().st_size} bytes")
    if problems:
        sys.exit(f"make-sounds: {path}: {', '.join(problems)}")


def file_of(row):
    return row["AndroidFile"] + row["MusicFile"] + ".ogg"


def rows():
    table = json.loads(TABLE.read_text())
    ids = [row["SoundID"] for row in table if row["MusicFile"] != "null"]
    missing = sorted(set(ids) - set(RECIPES))
    unused = sorted(set(RECIPES) - set(ids))
    if missing or unused:
        sys.exit(f"make-sounds: rows without a recipe {missing}, recipes without a row {unused}")
    return [row for row in table if row["MusicFile"] != "null"]


def make_all(out_root):
    for row in rows():
        kind = "music" if row["IsMusic"] else "effect"
        with tempfile.TemporaryDirectory() as folder:
            scratch = Scratch(folder)
            raw = RECIPES[row["SoundID"]].render(scratch)
            if row["IsLoop"] and kind == "effect":
                raw = seamless(raw, scratch)
            target = out_root / file_of(row)
            encode(raw, target, kind)
        verify(row, target, kind)
        samples, peak, rms = stats(target)
        print(f"{file_of(row):40} {samples / RATE:6.2f} s  peak {peak:6.2f} dB  rms {rms:6.2f} dB  "
              f"{target.stat().st_size:7} bytes")


def remove_stale(out_root):
    named = {file_of(row) for row in rows()}
    for path in sorted((out_root / "sound").rglob("*.ogg")):
        if path.relative_to(out_root).as_posix() not in named:
            print(f"removing {path}, no row names it")
            path.unlink()


def compare(made_root):
    """Same names, lengths and levels as the committed files."""
    differences = []
    for row in rows():
        name = file_of(row)
        committed, made = RES / name, made_root / name
        if not committed.exists():
            differences.append(f"{name}: not in res/")
        elif committed.read_bytes() != made.read_bytes() and stats(committed) != stats(made):
            differences.append(f"{name}: {stats(committed)} in res/, {stats(made)} made now")
    if differences:
        sys.exit("make-sounds: differs from res/:\n" + "\n".join(differences))
    print("make-sounds: every file matches res/")


def install():
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + PACKAGES,
                   check=True, env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--install", action="store_true", help="install the packages it needs first")
    parser.add_argument("--check", action="store_true", help="compare a fresh run with res/, write nothing")
    args = parser.parse_args()
    if args.install:
        install()
    for tool in ("sox", "espeak-ng"):
        if not shutil.which(tool):
            sys.exit(f"make-sounds: {tool} is missing; install {' '.join(PACKAGES)} (or run with --install)")
    if args.check:
        with tempfile.TemporaryDirectory() as folder:
            make_all(Path(folder))
            compare(Path(folder))
    else:
        make_all(RES)
        remove_stale(RES)


if __name__ == "__main__":
    main()
