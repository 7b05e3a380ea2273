#!/usr/bin/env bash
# Publishes Nebokal's Debian packages as one apt repository for Debian 12, made with Debian's
# reprepro and signed with the given key, ready to be served by any web server:
#   scripts/repository.sh FOLDER KEY [DEB...]
# FOLDER receives the repository (dists/ and pool/), the public key users add
# (nebokal-archive-keyring.gpg) and the deb822 source file that names it (nebokal.sources, with
# $NEBOKAL_REPOSITORY_URL, default https://apt.nebokal.rs, as its address). Run again with newer
# packages, it publishes them in place of the older ones. reprepro's own state (its configuration
# and database) is kept beside it, in FOLDER.state/, never served. KEY is the fingerprint of a
# secret key in gpg's keyring ($GNUPGHOME), which signs the repository's Release file; no key is
# kept in this project (scripts/repository_check.sh makes one for itself).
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
cat >"$state/conf/distributions" <<END
Origin: Nebokal
Label: Nebokal
Suite: stable
Codename: bookworm
Architectures: ${debian_architectures[*]}
Components: main
Description: Nebokal for Debian 12 and Raspberry Pi OS
SignWith: $key
END
reprepro=(reprepro --silent --basedir "$state" --outdir "$folder")
for deb in "$@"; do
    "${reprepro[@]}" includedeb bookworm "$deb"
done
# Also signed again when nothing changed, with the key given this time.
"${reprepro[@]}" export bookworm

gpg --batch --yes --export "$key" >"$folder/nebokal-archive-keyring.gpg"
cat >"$folder/nebokal.sources" <<END
Types: deb
URIs: $url
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/nebokal-archive-keyring.gpg
END
echo "== repository in $folder: $("${reprepro[@]}" list bookworm | wc -l) packages, signed by $key"
