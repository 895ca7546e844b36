# The cross Qt for Windows: fetched from Debian's source packages and built with mingw-w64 into
# a cache folder. Sourced by build.sh and the Windows tests; sets qt_prefix and qt_complete.
# Bump qt_recipe whenever the way Qt is built changes, so that a stale cache is not used.
qt_recipe=2
windows_target=x86_64-w64-mingw32
# The same Qt source as the host's Qt tools, which the cross build runs (moc, uic, rcc).
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
qt_version=${qt_version:-6.4.2+dfsg-10}
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/qnsyncsetup
qt_cache="$cache_root/qt-${qt_version//[^A-Za-z0-9.]/_}-$windows_target-r$qt_recipe"
qt_prefix="$qt_cache/prefix"
qt_stamp="$qt_cache/complete"

# A cache without its stamp is an unfinished build: as good as none.
qt_complete() {
    [ -f "$qt_stamp" ]
}

# apt-get source with a source list and state of its own; the machine's apt setup is untouched.
fetch_source() {
    local package=$1 version=$2 apt="$qt_cache/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$qt_cache/src"
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    cat >"$apt/sources.list" <<LIST
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
LIST
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
        -o "APT::Sandbox::User=root")
    [ -n "$(ls "$apt/lists" | grep -v partial || true)" ] || apt-get "${options[@]}" update -qq
    (cd "$qt_cache/src" && apt-get "${options[@]}" source -qq "$package${version:+=$version}")
}

# A source's folder, fetched once per cache: an interrupted build resumes where it stopped.
# It runs inside a command substitution, where a failed step does not stop the script: each
# failure is returned, so that a source that could not be fetched is neither marked as fetched
# nor built from an empty folder name.
unpacked_source() {
    local package=$1 version=$2 marker="$qt_cache/src/$1.fetched" folder
    if [ ! -f "$marker" ]; then
        rm -rf "$qt_cache/src/$package"[-_]*
        fetch_source "$package" "$version" >&2 || return
        touch "$marker"
    fi
    folder=$(find "$qt_cache/src" -maxdepth 1 -type d -name "$package-*" | head -n 1)
    if [ -z "$folder" ]; then
        rm -f "$marker"
        echo "The source of $package${version:+ $version} is not in $qt_cache/src." >&2
        return 1
    fi
    echo "$folder"
}

# The toolchain file stays in the cache: Qt's own toolchain file loads it for every consumer.
# Rewritten only when it changes, so that a resumed build does not start over.
write_toolchain() {
    cat >"$qt_cache/mingw.cmake.new" <<CMAKE
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $windows_target-gcc-posix)
set(CMAKE_CXX_COMPILER $windows_target-g++-posix)
set(CMAKE_RC_COMPILER $windows_target-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$windows_target "$qt_prefix" "$qt_cache/sqlite")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
CMAKE
    if cmp -s "$qt_cache/mingw.cmake.new" "$qt_cache/mingw.cmake"; then
        rm "$qt_cache/mingw.cmake.new"
    else
        mv "$qt_cache/mingw.cmake.new" "$qt_cache/mingw.cmake"
    fi
}

# Debian's Qt source leaves the bundled SQLite out: its sqlite3 source makes the one-file
# amalgamation (with tclsh), built here into a static library that Qt's SQLite driver takes in.
build_sqlite() {
    local library="$qt_cache/sqlite/lib/libsqlite3.a"
    [ -f "$library" ] && return
    local source build="$qt_cache/sqlite-build"
    source=$(unpacked_source sqlite3 "")
    rm -rf "$build" && mkdir -p "$build" "$qt_cache/sqlite/include" "$qt_cache/sqlite/lib"
    (cd "$build" && "$source/configure" --disable-tcl >configure.log && make sqlite3.c >make.log)
    "$windows_target-gcc-posix" -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA \
        -DSQLITE_OMIT_LOAD_EXTENSION -c "$build/sqlite3.c" -o "$build/sqlite3.o"
    cp "$build/sqlite3.h" "$qt_cache/sqlite/include/"
    "$windows_target-ar" rcs "$library" "$build/sqlite3.o"  # last: the library marks it done
}

# With OpenGL off, the Windows platform plugin of Qt 6.4 still asks for the dynamic-GL feature.
patch_qt() {
    local window=$1/src/plugins/platforms/windows/qwindowswindow.cpp guard
    guard='defined(QT_FEATURE_dynamicgl) && QT_FEATURE_dynamicgl == 1'
    grep -q "$guard" "$window" ||
        perl -0pi -e 's/(isSoftwareGl\(\)\n\{\n)#if QT_CONFIG\(dynamicgl\)/$1#if defined(QT_FEATURE_dynamicgl) \&\& QT_FEATURE_dynamicgl == 1/' "$window"
    grep -q "$guard" "$window"
}

# Shared, so that the program ships Qt's DLLs beside it where a user can replace them; only what
# the wizard and its tests use: Core, Gui, Widgets, Sql (SQLite, ODBC), Test, the Windows
# platform plugin and style; the window icon is drawn from PNGs, so no SVG module. Host tools
# come from the host's Qt of the same version. The sources and the build folders stay until the
# end, so a build that was stopped goes on from where it was; the sources stay after it for the
# licence texts the zip carries.
build_cross_qt() {
    mkdir -p "$qt_cache"
    write_toolchain
    build_sqlite
    local source
    source=$(unpacked_source qt6-base "$qt_version")
    patch_qt "$source"
    export CCACHE_DIR="$cache_root/ccache" CCACHE_BASEDIR="$qt_cache"
    # Qt 6.4 builds the DirectWrite font database only with Direct2D, yet its Windows platform
    # plugin uses it whenever DirectWrite 3 is on: both off, the plugin takes the GDI one.
    local features=(
        network dbus xml concurrent printsupport opengl vulkan tabletevent direct2d directwrite3
        sql_psql sql_mysql sql_ibase sql_oci sql_db2 pkg_config icu glib zstd jpeg gif
        system_zlib system_png system_jpeg system_freetype system_harfbuzz system_pcre2
        system_doubleconversion
    )
    local off=()
    for feature in "${features[@]}"; do off+=("-DFEATURE_$feature=OFF"); done
    cmake -S "$source" -B "$qt_cache/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$qt_cache/mingw.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DBUILD_SHARED_LIBS=ON -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DINPUT_opengl=no "${off[@]}" \
        -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON -DFEATURE_sql_odbc=ON \
        -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_style_windows=ON \
        -DSQLite3_INCLUDE_DIR="$qt_cache/sqlite/include" \
        -DSQLite3_LIBRARY="$qt_cache/sqlite/lib/libsqlite3.a"
    cmake --build "$qt_cache/build" -j "$(nproc)"
    rm -rf "$qt_prefix"
    cmake --install "$qt_cache/build" >"$qt_cache/install.log"
    rm -rf "$qt_cache/build" "$qt_cache/sqlite-build"
    date -u +%FT%TZ >"$qt_stamp"  # last: only a finished build counts
}
