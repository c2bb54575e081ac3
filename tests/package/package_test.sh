#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR, unpacks it into a scratch folder and runs the
# unpacked programs as an installed copy: tests/package/package_test.sh BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: package_test.sh BUILD_DIR}

if ! command -v dpkg-deb >/dev/null; then
    echo "package tests skipped: dpkg-deb is missing"
    exit 0
fi

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
passed=0 failed=0
check() {  # check NAME COMMAND...: one test
    if "${@:2}"; then passed=$((passed + 1)); echo "ok   $1"
    else failed=$((failed + 1)); echo "FAIL $1"; fi
}

deb=$("$root/scripts/package" "$build" | tail -n 1)
dpkg-deb -x "$deb" "$scratch/root"
unpacked=$scratch/root/usr
chmod a-w "$unpacked/bin"

version_is_printed() { [ "$("$unpacked/bin/tessellor-cli" --version)" = "CF52C41 1.005" ]; }
check "unpacked tessellor-cli --version" version_is_printed

image_is_built() {
    local project=$scratch/project
    mkdir -p "$project"
    "$unpacked/bin/tessellor-cli" build-image "$project" &&
        [ "$(stat -c %s "$project/bin/bank1.bin")" = 2048 ] && [ -s "$project/bin/bank2.bin" ]
}
check "unpacked tessellor-cli build-image" image_is_built

ships_languages_and_menu_entry() {
    [ -f "$unpacked/share/applications/tessellor.desktop" ] &&
        [ -f "$unpacked/share/icons/hicolor/48x48/apps/tessellor.png" ] &&
        [ -f "$unpacked/share/man/man1/tessellor-cli.1.gz" ] &&
        [ -d "$unpacked/share/tessellor/LANGUAGE" ]
}
check "package holds the menu entry, icon, manual and languages" ships_languages_and_menu_entry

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

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
