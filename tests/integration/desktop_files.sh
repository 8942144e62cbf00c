#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass their validators, and the
# icon is there at every hicolor size, at that size. Skipped (77) when the
# validators are not installed (scripts/test.sh installs them).
set -u
source_dir=$2
desktop=$source_dir/desktop
command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null || {
    echo "desktop-file-validate or appstreamcli missing: skipped"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

desktop-file-validate "$desktop/org.zubogame.Zubo.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$desktop/org.zubogame.Zubo.metainfo.xml" || fail "the AppStream metadata does not validate"
grep -qx 'Icon=zubo' "$desktop/org.zubogame.Zubo.desktop" || fail "the desktop entry names another icon"
grep -qx 'Exec=zubo' "$desktop/org.zubogame.Zubo.desktop" || fail "the desktop entry starts another program"
for size in 16 22 24 32 48 64 128 256 512; do
    icon=$desktop/icons/${size}x${size}/zubo.png
    [ -f "$icon" ] || fail "no ${size}px icon"
    # The PNG header's width and height (bytes 17-24, big-endian).
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}px icon is ${w}x${h}"
done
echo "ok"
