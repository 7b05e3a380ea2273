#!/usr/bin/env bash
# Publishes Nebokal's Debian packages, of every release and architecture, as one signed apt
# repository with a suite for each release, and tries it as users do, on clean amd64 systems
# (scripts/clean_system.sh): the repository served over HTTP from this machine, added with its key
# as a deb822 .sources file (the one of the system's release) whose Signed-By names that key.
# - Debian 12: `apt install nebokal` gives the bookworm package; the repository signed by another
#   key is refused; published again with a newer version, `apt upgrade` brings it; `apt purge` and
#   `apt autoremove` then leave the system with exactly the packages it held before, and none of
#   Nebokal's files.
# - Debian 12 upgraded to 13: Nebokal installed again, every source (Debian's and Nebokal's)
#   switched from bookworm to trixie, as Debian's release notes say, then `apt full-upgrade`:
#   Nebokal must be the trixie package, and must work (scripts/keyboard_try.sh, on Xvfb).
# - Debian 13: `apt install nebokal` gives the trixie package, which starts.
# Run as root, after scripts/packages.sh and scripts/release_packages.sh (for Debian 13's amd64
# package at least; every package they made is published):
#   scripts/repository_check.sh
# The repository is made by scripts/repository.sh with Debian's reprepro, signed with a key that
# this check makes for itself in a keyring of its own and throws away at its end.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/repository_check.sh"
arguments 0 0 "$@"
start=$(seconds)
# shellcheck source=clean_system.sh
source scripts/clean_system.sh
# shellcheck source=keyboard_try.sh
source scripts/keyboard_try.sh
# shellcheck source=../tests/support/screen.sh
source tests/support/screen.sh
clean_systems
install_missing reprepro gnupg python3 xvfb xauth openbox xdotool xclip x11-utils imagemagick

work=$(mktemp -d /var/tmp/nebokal-repository.XXXXXX)
server=
finish() {
    [[ -z $server ]] || kill "$server" 2>/dev/null || true
    stop_screen
    leave_system
    remove_systems "$work"
}
trap finish EXIT

# The packages: every architecture's of this machine's release (scripts/packages.sh), and those
# scripts/release_packages.sh made for the others, amd64's at least. The first of each release is
# its amd64 package, which is installed.
debs=()
declare -A versions=()
for release in "${debian_releases[@]}"; do
    for arch in ${release_architectures[$release]}; do
        if deb=$(package_file "$arch" "$release" 2>/dev/null); then
            debs+=("$root/$deb")
            [[ $arch == amd64 ]] && versions[$release]=$(dpkg-deb -f "$root/$deb" Version)
        elif [[ $arch == amd64 || $release == "$(machine_release)" ]]; then
            package_file "$arch" "$release" >/dev/null || exit 1
        fi
    done
done
old_release=${debian_releases[0]} new_release=${debian_releases[1]}
version=${versions[$old_release]}

# A signing key of this check's own, without a passphrase, in a keyring of its own.
export GNUPGHOME=$work/gnupg
mkdir -m 0700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-gen-key "Nebokal test repository <test@nebokal.rs>" \
    ed25519 sign 1d 2>/dev/null
key=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')

repository=$work/repository
bash scripts/repository.sh "$repository" "$key" "${debs[@]}"

# The same program as a newer version, for the upgrade: the amd64 package with its version raised.
newer=$version.1
mkdir -p "$work/newer"
dpkg-deb -R "$root/$(package_file amd64 "$old_release")" "$work/newer/tree"
sed -i "s/^Version: .*/Version: $newer/" "$work/newer/tree/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/newer/tree" "$work/newer/nebokal_${newer}_amd64.deb" >/dev/null

# The repository over HTTP, on a free port of this machine.
python3 -m http.server --bind 127.0.0.1 --directory "$repository" 0 >"$work/http.log" 2>&1 &
server=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/http.log")
    [[ -n $port ]] && break
    sleep 0.1
done
[[ -n $port ]] || { echo "the HTTP server did not start" >&2; cat "$work/http.log" >&2; exit 1; }
url=http://127.0.0.1:$port
echo "== repository: $url ($(find "$repository/pool" -name '*.deb' | wc -l) packages, key $key)"

