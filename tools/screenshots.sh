#!/usr/bin/env bash
# Walks the wizard through the demo site on a virtual X server, as a user would with the mouse
# and keyboard, and saves a picture of each of the six pages as docs/pages/page1.png ... page6.png.
# The demo site is copied into a scratch home's ~/Quintra first, as a user would keep it.
# It chooses the remote demo database and the e-mail transport, so every page is shown, and
# leaves page 6 with Exit: no shortcut is made. The demo databases are made afresh first.
#
#   tools/screenshots.sh            builds into build/ when needed
#   BUILD_DIR=other tools/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-build}
case $build in
    /*) ;;
    *) build=$root/$build ;;
esac
out=$root/docs/pages

for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null; then
        echo "screenshots.sh: $tool is missing; run tools/install-deps.sh screenshots" >&2
        exit 1
    fi
done

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build"
fi
cmake --build "$build" -j "$(nproc)" --target qnsyncsetup makeqnd
rm -f "$build"/demo/*.qnd
cmake --build "$build" --target demosite
mkdir -p "$out"

scratch=$(mktemp -d)
xvfb_pid=""
wizard_pid=""
cleanup() {
    for pid in $wizard_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'echo "screenshots.sh: failed at line $LINENO; the wizard wrote:" >&2; cat "$scratch/wizard.log" >&2' ERR

# Xvfb picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || { echo "screenshots.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$scratch/display")"
export DISPLAY

# The demo site is laid out as a user would have it, in ~/Quintra of a scratch home, and the
# wizard starts there. Where a private mount namespace can be had, that home is seen as
# /home/user, so the pictures show no path of this machine; elsewhere it stays in the scratch
# folder. Nothing reaches the real home either way.
mkdir -p "$scratch/home/Quintra" "$scratch/bin"
cp "$build"/demo/master.qnd "$build"/demo/remote.qnd "$build"/demo/QNSync.exe "$scratch/home/Quintra/"
cp "$build/qnsyncsetup" "$build/Notice.txt" "$scratch/bin/"
start_wizard='cd "$1/Quintra" && HOME="$1" XDG_CONFIG_HOME="$1/.config" QT_QPA_PLATFORM=xcb \
    QT_SCALE_FACTOR=1 QT_FONT_DPI=96 exec "$2/qnsyncsetup"'
if unshare --map-root-user --mount true 2>/dev/null; then
    unshare --map-root-user --mount --propagation private sh -c '
        mount -t tmpfs tmpfs /home && mkdir /home/user &&
        mount --bind "$1" /home/user && shift && '"$start_wizard" \
        sh "$scratch/home" /home/user "$scratch/bin" >"$scratch/wizard.log" 2>&1 &
else
    echo "screenshots.sh: no private mount namespace; the pictures show $scratch/home" >&2
    sh -c "$start_wizard" sh "$scratch/home" "$scratch/bin" >"$scratch/wizard.log" 2>&1 &
fi
wizard_pid=$!

# The window with exactly this caption, once it is shown.
window() {
    timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}
# A click at a pixel of a window's client area.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
# The drawing of a change is not announced to other programs; give it a moment.
settle() {
    sleep 1
}
shot() {
    settle
    import -window "$1" "$out/$2"
    echo "saved $out/$2 ($(xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'))"
}
# Types a file name into the open dialog with this caption and accepts it.
choose_file() {
    local dialog
    dialog=$(window "$1")
    xdotool mousemove --window "$dialog" 300 358
    settle   # the dialog takes the keyboard once it has been shown
    xdotool type --delay 20 "$2"
    xdotool key Return
}
# Opens a combo box's list and takes its first entry.
pick_first() {
    click "$1" "$2" "$3"
    settle
    xdotool key Home Return
}
# Pixel centres of Next and Exit in the navigation row.
next_x=204 exit_x=356 nav_y=296

page1=$(window "Vantrel Database Setup")
click "$page1" 240 64                    # Sync Via: EMail
click "$page1" 368 145                   # Browse for the engine
choose_file "Connect to Vantrel" "QNSync.exe"
click "$page1" 368 193                   # Browse for the database
choose_file "Connect to Quintra Database" "remote.qnd"
settle
pick_first "$page1" 204 258              # the site's sync user
shot "$page1" page1.png
click "$page1" $next_x $nav_y

page2=$(window "Vantrel Interval Setup")
for day in "34 248" "98 224" "98 248" "162 224" "162 248"; do   # Mon to Fri
    read -r x y <<<"$day"
    click "$page2" "$x" "$y"
done
shot "$page2" page2.png
click "$page2" $next_x $nav_y

page3=$(window "Vantrel Time Setup")
for y in 88 112 136 160; do click "$page3" 122 "$y"; done        # 8:00 am to 11:00 am
for y in 40 64 88 112 136 160; do click "$page3" 218 "$y"; done  # 12:00 pm to 5:00 pm
shot "$page3" page3.png
click "$page3" $next_x $nav_y

page4=$(window "Vantrel Setup for Network")
shot "$page4" page4.png
click "$page4" $next_x $nav_y

page5=$(window "Vantrel Setup for EMail")
click "$page5" 40 64                     # the corporate site
settle
pick_first "$page5" 392 170              # its sync user; the address follows
settle
click "$page5" 132 252                   # Add
settle
click "$page5" 40 64                     # chosen again: the assignment comes back
click "$page5" 250 17                    # errors-to address
xdotool type --delay 20 "ops@east.example"
shot "$page5" page5.png
click "$page5" $next_x $nav_y

page6=$(window "Vantrel Complete Setup")
shot "$page6" page6.png
click "$page6" $exit_x $nav_y
wait "$wizard_pid" || true
wizard_pid=""
