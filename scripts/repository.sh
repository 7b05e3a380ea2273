#!/usr/bin/env bash
# Publishes Nebokal's Debian packages as one apt repository with a suite for each Debian release
# (debian_releases in scripts/lib.sh: bookworm for Debian 12, trixie for Debian 13, and the
# Raspberry Pi OS of the same name), made with Debian's reprepro and signed with the given key,
# ready to be served by any web server:
#   scripts/repository.sh FOLDER KEY [DEB...]
# Each package goes to the suite of the release its version names (1.0.0.0+deb12: bookworm).
# FOLDER receives the repository (dists/ and pool/), the public key users add
# (nebokal-archive-keyring.gpg) and, for each release, the deb822 source file that names the
# repository, that release's suite and the key (CODENAME.sources, with $NEBOKAL_REPOSITORY_URL,
# default https://apt.nebokal.rs, as its address). Run again with newer packages, it publishes them
# in place of the older ones. reprepro's own state (its configuration and database) is kept beside
# it, in FOLDER.state/, never served. KEY is the fingerprint of a secret key in gpg's keyring
# ($GNUPGHOME), which signs the suites' Release files; no key is kept in this project
# (scripts/repository_check.sh makes one for itself).
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/repository.sh FOLDER KEY [DEB...]"
(($# >= 2)) || usage_error
folder=$(realpath -m "$1")
key=$2
shift 2
install_missing reprepro gnupg
url=${NEBOKAL_REPOSITORY_URL:-https://apt.nebokal.rs}

state=$folder.state
mkdir -p "$folder" "$state/conf"
# As in Debian, the newest release is also called "stable", the one before it "oldstable".
newest=$((${#debian_releases[@]} - 1))
for index in "${!debian_releases[@]}"; do
    release=${debian_releases[$index]}
    suite=oldstable
    ((index == newest)) && suite=stable
    ((index < newest - 1)) && suite=$release
    cat <<END

Origin: Nebokal
Label: Nebokal
Suite: $suite
Codename: $release
Architectures: ${release_architectures[$release]}
Components: main
Description: Nebokal for Debian ${release_numbers[$release]} and Raspberry Pi OS "$release"
SignWith: $key
END
done | tail -n +2 >"$state/conf/distributions"
reprepro=(reprepro --silent --basedir "$state" --outdir "$folder")

# Usage: suite DEB. The codename of the release the package's version names.
suite() {
    local version release
    version=$(dpkg-deb -f "$1" Version)
    for release in "${debian_releases[@]}"; do
        [[ $version == *"+deb${release_numbers[$release]}"* ]] && { echo "$release"; return; }
    done
    echo "$1: its version $version names none of the releases ${debian_releases[*]}" >&2
    return 1
}
for deb in "$@"; do
    release=$(suite "$deb")
    "${reprepro[@]}" includedeb "$release" "$deb"
done
for release in "${debian_releases[@]}"; do
    # Also signed again when nothing changed, with the key given this time.
    "${reprepro[@]}" export "$release"
    cat >"$folder/$release.sources" <<END
Types: deb
URIs: $url
Suites: $release
Components: main
Signed-By: /usr/share/keyrings/nebokal-archive-keyring.gpg
END
    echo "== $release: $("${reprepro[@]}" list "$release" | wc -l) packages"
done
gpg --batch --yes --export "$key" >"$folder/nebokal-archive-keyring.gpg"
echo "== repository in $folder, signed by $key"
