#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments are passed to the game;
# with none it starts windowed.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cmake --build "$ZUBO_BUILD" --target zubo
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(-window)
cd "$ZUBO_ROOT/data"
exec "$ZUBO_BUILD/zubo" "${args[@]}"
