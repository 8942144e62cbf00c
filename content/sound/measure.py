"""Measures built songs and sounds: how loud they are and how they loop.

    python3 content/sound/measure.py FILE.ogg|FILE.wav ...

For each file it prints its length, its peak, its integrated loudness in LUFS
(ITU-R BS.1770: K-weighted, 400 ms blocks, gated at -70 LUFS and 10 LU below
the ungated level), and for the seam where the end joins the start again:
the step across it and the share of the song's sample-to-sample steps that
are at least as large (a click is a step that few others reach), and how
loud the first and last 50 ms are (silence there is a gap in the loop). For
a song of songs.py it also prints the loop's designed length: a longer file
carries a gap.

Needs sox and oggdec (vorbis-tools) and python3-numpy.
"""

import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np


def k_weighting(rate):
    """The two biquads of BS.1770 at this sample rate: a high shelf and a
    high pass, as (b0, b1, b2, a0, a1, a2)."""
    gain, q, fc = 3.999843853973347, 0.7071752369554196, 1681.974450955533
    a = 10 ** (gain / 40)
    w0 = 2 * math.pi * fc / rate
    alpha = math.sin(w0) / (2 * q)
    c = math.cos(w0)
    shelf = (a * ((a + 1) + (a - 1) * c + 2 * math.sqrt(a) * alpha), -2 * a * ((a - 1) + (a + 1) * c),
             a * ((a + 1) + (a - 1) * c - 2 * math.sqrt(a) * alpha), (a + 1) - (a - 1) * c + 2 * math.sqrt(a) * alpha,
             2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - 2 * math.sqrt(a) * alpha)
    q, fc = 0.5003270373238773, 38.13547087602444
    w0 = 2 * math.pi * fc / rate
    alpha = math.sin(w0) / (2 * q)
    c = math.cos(w0)
    high = ((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha)
    return shelf, high


def read_wav(path):
    with wave.open(path, "rb") as w:
        rate, channels = w.getframerate(), w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    return rate, data.reshape(-1, channels).mean(axis=1)


def loudness(path, rate, work):
    """Integrated loudness of a wav file, K-weighted through sox's biquad."""
    shelf, high = k_weighting(rate)
    weighted = os.path.join(work, "k.wav")
    # A quarter of the level going through, so that the shelf's gain never clips.
    subprocess.run(["sox", path, "-b", "16", weighted, "vol", "0.25",
                    "biquad"] + ["%.12g" % v for v in shelf] + ["biquad"] + ["%.12g" % v for v in high],
                   check=True)
    _, y = read_wav(weighted)
    y = y * 4.0
    block, hop = int(0.4 * rate), int(0.1 * rate)
    power = np.array([np.mean(y[i:i + block] ** 2) for i in range(0, len(y) - block + 1, hop)])
    level = -0.691 + 10 * np.log10(np.maximum(power, 1e-12))
    kept = power[level > -70]
    if not len(kept):
        return float("-inf")
    relative = -0.691 + 10 * math.log10(np.mean(kept)) - 10
    kept = power[(level > -70) & (level > relative)]
    return -0.691 + 10 * math.log10(np.mean(kept))


def seam(x):
    """(the step from the last sample to the first, as a share of the steps
    between neighbouring samples that are larger than it: a click is a step
    few others reach)."""
    step = abs(x[0] - x[-1])
    return step, float(np.mean(np.abs(np.diff(x)) >= step))


def designed_seconds(path):
    """The loop's length as songs.py writes it, for a song it knows."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import songs
    song = songs.SONGS.get(os.path.splitext(os.path.basename(path))[0])
    if song is None:
        return None
    bars = sum(len(song["sections"][s]["chords"]) for s in song["order"])
    return int(bars * 4 * 60.0 / song["tempo"] * songs.RATE) / songs.RATE


def main():
    print("%-14s %8s %8s %6s %6s %7s %7s %7s %7s" % ("file", "seconds", "designed", "peak", "LUFS", "step",
                                                    "larger", "start", "end"))
    with tempfile.TemporaryDirectory() as work:
        for path in sys.argv[1:]:
            wav = path
            if path.endswith(".ogg"):
                wav = os.path.join(work, "decoded.wav")
                subprocess.run(["oggdec", "-Q", "-o", wav, path], check=True)
            rate, x = read_wav(wav)
            step, larger = seam(x)
            edge = int(0.05 * rate)
            designed = designed_seconds(path)
            print("%-14s %8.3f %8s %6.3f %6.1f %7.4f %7.3f %7.4f %7.4f" % (
                os.path.basename(path), len(x) / rate, "-" if designed is None else "%.3f" % designed,
                np.max(np.abs(x)), loudness(wav, rate, work), step, larger, np.sqrt(np.mean(x[:edge] ** 2)),
                np.sqrt(np.mean(x[-edge:] ** 2))))


if __name__ == "__main__":
    main()
