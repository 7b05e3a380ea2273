# Helpers the project's scripts share; sourced, never run. Each script sets `root` to the top of
# the repository before sourcing it.
# SPDX-License-Identifier: MIT

# Seconds since 1970, and the time since such a moment as "N s", for the scripts' time reports.
seconds() { date +%s; }
elapsed() { echo "$(($(seconds) - $1)) s"; }

# Installs the named Debian packages where they are missing (as root).
install_missing() { bash "$root/scripts/deps.sh" packages "$@"; }

# Usage: private_apt STATE_DIR [ARCH] [deb-src]. Sets the array apt_state to apt options for a
# package state of its own in STATE_DIR: the machine's Debian archive entries (as deb-src entries
# with the third argument), lists and caches of its own, for ARCH alone when given, and runs
# `apt-get update` in it. Downloads made with it leave the machine's sources, lists, architectures
# and installed packages as they were.
private_apt() {
    local state=$1 arch=${2:-} kind=${3:-deb}
    mkdir -p "$state/sources" "$state/lists/partial" "$state/archives/partial"
    rm -f "$state/sources"/*
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        sed -e "s/^Types:.*\\bdeb\\b.*/Types: $kind/" /etc/apt/sources.list.d/debian.sources \
            >"$state/sources/debian.sources"
    fi
    if [[ -f /etc/apt/sources.list ]]; then
        sed -n "s/^deb \\(.*\\)/$kind \\1/p" /etc/apt/sources.list >"$state/sources/debian.list"
    fi
    apt_state=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/sources"
        -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state" -o Debug::NoLocking=1
        -o APT::Sandbox::User=root)
    if [[ -n $arch ]]; then
        apt_state+=(-o APT::Architecture="$arch" -o APT::Architectures::="$arch")
    fi
    apt-get "${apt_state[@]}" update -qq
}
