"""The game's songs, written here as note sequences and rendered by a small
synthesiser of our own (numpy): a lead, a bass, chords and a drum kit.
Each song is an arrangement of sections, about a minute long, made to loop.
"""

import math
import os
import wave

import numpy as np

RATE = 22050

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(note):
    """'C4', 'F#3', 'Bb5' -> MIDI number."""
    letter, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_INDEX[letter] + shift


def freq(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def envelope(n, attack, release):
    env = np.ones(n)
    a = min(n, int(attack * RATE))
    r = min(n - a, int(release * RATE))
    if a:
        env[:a] = np.linspace(0.0, 1.0, a)
    if r:
        env[n - r:] = np.linspace(1.0, 0.0, r)
    return env


def tone(f, seconds, kind, attack=0.01, release=0.08, decay=0.0):
    n = max(1, int(seconds * RATE))
    t = np.arange(n) / RATE
    phase = 2 * math.pi * f * t
    if kind == "lead":      # soft square: odd harmonics, rolled off
        w = np.sin(phase) + 0.3 * np.sin(3 * phase) + 0.12 * np.sin(5 * phase)
    elif kind == "bell":
        w = np.sin(phase) + 0.4 * np.sin(2 * phase) * np.exp(-t * 6) + 0.2 * np.sin(4.01 * phase) * np.exp(-t * 9)
    elif kind == "bass":
        w = np.sin(phase) + 0.35 * np.sin(2 * phase)
    elif kind == "pluck":   # a plucked string: bright at first, upper harmonics die fastest
        w = sum(np.sin(k * phase) * np.exp(-t * 5.0 * k) / k for k in range(1, 7)) + 0.25 * np.sin(phase)
    else:                   # pad: triangle-ish
        w = np.sin(phase) - 0.11 * np.sin(3 * phase) + 0.04 * np.sin(5 * phase)
    w = w * envelope(n, attack, release)
    if decay:
        w = w * np.exp(-t * decay)
    return w


def drum(kind, rng):
    if kind == "k":   # kick: falling sine
        n = int(0.18 * RATE)
        t = np.arange(n) / RATE
        f = 110 * np.exp(-t * 18) + 45
        return np.sin(2 * math.pi * np.cumsum(f) / RATE) * np.exp(-t * 16)
    if kind == "s":   # snare: noise and a body
        n = int(0.16 * RATE)
        t = np.arange(n) / RATE
        noise = rng.uniform(-1, 1, n)
        return (0.55 * noise + 0.45 * np.sin(2 * math.pi * 190 * t)) * np.exp(-t * 22)
    if kind == "d":   # a water drop: a short sine gliding up
        n = int(0.12 * RATE)
        t = np.arange(n) / RATE
        f = 1400 + 1300 * (1 - np.exp(-t * 40))
        return np.sin(2 * math.pi * np.cumsum(f) / RATE) * np.exp(-t * 38) * envelope(n, 0.002, 0.01)
    # hat: short bright noise
    n = int(0.05 * RATE)
    t = np.arange(n) / RATE
    noise = rng.uniform(-1, 1, n)
    noise = np.diff(noise, prepend=0.0)  # brighter
    return 0.5 * noise * np.exp(-t * 70)


def add(buf, at, sound, gain):
    i = int(at * RATE)
    if i >= len(buf):
        return
    j = min(len(buf), i + len(sound))
    buf[i:j] += gain * sound[: j - i]


def parse_line(text):
    """'C5/1 E5/0.5 -/0.5' -> [(note or None, beats)]"""
    out = []
    for item in text.split():
        note, beats = item.split("/")
        out.append((None if note == "-" else note, float(beats)))
    return out


def render(song, seed):
    rng = np.random.default_rng(seed)
    beat = 60.0 / song["tempo"]
    bar = beat * 4
    order = song["order"]
    total = bar * sum(len(song["sections"][s]["chords"]) for s in order)
    buf = np.zeros(int(total * RATE) + RATE)
    t0 = 0.0
    for name in order:
        sec = song["sections"][name]
        # Chords and bass, one chord a bar.
        for b, chord in enumerate(sec["chords"]):
            start = t0 + b * bar
            notes = [midi(n) for n in chord.split("-")]
            for m in notes:
                add(buf, start, tone(freq(m), bar * 0.98, "pad", 0.08, 0.3), song["pad"] / len(notes))
            root = notes[0] - 12
            while root > midi("E2"):
                root -= 12
            for k, step in enumerate(song["bass"]):
                if step is None:
                    continue
                m = root + step
                add(buf, start + k * beat / 2, tone(freq(m), beat * 0.45, song.get("bass_kind", "bass"), 0.005, 0.05),
                    song["bass_gain"])
            # Drums: one pattern character per eighth.
            for k, hit in enumerate(sec.get("drums", song["drums"])):
                if hit != ".":
                    add(buf, start + k * beat / 2, drum(hit, rng), song["drum_gain"][hit])
        # The tune.
        at = t0
        for note, beats in parse_line(sec["melody"]):
            if note:
                add(buf, at, tone(freq(midi(note)), beats * beat * 0.92, song["lead"], 0.01, 0.06,
                                  decay=song.get("lead_decay", 0.0)), song["lead_gain"])
            at += beats * beat
        t0 += bar * len(sec["chords"])
    # Fold the tail that rings past the loop point back to the start, so the
    # loop is seamless.
    n = int(total * RATE)
    tail = buf[n:]
    buf = buf[:n]
    buf[: len(tail)] += tail
    if "echo" in song:
        # Repeats of everything, each fainter, wrapped round the loop point
        # like the tail above.
        beats, feedback, repeats = song["echo"]
        dry = buf.copy()
        for k in range(1, repeats + 1):
            buf += feedback ** k * np.roll(dry, int(round(k * beats * beat * RATE)))
    peak = np.max(np.abs(buf))
    return buf / peak * 0.8


def write_wav(path, samples):
    data = (np.clip(samples, -1, 1) * 32000).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


# Eighth-note steps of the bass above the chord's root (None: rest).
WALK = [0, None, 12, 7, 0, None, 12, 7]
BOUNCE = [0, 0, 7, None, 5, 5, 7, 12]
SLOW = [0, None, None, 7, 0, None, 12, None]

SONGS = {
    # The main menu: a calm, friendly tune in C. The menu plays the song whose
    # name comes first in the music folder, so this name must sort first.
    "Amble": {
        "number": 0,
        "tempo": 96, "lead": "bell", "lead_gain": 0.32, "lead_decay": 2.5, "pad": 0.22, "bass": SLOW,
        "bass_gain": 0.3, "drums": "k...s...", "drum_gain": {"k": 0.5, "s": 0.18, "h": 0.1},
        "order": ["A", "A", "B", "A"],
        "sections": {
            "A": {"chords": ["C4-E4-G4", "A3-C4-E4", "F3-A3-C4", "G3-B3-D4"] * 2,
                  "melody": "E5/1 G5/1 C6/1 G5/1 A5/1.5 G5/0.5 E5/2 F5/1 A5/1 C6/1 A5/1 G5/3 -/1 "
                            "E5/1 G5/1 C6/1 D6/1 E6/1.5 D6/0.5 C6/2 A5/1 G5/1 F5/1 D5/1 C5/3 -/1"},
            "B": {"chords": ["F3-A3-C4", "G3-B3-D4", "E3-G3-B3", "A3-C4-E4", "D3-F3-A3", "G3-B3-D4",
                             "C4-E4-G4", "G3-B3-D4"],
                  "drums": "k..hs.h.",
                  "melody": "A5/1 C6/1 A5/1 F5/1 G5/1 B5/1 D6/2 E5/1 G5/1 B5/1 G5/1 A5/4 "
                            "F5/1 A5/1 D6/1 A5/1 B5/1 G5/1 D5/2 E5/1 G5/1 C6/2 D6/4"},
        },
    },
    # Building: bouncy, in F.
    "Tinker": {
        "number": 1,
        "tempo": 116, "lead": "lead", "lead_gain": 0.22, "pad": 0.16, "bass": BOUNCE, "bass_gain": 0.34,
        "drums": "k.hsk.hs", "drum_gain": {"k": 0.55, "s": 0.25, "h": 0.12},
        "order": ["A", "A", "B", "A", "B"],
        "sections": {
            "A": {"chords": ["F3-A3-C4", "F3-A3-C4", "Bb3-D4-F4", "C4-E4-G4"] * 2,
                  "melody": "F5/0.5 A5/0.5 C6/1 A5/0.5 F5/0.5 G5/1 A5/0.5 G5/0.5 F5/1 C5/1 -/1 "
                            "Bb4/0.5 D5/0.5 F5/1 D5/1 C5/0.5 E5/0.5 G5/1 C6/1 -/2 "
                            "F5/0.5 A5/0.5 C6/1 A5/0.5 F5/0.5 G5/1 A5/0.5 Bb5/0.5 C6/1 A5/1 -/1 "
                            "Bb5/1 A5/0.5 G5/0.5 F5/1 E5/1 F5/2 -/2"},
            "B": {"chords": ["D3-F3-A3", "Bb3-D4-F4", "G3-Bb3-D4", "C4-E4-G4"] * 2,
                  "drums": "k.h.k.hs",
                  "melody": "D5/1 F5/1 A5/1.5 G5/0.5 F5/1 D5/1 F5/2 G5/1 Bb5/1 D6/1.5 C6/0.5 "
                            "Bb5/1 G5/1 E5/2 D5/1 F5/1 A5/1 D6/1 Bb5/1 A5/1 G5/1 F5/1 "
                            "E5/1 G5/1 C6/2 -/4"},
        },
    },
    # Building: a thoughtful one in A minor.
    "Workshop": {
        "number": 2,
        "tempo": 88, "lead": "bell", "lead_gain": 0.3, "lead_decay": 1.6, "pad": 0.2, "bass": WALK,
        "bass_gain": 0.3, "drums": "k.h.s.hh", "drum_gain": {"k": 0.5, "s": 0.2, "h": 0.1},
        "order": ["A", "B", "A", "B"],
        "sections": {
            "A": {"chords": ["A3-C4-E4", "F3-A3-C4", "C4-E4-G4", "G3-B3-D4"] * 2,
                  "melody": "A4/1 C5/1 E5/1 A5/1 F5/1.5 E5/0.5 C5/2 G5/1 E5/1 C5/1 E5/1 D5/3 -/1 "
                            "A4/1 C5/1 E5/1 A5/1 B5/1 A5/1 F5/2 E5/1 G5/1 B4/1 D5/1 A4/3 -/1"},
            "B": {"chords": ["D3-F3-A3", "E3-G#3-B3", "A3-C4-E4", "F3-A3-C4", "D3-F3-A3", "E3-G#3-B3",
                             "A3-C4-E4", "E3-G#3-B3"],
                  "melody": "D5/1 F5/1 A5/2 G#5/1 E5/1 B4/2 C5/1 E5/1 A5/1 C6/1 A5/2 F5/2 "
                            "D5/1 F5/1 A5/1 D6/1 B5/2 G#5/2 A5/3 -/1 E5/2 G#5/2"},
        },
    },
    # Night levels: a quiet, playful tune in E minor, brightening to G in
    # its middle, with soft bells that answer themselves.
    "Nightjar": {
        "number": 3,
        "tempo": 100, "lead": "bell", "lead_gain": 0.3, "lead_decay": 3.2, "pad": 0.15, "bass": SLOW,
        "bass_gain": 0.28, "drums": "k..h.hh.", "drum_gain": {"k": 0.34, "s": 0.12, "h": 0.07},
        "echo": (0.75, 0.28, 2),
        "order": ["A", "A", "B", "A"],
        "sections": {
            "A": {"chords": ["E3-G3-B3", "C4-E4-G4", "G3-B3-D4", "D3-F#3-A3", "E3-G3-B3", "C4-E4-G4",
                             "A3-C4-E4", "B3-D#4-F#4"],
                  "melody": "E5/0.5 -/0.5 G5/0.5 B5/0.5 A5/0.5 G5/0.5 E5/1 "
                            "-/0.5 E5/0.5 G5/0.5 C6/0.5 B5/1 G5/1 "
                            "D5/0.5 -/0.5 G5/0.5 B5/0.5 D6/1 B5/1 "
                            "A5/0.5 F#5/0.5 D5/1 -/2 "
                            "E5/0.5 -/0.5 G5/0.5 B5/0.5 E6/1 D6/0.5 B5/0.5 "
                            "C6/1 G5/0.5 E5/0.5 G5/2 "
                            "A5/0.5 C6/0.5 B5/0.5 A5/0.5 E5/1 F#5/1 "
                            "D#5/1 F#5/1 B4/2"},
            "B": {"chords": ["G3-B3-D4", "E3-G3-B3", "C4-E4-G4", "D3-F#3-A3", "G3-B3-D4", "E3-G3-B3",
                             "A3-C4-E4", "D3-F#3-A3"],
                  "drums": "k.hh.h.h",
                  "melody": "B5/0.5 -/0.5 B5/0.5 D6/0.5 G5/1 -/1 "
                            "E5/0.5 G5/0.5 B5/0.5 G5/0.5 E5/1 -/1 "
                            "C6/0.5 B5/0.5 A5/0.5 G5/0.5 E5/0.5 G5/0.5 C6/1 "
                            "A5/1.5 -/0.5 F#5/0.5 A5/0.5 D6/1 "
                            "D6/0.5 -/0.5 B5/0.5 G5/0.5 D5/0.5 G5/0.5 B5/1 "
                            "E6/1 D6/0.5 B5/0.5 G5/2 "
                            "A5/0.5 B5/0.5 C6/0.5 E6/0.5 D6/1 C6/1 "
                            "B5/1 A5/1 F#5/1 -/1"},
        },
    },
    # Caves: plucked strings in D minor ringing off the walls, and water
    # dripping somewhere in the dark.
    "Hollow": {
        "number": 4,
        "tempo": 92, "lead": "pluck", "lead_gain": 0.34, "pad": 0.2, "bass": SLOW, "bass_kind": "pluck",
        "bass_gain": 0.4, "drums": "k.....d.", "drum_gain": {"k": 0.32, "s": 0.1, "h": 0.06, "d": 0.1},
        "echo": (0.75, 0.42, 4),
        "order": ["A", "B", "A", "B"],
        "sections": {
            "A": {"chords": ["D3-F3-A3", "Bb3-D4-F4", "C4-E4-G4", "A3-C4-E4", "D3-F3-A3", "Bb3-D4-F4",
                             "G3-Bb3-D4", "A3-C#4-E4"],
                  "melody": "D5/0.5 F5/0.5 A5/0.5 D6/0.5 -/1 A5/0.5 F5/0.5 "
                            "-/0.5 D5/0.5 F5/0.5 Bb5/0.5 A5/1 F5/1 "
                            "E5/0.5 G5/0.5 C6/1 -/0.5 G5/0.5 E5/1 "
                            "A5/1.5 -/0.5 C6/0.5 A5/0.5 E5/1 "
                            "D5/0.5 F5/0.5 A5/0.5 D6/0.5 E6/1 D6/0.5 A5/0.5 "
                            "F5/1 Bb5/1 D6/1 -/1 "
                            "G5/0.5 Bb5/0.5 A5/0.5 G5/0.5 F5/1 E5/1 "
                            "C#5/1 E5/1 A4/2"},
            "B": {"chords": ["G3-Bb3-D4", "D3-F3-A3", "Bb3-D4-F4", "A3-C#4-E4", "G3-Bb3-D4", "D3-F3-A3",
                             "E3-G3-Bb3", "A3-C#4-E4"],
                  "drums": "k..d..d.",
                  "melody": "Bb5/1 -/0.5 G5/0.5 D5/1 G5/1 "
                            "A5/1 -/0.5 F5/0.5 D5/2 "
                            "D6/0.5 C6/0.5 Bb5/0.5 A5/0.5 Bb5/1 F5/1 "
                            "E5/1 C#5/1 A4/1 -/1 "
                            "G5/0.5 Bb5/0.5 D6/1 -/0.5 C6/0.5 Bb5/1 "
                            "A5/0.5 F5/0.5 D5/1 -/1 F5/0.5 A5/0.5 "
                            "G5/1 Bb5/1 E5/1 G5/1 "
                            "A5/2 -/2"},
        },
    },
}


MENU_SONG = "Amble"


def build(work, music_dir, oggenc_quality="1"):
    import subprocess
    first = min(SONGS, key=str.lower)
    if first != MENU_SONG:
        raise SystemExit("%s sorts before %s: the main menu would play it" % (first, MENU_SONG))
    os.makedirs(music_dir, exist_ok=True)
    for name, song in sorted(SONGS.items()):
        i = song["number"]
        wav = os.path.join(work, name + ".wav")
        write_wav(wav, render(song, seed=1000 + i))
        ogg = os.path.join(music_dir, name + ".ogg")
        # A fixed serial number, so that a rebuild gives the same bytes.
        subprocess.run(["oggenc", "-Q", "-q", oggenc_quality, "-s", str(4242 + i), "--discard-comments",
                        "-o", ogg, wav], check=True)
    return sorted(SONGS)
