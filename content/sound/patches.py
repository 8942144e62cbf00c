"""The game's short sounds (patches), each made by sox from a synthesis
recipe, and the patch file that names it.

Every patch is mono, 16-bit, 44100 Hz: the rate the playback frequencies of
the game speeds (80000 Hz fast, 30000 Hz slow) were chosen against.
"""

import os
import subprocess

RATE = 44100

# name: (max_polyphony, sox effect chains after "sox -n out.wav").
# Chains separated by ":" play one after the other.
PATCHES = {
    # The interface.
    "gui_mouseover": (2, "synth 0.05 sine 1100:1500 fade q 0.005 0.05 0.04 vol 0.22"),
    "gui_leave": (2, "synth 0.05 sine 1500:1100 fade q 0.005 0.05 0.04 vol 0.15"),
    "gui_click": (2, "synth 0.04 square 900 sine 1800 lowpass 3000 fade q 0.002 0.04 0.035 vol 0.35"),
    "gui_open": (1, "synth 0.08 sine 600:900 fade q 0.005 0.08 0.05 vol 0.3 : synth 0.1 sine 900:1200 fade q 0 0.1 0.08 vol 0.3"),
    "gui_close": (1, "synth 0.08 sine 1200:900 fade q 0.005 0.08 0.05 vol 0.3 : synth 0.1 sine 900:600 fade q 0 0.1 0.08 vol 0.3"),
    "gui_error": (1, "synth 0.12 square 220 lowpass 1200 fade q 0.005 0.12 0.03 vol 0.3 : synth 0.18 square 196 lowpass 1200 fade q 0 0.18 0.1 vol 0.3"),
    # Building.
    "select_piece": (2, "synth 0.06 triangle 700:1000 fade q 0.003 0.06 0.05 vol 0.35"),
    "place_piece": (2, "synth 0.09 sine 300:140 fade q 0.002 0.09 0.08 vol 0.6"),
    "rotate_piece": (2, "synth 0.07 sine 500:650 tremolo 40 80 fade q 0.003 0.07 0.05 vol 0.35"),
    "delete_piece": (2, "synth 0.15 pinknoise lowpass 1500 fade q 0.005 0.15 0.14 vol 0.5"),
    # Winning.
    "level_complete": (1, "synth 0.12 pluck C5 vol 0.6 : synth 0.12 pluck E5 vol 0.6 : synth 0.12 pluck G5 vol 0.6 : synth 0.5 pluck C6 fade q 0 0.5 0.4 vol 0.6"),
    # Zubo and the walkers.
    "walk_step": (4, "synth 0.05 brownnoise lowpass 600 fade q 0.002 0.05 0.045 vol 0.5"),
    "land": (3, "synth 0.14 sine 160:60 fade q 0.002 0.14 0.12 vol 0.8"),
    "jump": (2, "synth 0.16 sine 250:700 fade q 0.005 0.16 0.1 vol 0.45"),
    "trip": (2, "synth 0.1 sine 700:300 fade q 0.003 0.1 0.05 vol 0.4 : synth 0.12 brownnoise lowpass 500 fade q 0 0.12 0.1 vol 0.6"),
    "knock_down": (2, "synth 0.2 sine 200:50 fade q 0.002 0.2 0.18 vol 0.8"),
    # Moods.
    "mood_happy": (1, "synth 0.09 sine 660 fade q 0.005 0.09 0.03 vol 0.35 : synth 0.14 sine 990 fade q 0.005 0.14 0.1 vol 0.35"),
    "mood_scared": (1, "synth 0.35 sine 900:1300 tremolo 18 70 fade q 0.01 0.35 0.15 vol 0.35"),
    "mood_angry": (1, "synth 0.3 sawtooth 110:90 lowpass 900 tremolo 25 60 fade q 0.01 0.3 0.1 vol 0.4"),
    # Eating.
    "eat_chomp": (2, "synth 0.06 brownnoise lowpass 1200 fade q 0.002 0.06 0.05 vol 0.6 : synth 0.05 brownnoise lowpass 900 fade q 0.002 0.05 0.04 vol 0.5"),
    "eat_gulp": (2, "synth 0.18 sine 400:150 tremolo 12 50 fade q 0.005 0.18 0.1 vol 0.5"),
    "eat_spit": (2, "synth 0.12 pinknoise highpass 1500 fade q 0.003 0.12 0.1 vol 0.4"),
    # Thwacking.
    "thwack_swing": (2, "synth 0.18 pinknoise bandpass 900 400h fade q 0.06 0.18 0.1 vol 0.5"),
    "thwack_hit": (3, "synth 0.12 square 140:80 lowpass 1000 fade q 0.001 0.12 0.11 vol 0.8"),
    # Pieces.
    "spring_boing": (2, "synth 0.35 sine 220:440 tremolo 14 60 fade q 0.003 0.35 0.3 vol 0.5"),
    "teleport": (2, "synth 0.3 sine 300:2000 tremolo 30 40 fade q 0.01 0.3 0.15 vol 0.35"),
    "plank_break": (2, "synth 0.09 brownnoise lowpass 2500 fade q 0.001 0.09 0.08 vol 0.8 : synth 0.15 brownnoise lowpass 800 fade q 0 0.15 0.14 vol 0.6"),
    "crater": (2, "synth 0.35 brownnoise lowpass 400 fade q 0.002 0.35 0.3 vol 0.9"),
    "suck_in": (2, "synth 0.4 pinknoise bandpass 1200 900h fade q 0.15 0.4 0.1 vol 0.4"),
    "fan_whirr": (1, "synth 0.6 pinknoise lowpass 700 tremolo 22 40 fade q 0.05 0.6 0.05 vol 0.35"),
    # Effects.
    "fx_burst": (4, "synth 0.15 whitenoise lowpass 3000 fade q 0.001 0.15 0.14 vol 0.45"),
    "fx_sparks": (4, "synth 0.2 whitenoise highpass 3000 tremolo 60 90 fade q 0.001 0.2 0.18 vol 0.3"),
    "fx_smoke": (2, "synth 0.4 pinknoise lowpass 500 fade q 0.1 0.4 0.3 vol 0.4"),
    "fx_rain": (1, "synth 1.0 pinknoise highpass 800 lowpass 5000 fade q 0.1 1.0 0.1 vol 0.25"),
    "fx_spiral": (2, "synth 0.5 sine 400:1200 tremolo 8 60 fade q 0.05 0.5 0.2 vol 0.35"),
    "fx_splash": (2, "synth 0.25 whitenoise lowpass 2000 fade q 0.002 0.25 0.23 vol 0.45"),
}

