#!/usr/bin/env bash
# Builds the Debian packages from BUILD_DIR, checks what they hold and declare, builds them again
# in a second build folder and compares, unpacks them into a scratch folder and runs the unpacked
# programs as an installed copy: tests/package/package_test.sh BUILD_DIR. The second folder is
# BUILD_DIR-again, kept for the next run. Checks whose tool is missing are skipped.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: package_test.sh BUILD_DIR}
# The packages' version, which the build checks against the program's.
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)

if ! command -v dpkg-deb >/dev/null; then
    echo "package tests skipped: dpkg-deb is missing"
    exit 0
fi

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
passed=0 failed=0 skipped=0
check() {  # check NAME COMMAND...: one test
    if "${@:2}"; then passed=$((passed + 1)); echo "ok   $1"
    else failed=$((failed + 1)); echo "FAIL $1"; fi
}
check_with() {  # check_with TOOL NAME COMMAND...: one test that needs TOOL
    if command -v "$1" >/dev/null; then check "${@:2}"
    else skipped=$((skipped + 1)); echo "skip $2: $1 is missing"; fi
}

# How long the package build, the second build and the other checks took.
timed() { echo "time: $1 $((SECONDS - ${2:-0})) s"; }

# SOURCE_DATE_EPOCH is left to the script: it takes it from the changelog.
packages=$(env -u SOURCE_DATE_EPOCH "$root/scripts/package" "$build" 2>"$scratch/package.log" | tail -n 4)
timed "package build"
{ read -r cli_deb; read -r gui_deb; read -r cli_dbgsym; read -r gui_dbgsym; } <<<"$packages"
if [ ! -f "$cli_deb" ] || [ ! -f "$gui_deb" ] || [ ! -f "$cli_dbgsym" ] || [ ! -f "$gui_dbgsym" ]; then
    cat "$scratch/package.log"
    echo "package: 0 passed, 1 failed"
    exit 1
fi
dpkg-deb -x "$cli_deb" "$scratch/root"
dpkg-deb -x "$gui_deb" "$scratch/root"
unpacked=$scratch/root/usr
chmod a-w "$unpacked/bin"

files_of() { dpkg-deb --fsys-tarfile "$1" | tar -t | grep -v '/$' | sort; }

cli_holds_the_tool_alone() {
    diff <(files_of "$cli_deb") - <<'LIST'
./usr/bin/tessellor-cli
./usr/share/doc/tessellor-cli/changelog.gz
./usr/share/doc/tessellor-cli/copyright
./usr/share/man/man1/tessellor-cli.1.gz
LIST
}
check "tessellor-cli holds the tool, its manual and its documents" cli_holds_the_tool_alone

gui_holds_the_desktop_files() {
    local files
    files=$(files_of "$gui_deb")
    for file in ./usr/bin/tessellor ./usr/share/applications/example.kelvanor.tessellor.desktop \
        ./usr/share/metainfo/example.kelvanor.tessellor.metainfo.xml \
        ./usr/share/icons/hicolor/48x48/apps/tessellor.png \
        ./usr/share/icons/hicolor/scalable/apps/tessellor.svg ./usr/share/man/man1/tessellor.1.gz \
        ./usr/share/tessellor/LANGUAGE/English.lng ./usr/share/doc/tessellor/copyright; do
        grep -qxF "$file" <<<"$files" || { echo "missing $file"; return 1; }
    done
    [ -z "$(comm -12 <(echo "$files") <(files_of "$cli_deb"))" ]
}
check "tessellor holds the desktop program's files and none of tessellor-cli" \
    gui_holds_the_desktop_files

# Each -dbgsym package holds the debug information of its program, found by the program's build ID.
dbgsym_matches_its_program() {
    local pair program dbgsym id
    for pair in "tessellor-cli $cli_dbgsym" "tessellor $gui_dbgsym"; do
        read -r program dbgsym <<<"$pair"
        id=$(readelf -nW "$unpacked/bin/$program" | sed -n 's/.*Build ID: *//p')
        [ "$(field "$dbgsym" Package)" = "$program-dbgsym" ] &&
            [ "$(field "$dbgsym" Build-Ids)" = "$id" ] &&
            grep -qx "./usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" <<<"$(files_of "$dbgsym")" ||
            { echo "no debug information for $program ($id) in $dbgsym"; return 1; }
    done
}

field() { dpkg-deb -f "$1" "$2"; }
names_of() { tr ',' '\n' | sed 's/(.*//; s/ //g' | sort; }

# A build server installs the tool with what it links: Qt Core, pugixml, expat and the C++ runtime.
cli_depends_on_what_it_links() {
    diff <(field "$cli_deb" Depends | names_of) - <<'LIST'
libc6
libexpat1
libgcc-s1
libpugixml1v5
libqt6core6
libstdc++6
LIST
}
check "tessellor-cli depends only on what it links" cli_depends_on_what_it_links

