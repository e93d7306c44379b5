#!/usr/bin/env bash
# Runs a program on the current X display with a window manager running, as on a user's desktop:
# keyboard focus, window placement and pointer-motion compression all differ without one. When no
# manager takes the screen, even at a second start, it says so and runs nothing: without one every
# window test fails, and slowly.
set -u

if ! command -v openbox >/dev/null; then
    echo "with-window-manager.sh: openbox is not installed (tools/install-deps.sh installs it)" >&2
    exit 1
fi

# A manager runs when the root window names a window of the manager's that still exists.
manager_runs() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    [[ $check == *"window id # "* ]] || return 1
    xprop -id "${check##*# }" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}

# Starts the manager and waits up to 10 s until it has taken the screen, so that the first window
# is already managed.
manager=""
start_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    manager=$!
    local deadline=$((SECONDS + 10))
    while [ "$SECONDS" -lt "$deadline" ]; do
        if manager_runs; then
            return 0
        fi
        if ! kill -0 "$manager" 2>/dev/null; then
            break
        fi
        sleep 0.05
    done
    kill "$manager" 2>/dev/null
    wait "$manager" 2>/dev/null
    manager=""
    return 1
}

if ! start_manager && ! start_manager; then
    echo "with-window-manager.sh: no window manager took display ${DISPLAY:-(none)}:" \
        "openbox was started twice and did not take the screen;" \
        "not running $*" >&2
    exit 1
fi

"$@"
status=$?

kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"
