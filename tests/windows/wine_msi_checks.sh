# Sourced by wine_core_test.sh in its Wine prefix: the installer, as a deployment tool uses it.
# check_msi <zip> <demo folder> installs the MSI beside the zip silently, starts the installed
# program (--version, then page 1 from its Start-menu entry), lets it set up a site (which writes
# the site's database and a desktop shortcut), installs a higher version built from the zip's
# files over it, and removes that one. The removal must leave nothing of the installer's in the
# prefix, and everything the program wrote.
product_name="Vantrel Site Setup"
descriptor="$source_dir/tools/windows/qnsyncsetup.wxs"
upgrade_code=$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/\1/p' "$descriptor")
installer_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Installer'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The caller runs under "set -e": where a Wine program fails, what it was to tell is left empty and
# the check that reads it says FAIL, rather than the assignment ending the whole run unexplained.

msi_fail() {
    echo "FAIL  $1"
    failed+=("msi: $1")
}

# The form in which Windows Installer names a GUID in its registry keys: the first three groups
# reversed, then the two digits of each byte of the rest swapped.
packed_guid() {
    local hex=${1//[\{\}-]/} packed="" i
    for i in 7 6 5 4 3 2 1 0 11 10 9 8 15 14 13 12; do packed+=${hex:i:1}; done
    for ((i = 16; i < 32; i += 2)); do packed+=${hex:i+1:1}${hex:i:1}; done
    echo "$packed"
}

# The version above the given one that Windows Installer compares: the third field raised.
higher_version() {
    local major minor build
    IFS=. read -r major minor build <<<"$1"
    echo "$major.${minor:-0}.$((${build:-0} + 1))"
}

# msiexec with a verbose log of its own: msi_install <name> <option> <package>. Wine's menu
# builder is off, so that the Start-menu entry leaves no copy of it in the Unix menus.
msi_install() {
    local log="$scratch/msiexec-$1.log"
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d" timeout 300 \
        "$wine" msiexec "$2" "$(winepath_w "$3")" /qn /l*v "$(winepath_w "$log")" ||
        { msi_fail "msiexec $2 $(basename "$3") ended with status $?"; return 1; }
    "$wineserver" -w
}

# A property as the installer resolved it, from a verbose log.
msi_property() {
    sed -n "s/^Property(S): $2 = //p" "$scratch/msiexec-$1.log" | tr -d '\r' | tail -n 1
}

# The products installed under the upgrade code, one a line (packed).
related_products() {
    "$wine" reg query "$installer_key\\UpgradeCodes\\$(packed_guid "$upgrade_code")" 2>/dev/null |
        tr -d '\r' | sed -n 's/^ \+\([0-9A-F]\{32\}\) .*/\1/p'
}

# Installed for the machine, in Program Files, with the zip's files, the given version and a
# Start-menu entry: check_installed <log name> <version> <zip's staged folder>.
check_installed() {
    local code folder menu version machine_products="$installer_key\\UserData\\S-1-5-18\\Products"
    code=$(msi_property "$1" ProductCode)
    folder="$WINEPREFIX/drive_c/Program Files/$product_name"
    [ "$(msi_property "$1" ALLUSERS)" = 1 ] &&
        "$wine" reg query "$machine_products\\$(packed_guid "$code")" >/dev/null 2>&1 ||
        msi_fail "$2 is not installed for the machine"
    diff -r "$3" "$folder" >"$scratch/installed.diff" 2>&1 ||
        { cat "$scratch/installed.diff"; msi_fail "$2 does not hold the zip's files in $folder"; }
    version=$("$wine" reg query "$uninstall_key\\$code" /v DisplayVersion 2>/dev/null | tr -d '\r' |
        sed -n 's/.*REG_SZ *//p') || true
    [ "$version" = "$2" ] || msi_fail "the installed product gives version \"$version\", not $2"
    [ "$(related_products)" = "$(packed_guid "$code")" ] ||
        msi_fail "after $2 the upgrade code names $(related_products | wc -l) products, not one"
    menu=$("$wine" winepath -u "$(msi_property "$1" ProgramMenuFolder)" 2>/dev/null) || true
    start_menu_entry="$menu/$product_name.lnk"
    [ -f "$start_menu_entry" ] || msi_fail "$2 has no Start-menu entry $start_menu_entry"
}

# The installed program answers --version, and its Start-menu entry opens page 1.
check_installed_program() {
    local program="$WINEPREFIX/drive_c/Program Files/$product_name/qnsyncsetup.exe" version
    version=$(cd "$scratch" && timeout 120 "$wine" "$program" --version | tr -d '\r') || true
    echo "--version: $version"
    [[ "$version" == qnsyncsetup* ]] || msi_fail "the installed program gives no --version"
    "$wine" start /unix "$start_menu_entry" >"$scratch/installed.log" 2>&1
    if timeout 300 xdotool search --sync --onlyvisible --name 'Vantrel Database Setup' >/dev/null
    then
        echo "PASS  page 1 is shown from the Start-menu entry"
    else
        cat "$scratch/installed.log"
        msi_fail "page 1 did not open from the Start-menu entry"
    fi
    "$wineserver" -k >/dev/null 2>&1 || true
    "$wineserver" -w
}

# A copy of the demo site with its answers file, laid out before the installer runs.
msi_site="$WINEPREFIX/drive_c/Quintra Sites/Filiale Nord"
prepare_site() {
    local windows_site='C:\Quintra Sites\Filiale Nord'
    mkdir -p "$msi_site/Sync"
    cp "$1/remote.qnd" "$1/QNSync.exe" "$msi_site/"
    cp "$1/remote.qnd" "$scratch/site-before.qnd"
    cat >"$msi_site/site.ini" <<ANSWERS
[DatabaseSetup]
DbType = as found
OsChoice = Windows NT/W2K/XP
SyncVia = Network
AppVersion = 5
ExePath = $windows_site\\QNSync.exe
DatabasePath = $windows_site\\remote.qnd
SyncUser = SYNCEAST

[IntervalSetup]
IntervalValue = 2
IntervalUnit = Hours
Days = Mon,Fri
Exit = yes
Wait = no

[TimeSetup]
Hours = 8,17
Minutes = 15

[NetworkSetup]
SyncPath = $windows_site\\Sync

[Completion]
Reset = none
ShortcutName = Vantrel
ANSWERS
}

# The installed program sets the site up without a window: it writes the site's database and
# the desktop shortcut, both the user's from then on.
set_up_site() {
    local program="$WINEPREFIX/drive_c/Program Files/$product_name/qnsyncsetup.exe"
    local answers='C:\Quintra Sites\Filiale Nord\site.ini'
    (cd "$scratch" && timeout 120 "$wine" "$program" --answers "$answers") ||
        msi_fail "the installed program did not set up the site"
    cmp -s "$scratch/site-before.qnd" "$msi_site/remote.qnd" &&
        msi_fail "the installed program did not write the site's database"
    cp "$msi_site/remote.qnd" "$scratch/site-written.qnd"
    [ -f "$desktop/Vantrel.lnk" ] || msi_fail "the installed program wrote no desktop shortcut"
}

check_msi() {
    local zip=$1 stage version higher upgrade="$scratch/upgrade/qnsyncsetup-upgrade.msi"
    local users desktop first_code failures=${#failed[@]}
    mkdir -p "$scratch/upgrade"
    unzip -q "$zip" -d "$scratch/upgrade"
    stage=$(find "$scratch/upgrade" -mindepth 1 -maxdepth 1 -type d)
    version=$(basename "$zip" .zip | sed 's/^qnsyncsetup-\(.*\)-win64$/\1/')
    higher=$(higher_version "$version")
    "$source_dir/tools/windows/msi.sh" "$stage" "$higher" "$upgrade" >/dev/null ||
        { msi_fail "the installer of $higher could not be built"; return; }
    users="$WINEPREFIX/drive_c/users"
    desktop="$users/$(ls "$users" | grep -v '^Public$' | head -n 1)/Desktop"
    prepare_site "$2"
    # Windows Installer's own cache folder is on every Windows; Wine makes it at the first install.
    mkdir -p "$WINEPREFIX/drive_c/windows/Installer"
    (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$scratch/before.txt"

    msi_install install /i "${zip%.zip}.msi" || return
    check_installed install "$version" "$stage"
    check_installed_program
    set_up_site
    first_code=$(msi_property install ProductCode)

    msi_install upgrade /i "$upgrade" || return
    check_installed upgrade "$higher" "$stage"
    "$wine" reg query "$uninstall_key\\$first_code" >/dev/null 2>&1 &&
        msi_fail "$version is still installed beside $higher"
    check_installed_program
    # An older version over a newer one is refused, and the newer stays as it was.
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d" timeout 300 \
        "$wine" msiexec /i "$(winepath_w "${zip%.zip}.msi")" /qn &&
        msi_fail "$version was installed over $higher"
    "$wineserver" -w
    check_installed upgrade "$higher" "$stage"

    msi_install remove /x "$upgrade" || return
    (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$scratch/after.txt"
    diff "$scratch/before.txt" "$scratch/after.txt" ||
        msi_fail "the removal left the files above behind (> ) or took them (< )"
    "$wine" regedit /E "$(winepath_w "$scratch/registry.reg")" ||
        msi_fail "the registry could not be exported after the removal"
    "$wineserver" -w
    iconv -f UTF-16 -t UTF-8 "$scratch/registry.reg" | tr -d '\r' |
        grep -i -e "$product_name" -e "$upgrade_code" -e "$(packed_guid "$upgrade_code")" \
            -e "$(packed_guid "$(msi_property upgrade ProductCode)")" &&
        msi_fail "the removal left the registry entries above"
    [ -f "$desktop/Vantrel.lnk" ] || msi_fail "the removal took the program's desktop shortcut"
    cmp -s "$scratch/site-written.qnd" "$msi_site/remote.qnd" ||
        msi_fail "the removal changed the site's database"
    [ ${#failed[@]} -gt "$failures" ] ||
        echo "PASS  the installer installs, upgrades to $higher and is removed cleanly"
}