PATCH_FILE = """-- Built by content/sound/build_sound.sh: the sound "{name}".
Patch =
{{
	name = "{name}",
	filepath = "DATA:Sound/Wav/{name}.wav",
	max_polyphony = {polyphony},
}}
"""


FILTERS = {"lowpass", "highpass", "bandpass", "tremolo", "fade", "vol"}


def headroom(recipe):
    """The recipe's words, each chain lowered by 6 dB right after its
    synthesis so that the filters never clip."""
    words = []
    for chain in recipe.split(" : "):
        parts = chain.split()
        at = next(i for i, w in enumerate(parts) if w in FILTERS)
        if words:
            words.append(":")
        words += parts[:at] + ["vol", "0.5"] + parts[at:]
    return words


def build(wav_dir, patch_dir):
    os.makedirs(wav_dir, exist_ok=True)
    os.makedirs(patch_dir, exist_ok=True)
    for name, (polyphony, recipe) in sorted(PATCHES.items()):
        wav = os.path.join(wav_dir, name + ".wav")
        # -D: no dither; -R: the noise generators start from a fixed seed. So
        # a rebuild gives the same bytes.
        cmd = ["sox", "-R", "-D", "-V1", "-n", "-r", str(RATE), "-c", "1", "-b", "16", wav] + headroom(recipe)
        subprocess.run(cmd, check=True)
        with open(os.path.join(patch_dir, name + ".lua"), "w") as f:
            f.write(PATCH_FILE.format(name=name, polyphony=polyphony))
    return sorted(PATCHES)
