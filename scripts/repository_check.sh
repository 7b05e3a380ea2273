#!/usr/bin/env bash
# Publishes Nebokal's Debian packages, every architecture's, as one signed apt repository, and
# tries it as a user does, on a clean Debian 12 amd64 system (scripts/clean_system.sh): the
# repository served over HTTP from this machine, added with its key as a deb822 .sources file
# whose Signed-By names that key, `apt install nebokal`; the repository then published again
# with a newer version, which `apt upgrade` must bring; then `apt purge` and `apt autoremove`,
# after which the system must hold exactly the packages it held before, and none of Nebokal's
# files. Run as root, after scripts/packages.sh:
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
clean_systems
install_missing reprepro gnupg python3

work=$(mktemp -d /var/tmp/nebokal-repository.XXXXXX)
server=
finish() {
    [[ -z $server ]] || kill "$server" 2>/dev/null || true
    remove_systems "$work"
}
trap finish EXIT

# The packages: the ones scripts/packages.sh made, one per architecture.
debs=()
for arch in "${debian_architectures[@]}"; do
    debs+=("$root/$(package_file "$arch")")
done
version=$(dpkg-deb -f "${debs[0]}" Version)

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
dpkg-deb -R "${debs[0]}" "$work/newer/tree"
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

enter_system amd64 "$work/system"
# A user's system has a way to download a file: wget, as Debian's standard system utilities.
in_system apt-get update -qq >"$work/apt.log" 2>&1
in_system apt-get install -y -qq wget >>"$work/apt.log" 2>&1
# shellcheck disable=SC2016 # dpkg-query's own fields
installed() { in_system dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture} ${Version}\n'; }
# shellcheck disable=SC2016
version_installed() { in_system dpkg-query -W -f='${Version}' nebokal; }
before=$(installed)

# What a user does, as README's "Install" says: the key, the source naming it, then apt.
began=$(seconds)
keyring=/usr/share/keyrings/nebokal-archive-keyring.gpg
in_system wget -q -O "$keyring" "$url/nebokal-archive-keyring.gpg"
in_system wget -q -O /etc/apt/sources.list.d/nebokal.sources "$url/nebokal.sources"
sed -i "s|^URIs: .*|URIs: $url|" "$system/etc/apt/sources.list.d/nebokal.sources"
echo "   /etc/apt/sources.list.d/nebokal.sources:"
sed 's/^/     /' "$system/etc/apt/sources.list.d/nebokal.sources"
in_system apt-get update -qq >>"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log" >&2; exit 1; }
in_system apt-get install -y -qq nebokal >>"$work/apt.log" 2>&1 ||
    { tail -20 "$work/apt.log" >&2; exit 1; }
got=$(version_installed)
[[ $got == "$version" ]] || { echo "installed nebokal $got, expected $version" >&2; exit 1; }
in_system nebokal --version
owned=$(in_system dpkg-query -L nebokal)
echo "== installed from the repository: nebokal $got ($(elapsed "$began"))"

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
in_system apt-get update -qq >>"$work/apt.log" 2>&1
in_system apt-get upgrade -y -qq >>"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log" >&2; exit 1; }
got=$(version_installed)
[[ $got == "$newer" ]] || { echo "after apt upgrade: nebokal $got, expected $newer" >&2; exit 1; }
echo "== upgraded with apt upgrade: nebokal $got ($(elapsed "$began"))"

# Removed and purged, with what came with it: nothing of it is left.
in_system apt-get purge -y -qq nebokal >>"$work/apt.log" 2>&1
in_system apt-get autoremove --purge -y -qq >>"$work/apt.log" 2>&1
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
echo "== total: $(elapsed "$start")"
