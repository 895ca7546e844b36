# Sourced by the Wine checks: a scratch Wine prefix and home of their own inside "$work_dir", so
# that nothing lands in the user's real ones, filled once and removed on exit. Fails when Wine
# cannot start at all: the checks under Wine are part of every test run.
wine=${QNSYNC_WINE:-/usr/lib/wine/wine64}
wineserver=${QNSYNC_WINESERVER:-/usr/lib/wine/wineserver}
if [ ! -x "$wine" ]; then
    echo "FAIL  Wine cannot start: $wine is not installed (tools/install-deps.sh test installs wine64)."
    exit 1
fi

scratch=$(mktemp -d "$work_dir/wine.XXXXXX")
export WINEPREFIX="$scratch/prefix" HOME="$scratch/home" WINELOADER="$wine"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="  # no runtime installers asked for
mkdir -p "$HOME"
cleanup() {
    "$wineserver" -k >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# The first start fills the prefix; it is slow, so it happens once for all the cases.
if ! timeout 400 "$wine" wineboot --init >"$scratch/wineboot.log" 2>&1; then
    echo "FAIL  Wine cannot start in a fresh prefix:"
    cat "$scratch/wineboot.log"
    exit 1
fi
