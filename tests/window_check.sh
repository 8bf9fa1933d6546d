#!/usr/bin/env bash
# Starts the client as a player does, in a real window on $DISPLAY, and fails unless it runs and ends without an error.
set -euo pipefail
cd "$(dirname "$0")/.."

QUELLIN_DATA=$(mktemp -d)
export QUELLIN_DATA
trap 'rm -rf "$QUELLIN_DATA"' EXIT

SDL_AUDIODRIVER=dummy QUELLIN_FRAMES=300 ./dev run 2>&1 | tee "$QUELLIN_DATA/output"
! grep '^error: ' "$QUELLIN_DATA/output"
