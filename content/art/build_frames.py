"""Draws every frame and picture of the game's art into a work directory.

    build_frames.py WORKDIR

For each animation it writes WORKDIR/anim/<path>/frameNN.png and the normal
maps beside them in WORKDIR/anim/<path>_nm/; single pictures go to
WORKDIR/image/<path>.png. build_art.sh packs and converts them.
"""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import height_to_normals, write_png  # noqa: E402
import zubo  # noqa: E402
import puffbot  # noqa: E402
import pieces  # noqa: E402
import scenes  # noqa: E402
import gui  # noqa: E402
import particles  # noqa: E402
import food  # noqa: E402
import movers  # noqa: E402
import blasts  # noqa: E402


def save_frames(work, path, frames, normals=True):
    """frames: list of (colour Painter, height Painter or None), or of
    (colour, height, glow) where glow (0 to 1 a pixel) marks the parts that
    shine by themselves: the normal map carries it in its alpha, 0 where a
    part glows fully, so the game shows those parts as by day at night."""
    out = os.path.join(work, "anim", path)
    os.makedirs(out, exist_ok=True)
    if normals:
        os.makedirs(out + "_nm", exist_ok=True)
    for i, frame in enumerate(frames):
        colour, height = frame[0], frame[1]
        rgba = colour.rgba() if hasattr(colour, "rgba") else colour
        write_png(os.path.join(out, "frame%02d.png" % i), rgba)
        if normals:
            h = height.heights() if hasattr(height, "heights") else height
            nm = height_to_normals(h, strength=3.0)
            if len(frame) > 2:
                # Steps of 17: what a texture with 4 bits of alpha keeps exactly.
                nm[:, :, 3] = 255 - np.rint(np.clip(frame[2], 0, 1) * 15).astype(np.uint8) * 17
            write_png(os.path.join(out + "_nm", "frame%02d.png" % i), nm)


def save_image(work, path, rgba):
    out = os.path.join(work, "image", path + ".png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    write_png(out, rgba)


def main():
    work = sys.argv[1]
    only = sys.argv[2] if len(sys.argv) > 2 else None
    if only in (None, "zubo"):
        for mood in ("happy", "scared", "angry"):
            for motion, entries in zubo.MOTIONS:
                for _, archive, poses, _, _ in entries:
                    frames = [(zubo.render(mood, pose, "colour"), zubo.render(mood, pose, "height"))
                              for pose in poses(mood)]
                    save_frames(work, "Zubo/%s_%s" % (mood, archive), frames)
            save_image(work, "Images/zubo_head_%s" % mood, zubo.render_head(mood, 48).rgba())
            save_image(work, "Images/zubo_head_%s_64" % mood, zubo.render_head(mood, 64).rgba())
            save_frames(work, "Zubo/head_%s" % mood, [(f, None) for f in zubo.head_loop(mood)], normals=False)
            if mood != "happy":
                save_frames(work, "Zubo/head_%s_change" % mood, [(f, None) for f in zubo.head_change(mood)],
                            normals=False)
    if only in (None, "puffbot"):
        for archive, poses in puffbot.ANIMATIONS:
            frames = [(puffbot.render(pose, "colour"), puffbot.render(pose, "height")) for pose in poses()]
            save_frames(work, "Puffbot/%s" % archive, frames)
    if only in (None, "pieces"):
        pieces.build(work, save_frames, save_image)
    if only in (None, "scenes"):
        scenes.build(work, save_image)
    if only in (None, "gui"):
        gui.build(work, save_frames, save_image)
    if only in (None, "particles"):
        particles.build(work, save_frames, save_image)
    if only in (None, "food"):
        food.build(work, save_frames, save_image)
    if only in (None, "movers"):
        movers.build(work, save_frames, save_image)
    if only in (None, "blasts"):
        blasts.build(work, save_frames, save_image)


if __name__ == "__main__":
    main()
