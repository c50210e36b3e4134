#!/usr/bin/env bash
# Shows a notification through the desktop adapter on a private session bus: starts a bus
# (dbus-run-session), the development notification server on it, and the notifications test screen with
# --notifications desktop; sends the 5-second test notification, leaves the window and waits. Passes when
# the server saw the notification with its title, body and icon, and saw it closed on the return.
# Usage: check-desktop-notifications.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/script.txt" <<'SCRIPT'
wait 0.3
tap 270 273
focus off
wait 6
focus on
quit
SCRIPT
dbus-run-session -- bash -c '
    "$0/src/solitaire-notify-daemon" > "$1/daemon.txt" 2>&1 &
    daemon=$!
    for _ in $(seq 50); do grep -q "notification server" "$1/daemon.txt" && break; sleep 0.1; done
    "$0/src/solitaire" --headless --scene notifications-test --notifications desktop --data-dir "$1/data" \
        --script "$1/script.txt" > /dev/null 2>&1
    kill "$daemon"' "$build" "$work"
cat "$work/daemon.txt"
grep -q 'shown id=1 app="Solitaire" icon=".*notification-icon.png" title="Test notification" body="Sent from the notifications test screen."' "$work/daemon.txt"
grep -q 'closed id=1' "$work/daemon.txt"
echo "desktop notification shown and closed"