# What the desktop program works without is recommended, not depended on (Policy 7.2).
gui_depends_on_what_it_links_and_recommends_the_rest() {
    local depends recommends
    depends=$(field "$gui_deb" Depends)
    recommends=$(field "$gui_deb" Recommends)
    grep -q 'libqt6widgets6' <<<"$depends" && ! grep -q 'qt6-qpa-plugins' <<<"$depends" &&
        ! grep -qE 'tessellor-cli|libcurl4|qt6-translations-l10n' <<<"$depends" &&
        grep -qF "tessellor-cli (= $(field "$gui_deb" Version))" <<<"$recommends" &&
        grep -qw 'libcurl4' <<<"$recommends" && grep -qw 'qt6-translations-l10n' <<<"$recommends"
}
check "tessellor depends on Qt Widgets and recommends tessellor-cli of its version, the HTTP library and Qt's translations" \
    gui_depends_on_what_it_links_and_recommends_the_rest

# A package named as its source names no source of its own.
control_is_complete() {
    local source
    for deb in "$cli_deb" "$gui_deb"; do
        source=$(field "$deb" Source)
        if ! { [ "$(field "$deb" Homepage)" = "https://www.kelvanor.example/" ] &&
            [ "${source:-$(field "$deb" Package)}" = tessellor ] &&
            grep -qx 'data.tar.xz' <<<"$(ar t "$deb")"; }; then
            echo "incomplete: $deb"
            return 1
        fi
    done
}
check "both packages name their homepage and source and are xz-compressed" control_is_complete

# Informational tags other than hardening ones may stay: the spelling of the converter's own
# messages, which users and their scripts know, is kept.
lintian_is_quiet() {
    ! grep -E '^[EWP]: |^I: [a-z-]+: (hardening-|unused-override|mismatched-override)' \
        "$scratch/package.log"
}
check "lintian -I --pedantic: no error, warning, pedantic, hardening or stale override tag" \
    lintian_is_quiet

