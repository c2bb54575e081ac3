#!/usr/bin/env bash
# Every command and option that a program's --help names appears in its manual page:
# tests/package/man_pages_test.sh PROGRAM PAGE [PROGRAM PAGE]...
# A command is the word after the program's name on a usage line; the page must show it after
# the program's name too, as its synopsis does. An option is a word that starts with "-".
set -uo pipefail

missing=0
# The page as words: roff's font changes and request names left out, its "\-" a plain "-".
page_words() { sed -E 's/\\f[BIRP]//g; s/\\-/-/g; s/^\.[A-Z]+ *//' "$1"; }

check_page() {  # check_page PROGRAM PAGE
    local program=$1 page=$2 name help words word
    name=$(basename "$program")
    if ! help=$("$program" --help); then
        echo "FAIL $name --help"
        missing=1
        return
    fi
    words=$(page_words "$page")
    for word in $(sed -nE "s/^ *$name ([a-z][a-z-]*).*/\\1/p" <<<"$help" | sort -u); do
        grep -qE "^$name $word( |$)" <<<"$words" ||
            { echo "FAIL $page: the command $name $word is missing"; missing=1; }
    done
    for word in $(grep -oE '(^|[][ |,])--?[a-zA-Z][a-zA-Z-]*' <<<"$help" | sed -E 's/^[][ |,]//' |
        sort -u); do
        grep -qE -- "(^|[^a-zA-Z-])$word([^a-zA-Z-]|$)" <<<"$words" ||
            { echo "FAIL $page: the option $word of $name is missing"; missing=1; }
    done
}

while (($# >= 2)); do
    check_page "$1" "$2"
    shift 2
done
[ "$missing" -eq 0 ] && echo "every command and option of --help is in the manual pages"
[ "$missing" -eq 0 ]
