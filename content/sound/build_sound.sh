#!/usr/bin/env bash
# Rebuilds the game's sounds and songs from the recipes in content/sound/ and
# writes them under data/Data/Sound/:
#
#   Wav/<patch>.wav      short sounds, mono 16-bit 44100 Hz (sox synthesis)
#   Patch/<patch>.lua    the patch file naming each of them
#   Music/<song>.ogg     songs (note sequences in songs.py, rendered by our
#                        own numpy synthesiser, encoded with oggenc)
#
# Needs Debian's sox, vorbis-tools and python3-numpy (installed when missing).
# Usage: content/sound/build_sound.sh
# Loudness and loop seams of the results: python3 content/sound/measure.py data/Data/Sound/Music/*.ogg
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$root/data/Data/Sound

need=()
for p in sox vorbis-tools python3-numpy; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out/Wav" "$out/Patch" "$out/Music"
cd "$here"
/usr/bin/python3 - "$work" "$out" <<'PY'
import os, sys
import patches, songs
work, out = sys.argv[1], sys.argv[2]
names = patches.build(os.path.join(out, "Wav"), os.path.join(out, "Patch"))
print("patches:", " ".join(names))
print("songs:", " ".join(songs.build(work, os.path.join(out, "Music"))))
PY
du -sh "$out"/*
