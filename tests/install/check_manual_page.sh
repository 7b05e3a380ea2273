#!/usr/bin/env bash
# Renders an installed manual page as man and groff do and fails on any warning they give, or if
# the page lacks a section it must have.
# Usage: check_manual_page.sh PAGE.1.gz
# SPDX-License-Identifier: MIT
set -euo pipefail
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
usage="check_manual_page.sh PAGE.1.gz"
arguments 1 1 "$@"
page=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
MANWIDTH=80 man --warnings -l "$page" >"$work/text" 2>"$work/man.err"
zcat "$page" | groff -ww -man -z 2>"$work/groff.err"
if [[ -s $work/man.err || -s $work/groff.err ]]; then
    echo "warnings rendering $page:" >&2
    cat "$work/man.err" "$work/groff.err" >&2
    exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES; do
    grep -q "^$section\$" "$work/text" || { echo "$page has no $section section" >&2; exit 1; }
done
for option in --help --version; do
    grep -q -- "$option" "$work/text" || { echo "$page does not name $option" >&2; exit 1; }
done
# What the README says the page has: the keys beyond Tab and Enter, the copy, the explanations
# and every message a calculation can give.
flat=$(tr -s ' \n' '  ' <"$work/text")  # words as they run on, across the page's line breaks
for promised in F6 Shift+F10 Kopiraj Esc "? button" "GRESKA !!! Unet podatak nije broj" \
    "GRESKA !!! Uneta temperatura manja od apsolutne nule." "Floating point overflow."; do
    [[ $flat == *"$promised"* ]] || { echo "$page does not say: $promised" >&2; exit 1; }
done
echo "$page renders without warnings ($(wc -l <"$work/text") lines at 80 columns)"
