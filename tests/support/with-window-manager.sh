#!/usr/bin/env bash
# Runs a program on the current X display with a window manager running, as on a user's desktop:
# keyboard focus, window placement and pointer-motion compression all differ without one.
set -u

openbox --sm-disable >/dev/null 2>&1 &
manager=$!

# Wait until the manager has taken the screen, so the first window is already managed.
for _ in $(seq 200); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        break
    fi
    sleep 0.05
done

"$@"
status=$?

kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"
