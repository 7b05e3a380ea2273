#!/usr/bin/env bash
# Installs the built Debian package into a fresh, minimal Debian 12 root (debootstrap) and checks
# that Nebokal is in the desktop's application list with its icon, starts and stays up (a crash or
# any other end of its own stops the check), and is removed cleanly.
# Downloads a few hundred megabytes; run as root, after scripts/test.sh has built the package.
# Usage: scripts/clean_install_check.sh [ROOT_DIR]
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib.sh
source scripts/lib.sh
usage="scripts/clean_install_check.sh [ROOT_DIR]"
arguments 0 1 "$@"
target=${1:-/tmp/nebokal-clean-root}
deb=$(ls build/tests/install/deb/out/nebokal_*_amd64.deb)
export DEBIAN_FRONTEND=noninteractive
install_missing debootstrap
[[ -d "$target/usr" ]] || debootstrap --variant=minbase bookworm "$target" http://deb.debian.org/debian >/dev/null
cp "$deb" "$target/tmp/nebokal.deb"
cp /etc/resolv.conf "$target/etc/"
mount --bind /proc "$target/proc"
trap 'umount "$target/proc"' EXIT
# shellcheck disable=SC2016 # expanded by the shell inside the root
chroot "$target" bash -euo pipefail -c '
apt-get update -qq
apt-get install -y -qq /tmp/nebokal.deb python3-gi gir1.2-glib-2.0 >/dev/null
python3 -c "
import gi
gi.require_version(\"Gio\", \"2.0\")
from gi.repository import Gio
app = {a.get_id(): a for a in Gio.AppInfo.get_all()}[\"rs.nebokal.Nebokal.desktop\"]
assert app.should_show() and app.get_icon().to_string() == \"nebokal\"
print(\"in the application list:\", app.get_name(), \"| icon\", app.get_icon().to_string(), \"|\", app.get_categories())
"
test -f /usr/share/icons/hicolor/32x32/apps/nebokal.png
mkdir -m 0700 -p /tmp/runtime
status=0
QT_QPA_PLATFORM=offscreen QT_FATAL_WARNINGS=1 XDG_RUNTIME_DIR=/tmp/runtime timeout 3 nebokal || status=$?
if test "$status" -ne 124; then
    signal=""
    test "$status" -gt 128 && signal=" (signal $((status - 128)))"
    echo "the program ended by itself with status $status$signal instead of staying up" >&2
    exit 1
fi
echo "the program stayed up until it was stopped"
apt-get remove -y -qq nebokal >/dev/null
test ! -e /usr/bin/nebokal && test ! -e /usr/share/applications/rs.nebokal.Nebokal.desktop
echo "removed cleanly"
'
