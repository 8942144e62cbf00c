#!/usr/bin/env bash
# Starts the real game and checks that row "Register Extensions" reads the
# default file of every extension kind without a warning; then starts it on a
# copy of the data with one default file gone and one without its table, and
# checks that the game names both and still starts and stops cleanly.
set -u
zubo=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Working directories are given relatively: the parser ends a value at any dash.
cd "$source_dir" || exit 1
"$zubo" -wkdir data -window -shutdown 2>"$work/log"
status=$?
if [ $status -ne 0 ]; then echo "zubo exited with $status"; cat "$work/log"; exit 1; fi
if grep -E "default file|valid extension" "$work/log"; then
    echo "the shipped default files gave warnings"; exit 1
fi

cp -r "$source_dir/data" "$work/data"
rm "$work/data/Data/Extensions/FlyingExtension.lua"
echo "Something = {}" >"$work/data/Data/Extensions/SuckableExtension.lua"
cd "$work" || exit 1
"$zubo" -wkdir data -window -shutdown 2>"$work/log2"
status=$?
if [ $status -ne 0 ]; then echo "zubo exited with $status"; cat "$work/log2"; exit 1; fi
for line in "Warning: FlyingExtension does not have a default file!" \
            "Warning: SuckableExtension is not a valid extension file" \
            "Shut down Object Extension Manager"; do
    grep -qxF "$line" "$work/log2" || { echo "missing: $line"; cat "$work/log2"; exit 1; }
done
exit 0