# An override says which calls go unchecked: exactly those hardening-check names.
overrides_name_the_unchecked_calls() {
    local override program named found
    for override in "$root"/debian/*.lintian-overrides; do
        program=$(basename "$override" .lintian-overrides)
        named=$(grep -o '[a-z_]*()' "$override" | tr -d '()' | sort -u)
        found=$(hardening-check -v "$unpacked/bin/$program" | sed -n 's/^\s*unprotected: //p' |
            sort -u)
        [ "$named" = "$found" ] ||
            { echo "$override names: $named; hardening-check: $found"; return 1; }
    done
}
check_with hardening-check "each lintian override names the calls hardening-check finds unchecked" \
    overrides_name_the_unchecked_calls

# Fortified calls are lintian's to judge above: a program may have none that could be checked.
# Outputs are read whole before grep, which with pipefail would fail a pipe it stops reading.
hardened() {
    for program in "$unpacked/bin/tessellor" "$unpacked/bin/tessellor-cli"; do
        if ! { grep -q 'Type: *DYN' <<<"$(readelf -hW "$program")" &&
            grep -q 'GNU_RELRO' <<<"$(readelf -lW "$program")" &&
            grep -qE 'BIND_NOW|FLAGS_1.* NOW' <<<"$(readelf -dW "$program")" &&
            grep -q '__stack_chk_fail' <<<"$(readelf -sW --dyn-syms "$program")"; }; then
            echo "not hardened: $program"
            return 1
        fi
    done
}
check_with readelf "both programs are hardened (PIE, relro, bind-now, stack protector)" hardened
check_with readelf "each -dbgsym package holds its program's debug information" \
    dbgsym_matches_its_program

# A build in a second folder gives the same packages, byte for byte: no path of the build folder
# reaches the programs. Being the same bytes, they need no second look by lintian. The folder
# builds the programs alone (the nocheck profile leaves out the tests); it sits beside BUILD_DIR
# and has its compiler launcher, so that a compiler cache that writes paths relative to the
# build folder writes the same ones.
reproducible() {
    local again launcher
    launcher=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' "$build/CMakeCache.txt")
    again=$(env -u SOURCE_DATE_EPOCH DEB_BUILD_PROFILES=nocheck TESSELLOR_SKIP_LINTIAN=1 \
        ${launcher:+CMAKE_CXX_COMPILER_LAUNCHER="$launcher"} \
        "$root/scripts/package" "$build-again" "$scratch/again" 2>"$scratch/again.log" | tail -n 4)
    [ -n "$again" ] || { tail -n 20 "$scratch/again.log"; return 1; }
    paste -d ' ' <(echo "$packages") <(echo "$again") | while read -r first second; do
        cmp "$first" "$second" || { name_what_differs "$first" "$second"; return 1; }
    done
}
# Names the files of two packages that differ, and for a program the sections that do.
name_what_differs() {
    local side
    for side in 1 2; do
        mkdir -p "$scratch/differs/$side"
        dpkg-deb -R "${!side}" "$scratch/differs/$side"
    done
    (cd "$scratch/differs/1" && find . -type f) | while read -r file; do
        cmp -s "$scratch/differs/1/$file" "$scratch/differs/2/$file" && continue
        echo "differs: $file"
        if command -v readelf >/dev/null && readelf -h "$scratch/differs/1/$file" >/dev/null 2>&1; then
            diff <(readelf -S -W "$scratch/differs/1/$file") <(readelf -S -W "$scratch/differs/2/$file")
        else
            diff -a "$scratch/differs/1/$file" "$scratch/differs/2/$file" | head -n 20
        fi
    done
}
again_started=$SECONDS
check "a build in a second folder gives byte-identical packages" reproducible
timed "second build" "$again_started"

metainfo_is_valid() {
    appstreamcli validate --pedantic --no-net \
        "$unpacked/share/metainfo/example.kelvanor.tessellor.metainfo.xml"
}
check_with appstreamcli "the AppStream metainfo is valid" metainfo_is_valid

metainfo_lists_the_changelog_release() {
    local changelog=$root/debian/changelog version day
    version=$(dpkg-parsechangelog -l "$changelog" -S Version)
    day=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
    [ "$version" = "$(field "$gui_deb" Version)" ] &&
        grep -q "<release version=\"$version\" date=\"$day\">" \
            "$unpacked/share/metainfo/example.kelvanor.tessellor.metainfo.xml"
}
check "the metainfo lists the changelog's release" metainfo_lists_the_changelog_release

desktop_entry_is_valid() {
    local entry=$unpacked/share/applications/example.kelvanor.tessellor.desktop
    desktop-file-validate "$entry" && grep -qx 'Categories=Development;Electronics;' "$entry" &&
        for key in Name GenericName Comment; do
            grep -q "^$key\[de\]=" "$entry" && grep -q "^$key\[it\]=" "$entry" || return 1
        done
}
check_with desktop-file-validate "the desktop entry is valid and translated" desktop_entry_is_valid

cli_runs() {
    local project=$scratch/project
    mkdir -p "$project"
    echo '<PDO_CANopen><Receive_PDO/><Transmit_PDO/></PDO_CANopen>' >"$project/PDO_CANopen.xml"
    [ "$("$unpacked/bin/tessellor-cli" --version)" = "CF52C41 $version" ] &&
        "$unpacked/bin/tessellor-cli" build-image "$project" &&
        [ "$(stat -c %s "$project/bin/bank1.bin")" = 2048 ] && [ -s "$project/bin/bank2.bin" ]
}
check "unpacked tessellor-cli answers --version and builds an image" cli_runs

# No display at all: the answers come before Qt looks for one.
gui_answers_without_display() {
    local bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$unpacked/bin/tessellor")
    [ "$("${bare[@]}" --version)" = "CF52C41 $version" ] &&
        grep -q '^Usage: tessellor' <<<"$("${bare[@]}" --help)"
}
check "unpacked tessellor answers --version and --help without a display" gui_answers_without_display

# The GUI of an installed copy keeps its program folder in the user's data folder.
user_data_folder_is_created() {
    local data=$scratch/data
    env -u TESSELLOR_HOME XDG_DATA_HOME="$data" QT_QPA_PLATFORM=offscreen \
        "$unpacked/bin/tessellor" &
    local pid=$!
    for _ in $(seq 100); do
        [ -f "$data/Tessellor/Tessellor.xml" ] || [ -d "$data/Tessellor/LANGUAGE" ] && break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    [ -d "$data/Tessellor/MASTER" ] && [ -d "$data/Tessellor/PROJECTS" ] &&
        [ -d "$data/Tessellor/LANGUAGE" ] && [ -z "$(ls -A "$unpacked/bin" | grep -v '^tessellor')" ]
}
check "unpacked GUI creates the user's data folder" user_data_folder_is_created

# The tests a distribution runs on the installed packages (debian/tests), here on the unpacked
# programs.
installed_tests_pass() {
    local test
    for test in $(sed -n 's/^Tests: *//p' "$root/debian/tests/control"); do
        PATH="$unpacked/bin:$PATH" AUTOPKGTEST_TMP=$(mktemp -d -p "$scratch") \
            "$root/debian/tests/$test" >"$scratch/$test.log" 2>&1 ||
            { cat "$scratch/$test.log"; return 1; }
    done
}
check "the tests of debian/tests pass on the unpacked programs" installed_tests_pass

echo "package: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
