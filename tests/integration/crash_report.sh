#!/usr/bin/env bash
# A game that crashes (ZUBO_TEST_CRASH makes it crash at once, the way it
# names) ends by the very signal and leaves "ERRORLOG.TXT" beside the
# program with every part of the report in order; when the report cannot be
# written there it goes to the player's data directory; a program
# "XCrashReport" beside the game is started with the game's file name.
set -u
zubo=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-crash-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cp "$zubo" "$work/bin/zubo"
game=$work/bin/zubo
report=$work/bin/ERRORLOG.TXT
cd "$work" || exit 1

fail() { echo "$1"; [ -f "${2:-$report}" ] && cat "${2:-$report}"; exit 1; }

# Every part of the report, in the order they must come, as patterns that
# each match a line; the line numbers must grow.
check_report() {  # <report> <kind> <signal number>
    local file=$1 kind=$2 number=$3
    local code
    code=$(printf '0x%08x' "$number")
    local patterns=(
        "^zubo caused .* \\($code\\) $"
        "^in module .* at [0-9a-f]{4}:[0-9a-f]{16}\\.$"
        "^$"
        "^Exception handler called in main\\.$"
        "^Error occurred at [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} UTC\\.$"
        "^$work/bin/zubo, run by .+\\.$"
        "^Operating system:  Linux .+\\.$"
        "^[0-9]+ processor\\(s\\), type .+\\.$"
        "^[0-9]+ MBytes physical memory, [0-9]+ MBytes free\\.$"
        "^[0-9]+ MBytes address space in use"
    )
    [ "$kind" = segv ] && patterns+=("^Write to location 0000000000000000 caused an access violation\\.$")
    [ "$kind" = throw ] && patterns=("${patterns[@]:0:4}" "^Uncaught exception: thrown on purpose where nothing catches it$" "${patterns[@]:4}")
    patterns+=(
        "^Context:$"
        "^RIP=[0-9a-f]{16} EFL="
        "^Bytes at CS:EIP:$"
        "^(([0-9a-f]{2}|\\?\\?) ){16}$"
        "^Stack:$"
        "main\\+0x"
        "^Modules:$"
        "^[0-9a-f]{16} +[0-9]+ KBytes  $work/bin/zubo  \\([0-9]+ bytes"
        "^===== \\[end of ERRORLOG\\.TXT\\] =====$"
    )
    # Lines end in CR LF, as the report always did.
    if grep -qv $'\r$' <(grep -v 'zubo(\|\.so' "$file" | head -n 30); then fail "$kind: lines without CR LF" "$file"; fi
    local text last=0 pattern line
    text=$(tr -d '\r' <"$file")
    for pattern in "${patterns[@]}"; do
        line=$(printf '%s\n' "$text" | tail -n +$((last + 1)) | grep -nE -m 1 -- "$pattern" | cut -d: -f1)
        [ -n "$line" ] || fail "$kind: no line matching '$pattern' after line $last" "$file"
        last=$((last + line))
    done
    [ "$last" -eq "$(printf '%s\n' "$text" | wc -l)" ] || fail "$kind: the closing line is not the last" "$file"
}

crash() {  # <kind> [environment…]; sets status
    local kind=$1
    shift
    env "$@" ZUBO_TEST_CRASH="$kind" "$game" -window 2>"$work/stderr.txt"
    status=$?
}

for case in segv:SEGV fpe:FPE ill:ILL abort:ABRT throw:ABRT; do
    kind=${case%%:*}
    signal=${case#*:}
    number=$(kill -l "$signal")
    rm -f "$report"
    crash "$kind"
    [ $status -eq $((128 + number)) ] || fail "$kind: exit status $status, not by SIG$signal"
    [ -f "$report" ] || fail "$kind: no report beside the program"
    check_report "$report" "$kind" "$number"
    grep -q "report is in $report" "$work/stderr.txt" || fail "$kind: standard error does not say where the report is"
done

# Not beside the program (a directory stands in the way): in the data
# directory, from XDG_DATA_HOME or else from HOME.
rm -f "$report"
mkdir "$report"
crash segv XDG_DATA_HOME="$work/xdg"
[ $status -eq 139 ] || fail "segv with XDG_DATA_HOME: exit status $status"
check_report "$work/xdg/zubo/ERRORLOG.TXT" segv 11
crash segv -u XDG_DATA_HOME HOME="$work/home"
[ $status -eq 139 ] || fail "segv with HOME: exit status $status"
check_report "$work/home/.local/share/zubo/ERRORLOG.TXT" segv 11
# Nowhere to write it: said on standard error, and still the signal.
crash segv XDG_DATA_HOME=/dev/null/nowhere HOME=/dev/null/nowhere
[ $status -eq 139 ] || fail "segv without a place for the report: exit status $status"
grep -q '^Error creating exception report' "$work/stderr.txt" || fail "the failed report was not told"
rmdir "$report"

# The reporter beside the game gets the game's file name.
cat >"$work/bin/XCrashReport" <<SH
#!/bin/sh
printf '%s\n' "\$@" >"$work/reporter.txt"
SH
chmod +x "$work/bin/XCrashReport"
crash abort
[ $status -eq 134 ] || fail "abort with a reporter: exit status $status"
for _ in $(seq 100); do [ -s "$work/reporter.txt" ] && break; sleep 0.1; done
[ "$(cat "$work/reporter.txt" 2>/dev/null)" = "$work/bin/zubo" ] || fail "the reporter did not get the game's file name"
echo "ok"