# shellcheck disable=SC2016 # dpkg-query's own fields
installed() { in_system dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture} ${Version}\n'; }
# shellcheck disable=SC2016
version_installed() { in_system dpkg-query -W -f='${Version}' nebokal; }
# Usage: apt_run ARGUMENT... apt-get in the system, its output in the log, its end shown if it fails.
apt_run() {
    in_system apt-get -qq "$@" >>"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log" >&2; return 1; }
}
# Usage: new_system RELEASE. A clean amd64 system of that release, entered, with wget: a user's
# system has a way to download a file, as Debian's standard system utilities.
new_system() {
    leave_system
    enter_system amd64 "$work/system-$1" "$1"
    apt_run update
    apt_run install -y wget
}
# Usage: add_repository. What a user does, as README's "Install" says: the key, the source of the
# system's release, which names the key, then apt update.
add_repository() {
    local keyring=/usr/share/keyrings/nebokal-archive-keyring.gpg
    local sources=/etc/apt/sources.list.d/nebokal.sources
    in_system wget -q -O "$keyring" "$url/nebokal-archive-keyring.gpg"
    # shellcheck disable=SC2016 # the system's own shell expands it
    in_system sh -c '. /etc/os-release && wget -q -O "$1" "$2/$VERSION_CODENAME.sources"' \
        add "$sources" "$url"
    sed -i "s|^URIs: .*|URIs: $url|" "$system$sources"
    echo "   $sources:"
    sed 's/^/     /' "$system$sources"
    apt_run update
}
# Usage: expect_installed VERSION WHEN. Fails unless Nebokal of that version is installed.
expect_installed() {
    local got
    got=$(version_installed)
    [[ $got == "$1" ]] || { echo "$2: nebokal $got, expected $1" >&2; return 1; }
}

# Debian 12, as a user has it.
new_system "$old_release"
before=$(installed)
began=$(seconds)
add_repository
apt_run install -y nebokal
expect_installed "$version" "installed from the repository"
in_system nebokal --version
owned=$(in_system dpkg-query -L nebokal)
echo "== $old_release: installed from the repository: nebokal $version ($(elapsed "$began"))"

# The key is what apt trusts: the repository signed by another key is refused.
gpg --batch --quiet --passphrase '' --quick-gen-key "Someone else <else@example.org>" ed25519 sign \
    1d 2>/dev/null
other=$(gpg --batch --with-colons --list-secret-keys "Someone else" | awk -F: '$1 == "fpr" { print $10; exit }')
bash scripts/repository.sh "$repository" "$other" >/dev/null
# (apt keeps what it had and only warns: its warnings are made errors here.)
if in_system apt-get update -qq --error-on=any >"$work/refused.log" 2>&1 ||
    ! grep -q NO_PUBKEY "$work/refused.log"; then
    cat "$work/refused.log" >&2
    echo "apt took the repository signed by another key" >&2
    exit 1
fi
echo "== signed by another key, refused: $(grep -m1 -o 'NO_PUBKEY [0-9A-F]*' "$work/refused.log")"
bash scripts/repository.sh "$repository" "$key" >/dev/null

# The newer version published: apt upgrade brings it.
began=$(seconds)
bash scripts/repository.sh "$repository" "$key" "$work/newer/nebokal_${newer}_amd64.deb"
apt_run update
apt_run upgrade -y
expect_installed "$newer" "after apt upgrade"
echo "== upgraded with apt upgrade: nebokal $newer ($(elapsed "$began"))"

# Removed and purged, with what came with it: nothing of it is left.
apt_run purge -y nebokal
apt_run autoremove --purge -y
after=$(installed)
if [[ $after != "$before" ]]; then
    echo "the system's packages differ from before the install:" >&2
    diff <(echo "$before") <(echo "$after") >&2 || true
    exit 1
fi
left=()
while read -r file; do
    [[ -e $system$file && ! -d $system$file ]] && left+=("$file")
done <<<"$owned"
((${#left[@]} == 0)) || { echo "left after purge: ${left[*]}" >&2; exit 1; }
echo "== purged: the system holds the packages it held before, and none of Nebokal's files"

# The same system upgraded to the next Debian release as Debian's release notes say, with Nebokal
# installed: every source's suites switched (bookworm, bookworm-updates, bookworm-security),
# Nebokal's too, then apt full-upgrade. Nebokal must come from the new release's suite, and work.
began=$(seconds)
apt_run install -y nebokal
expect_installed "$newer" "installed again"
for file in "$system"/etc/apt/sources.list "$system"/etc/apt/sources.list.d/*; do
    [[ -f $file ]] && sed -Ei "s/\b$old_release(-|\b)/$new_release\1/g" "$file"
done
apt_run update
apt_run full-upgrade -y
expect_installed "${versions[$new_release]}" "after the upgrade to $new_release"
# shellcheck disable=SC2016 # the system's own shell expands it
[[ $(in_system sh -c '. /etc/os-release && echo "$VERSION_CODENAME"') == "$new_release" ]] ||
    { echo "the system was not upgraded to $new_release" >&2; exit 1; }
echo "== upgraded to $new_release with apt full-upgrade: nebokal ${versions[$new_release]}" \
    "($(elapsed "$began"))"
start_screen "$work/screen"
keyboard_try "$old_release upgraded to $new_release" "$work/upgraded"
stop_screen
echo "   ran, calculated and ended well"

# A clean system of the new release: its own suite.
began=$(seconds)
new_system "$new_release"
add_repository
apt_run install -y nebokal
expect_installed "${versions[$new_release]}" "installed from the repository on $new_release"
in_system nebokal --version
echo "== $new_release: installed from the repository: nebokal ${versions[$new_release]}" \
    "($(elapsed "$began"))"
echo "== total: $(elapsed "$start")"
