#!/usr/bin/env bash
# A soak: one game process runs every level of the level order back to back,
# over and over, at full speed for SECONDS (the runner's -soak), while its
# resident memory is read from /proc every second.
#
#   tools/soak.sh SECONDS [OUT_DIR]
#
# It fails when
#   - the resident memory at the end differs by 5 % or more from the one
#     after the first minute (for runs shorter than three minutes: after the
#     first third, so a one-minute soak compares 20 s with the end);
#   - a warning appears that the first pass over the levels did not give
#     (numbers in warnings are compared as "N": object ids grow in one process);
#   - a level's run ends otherwise than in the first pass (every run is
#     seeded alike, so tick, objects and fingerprint repeat);
#   - the warm-up passes are not over before the end sample, a level fails to load
#     or run, or the process ends badly.
# The baseline also waits for the game to warm up: for runs of three minutes
# or more it is the first sample after the fourth pass over the levels (after
# the third pass for shorter runs: a pass took 5.5 s on a quiet machine in
# December 2026, and the memory was level from the third pass on). The game's memory rises for the first few
# passes: on a busy machine, 127.8 MB after pass 1 (at 60 s), 134.2 MB after
# pass 4, then between 134.3 and 138.3 MB from the tenth minute to the
# forty-third. On an idle machine the first minute holds those passes; on a
# busy one it may hold only the first, and the comparison then measured the
# warm-up instead of a leak.
# The end sample is the last one taken before SECONDS - 1, while the levels
# still run (shutting down frees memory). OUT_DIR (default: a temporary
# directory, removed) receives rss.txt ("seconds kB runs" per sample, runs
# being the level runs over so far), out.txt
# (one line per level run) and log.txt (the game's log).
# Needs a built game in build/ (ZUBO_BUILD, or ZUBO for the program, overrides).
set -u
seconds=${1:?usage: tools/soak.sh SECONDS [OUT_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
zubo=${ZUBO:-${ZUBO_BUILD:-$root/build}/zubo}
case "$seconds" in '' | *[!0-9]*) echo "SECONDS must be a whole number"; exit 2 ;; esac
[ "$seconds" -ge 30 ] || { echo "a soak takes at least 30 seconds"; exit 2; }
[ -x "$zubo" ] || { echo "no game at $zubo"; exit 2; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zubo-soak-XXXXXX")
pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
out=${2:-$tmp/out}
mkdir -p "$out"
# A copy of the data (the wkdir option stops at a dash) and a player's
# directory of its own.
cp -r "$root/data" "$tmp/game"
export XDG_DATA_HOME="$tmp/home" SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} ALSOFT_DRIVERS=null

baseline=60
warmup=4
[ "$seconds" -lt 180 ] && baseline=$((seconds / 3)) && warmup=3
last=$((seconds - 1))

(cd "$tmp" && exec "$zubo" -wkdir game -soak "$seconds") >"$out/out.txt" 2>"$out/log.txt" &
pid=$!
start=$(date +%s%N)
: >"$out/rss.txt"
while kill -0 "$pid" 2>/dev/null; do
    rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null)
    ms=$((($(date +%s%N) - start) / 1000000))
    runs=$(grep -c '^pass=' "$out/out.txt")
    [ -n "$rss" ] && printf '%d.%03d %s %s\n' $((ms / 1000)) $((ms % 1000)) "$rss" "$runs" >>"$out/rss.txt"
    sleep 1
done
wait "$pid"
status=$?
pid=""

failed=0
fail() { echo "FAIL: $1"; failed=1; }
[ $status -eq 0 ] || fail "the soak ended with status $status"
grep -q ' error=' "$out/out.txt" && fail "levels that did not run: $(grep ' error=' "$out/out.txt" | head -n 3)"

# The memory: the first sample at or after the baseline time and the warm-up
# passes, the last before the end.
levels=$(grep -c '^pass=1 ' "$out/out.txt")
warm_runs=$((levels * warmup))
base=$(awk -v b="$baseline" -v n="$warm_runs" '$1 >= b && $3 >= n { print $2; exit }' "$out/rss.txt")
base_t=$(awk -v b="$baseline" -v n="$warm_runs" '$1 >= b && $3 >= n { print $1; exit }' "$out/rss.txt")
end=$(awk -v l="$last" '$1 <= l { r = $2; t = $1 } END { print r }' "$out/rss.txt")
end_t=$(awk -v l="$last" '$1 <= l { r = $2; t = $1 } END { print t }' "$out/rss.txt")
if [ -z "$base" ] || [ -z "$end" ]; then
    fail "too few memory samples (or the first $warmup passes never ended)"
elif awk -v b="$base_t" -v e="$end_t" 'BEGIN { exit !(b > e) }'; then
    fail "the warm-up ($warmup passes) ended at ${base_t%.*} s, after the end sample at ${end_t%.*} s"
else
    change=$(awk -v a="$base" -v b="$end" 'BEGIN { printf "%+.2f", (b - a) * 100 / a }')
    echo "resident memory: $base kB at ${base_t%.*} s, $end kB at ${end_t%.*} s ($change %)"
    awk -v a="$base" -v b="$end" 'BEGIN { d = b - a; if (d < 0) d = -d; exit !(d * 100 >= 5 * a) }' &&
        fail "resident memory changed by 5 % or more"
fi

# The warnings: those of the first pass, and any new one after it.
passes=$(grep -c '^Soak pass ' "$out/log.txt")
runs=$(grep -c '^pass=' "$out/out.txt")
echo "$runs level runs in $passes passes"
first_end=$(grep -n '^Soak pass 2$' "$out/log.txt" | cut -d: -f1)
if [ -z "$first_end" ]; then
    fail "the first pass over the levels did not end"
else
    # Pass 2 must begin before the baseline sample for the comparison to mean much.
    levels_per_pass=$(grep -c '^pass=1 ' "$out/out.txt")
    warnings() { grep '^Warning: ' | grep -v -e 'localexec.lua' -e 'DebugConnectionData.lua' | sed 's/[0-9][0-9]*/N/g' | sort -u; }
    head -n "$first_end" "$out/log.txt" | warnings >"$tmp/first"
    tail -n +"$first_end" "$out/log.txt" | warnings >"$tmp/later"
    new=$(comm -13 "$tmp/first" "$tmp/later")
    [ -z "$new" ] || fail "warnings the first pass did not give: $new"
    echo "first pass: $levels_per_pass levels, $(wc -l <"$tmp/first") kinds of warning"
    # Every run seeds alike: a level must end as it did in the first pass.
    differ=$(awk '{ level = $2; line = $0; sub(/^pass=[0-9]+ /, "", line)
                    if (!(level in first)) first[level] = line
                    else if (first[level] != line) print }' "$out/out.txt" | head -n 3)
    [ -z "$differ" ] || fail "runs that ended otherwise than in the first pass: $differ"
fi
echo "rss samples (seconds kB runs), every tenth:"
awk 'NR % 10 == 1 { printf "  %d %s %s\n", $1, $2, $3 }' "$out/rss.txt"
[ $failed -eq 0 ] && echo "ok"
exit $failed
