#!/usr/bin/env bash
# Measures the browser edition (build-web/site, from scripts/web.sh) as a phone's browser meets it:
#   1. Lighthouse in its mobile mode (its simulated slow phone and network) on Debian's Chromium:
#      the performance, accessibility, best-practices and SEO scores, with the first and largest
#      contentful paint and the total blocking time, in ROUNDS runs (medians);
#   2. the size of what a first visit loads, each file gzipped (-9) as a web server sends it, and
#      of the single file;
#   3. from the start of the page's load to the first result on the screen: Chromium on this
#      machine, no throttling, the page served from loopback, "Temperatura", Enter on the entry's
#      "0", until the results read the core's texts (bench/web_first_result.mjs), ROUNDS runs.
# The site is served on loopback by python3's http.server, which sends no compression, so
# Lighthouse's transfer sizes are the files' own.
# Usage: bench/web.sh [ROUNDS]    (default 5; run as root: installs what it needs)
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../scripts/lib.sh
source scripts/lib.sh
usage="bench/web.sh [ROUNDS]"
rounds=$(number_argument ROUNDS 5 "$@")
bash scripts/web.sh test >/dev/null
install_missing chromium gzip
(cd bench/web && npm ci --no-audit --no-fund --loglevel=error)
site=$PWD/build-web/site
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >"$work/server.log" 2>&1 &
for _ in $(seq 50); do
    curl -fs "http://127.0.0.1:$port/" >/dev/null 2>&1 && break
    sleep 0.1
done
url="http://127.0.0.1:$port/"

echo "== sizes gzipped (-9): what a first visit loads"
total=0
for file in index.html nebokal.css nebokal.js core.js core.wasm texts.json manifest.webmanifest \
    icon-192.png; do
    size=$(gzip -9c "$site/$file" | wc -c)
    total=$((total + size))
    printf '%8d B  %s (%d B)\n' "$size" "$file" "$(stat -c %s "$site/$file")"
done
printf '%8d B  in all\n' "$total"
printf '%8d B  nebokal.html, the single file (%d B)\n' \
    "$(gzip -9c build-web/nebokal.html | wc -c)" "$(stat -c %s build-web/nebokal.html)"

echo "== Lighthouse (mobile), $rounds runs"
flags="--headless=new --disable-gpu --disable-quic --no-first-run --disable-background-networking"
flags+=" --disable-component-update --disable-sync"
(($(id -u) == 0)) && flags+=" --no-sandbox"
for ((i = 1; i <= rounds; i++)); do
    bench/web/node_modules/.bin/lighthouse "$url" --quiet --output=json \
        --output-path="$work/lighthouse-$i.json" --chrome-path=/usr/bin/chromium \
        --chrome-flags="$flags --user-data-dir=$work/profile-$i"
done
python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
runs = [json.load(open(f"{work}/lighthouse-{i}.json")) for i in range(1, rounds + 1)]
print(f"Lighthouse {runs[0]['lighthouseVersion']}, {runs[0]['environment']['hostUserAgent']}")
for category in ("performance", "accessibility", "best-practices", "seo"):
    scores = [round(100 * r["categories"][category]["score"]) for r in runs]
    print(f"  {category:15} median {statistics.median(scores):5.0f}   runs {scores}")
for audit in ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
              "cumulative-layout-shift"):
    values = [r["audits"][audit]["numericValue"] for r in runs]
    print(f"  {audit:26} median {statistics.median(values):8.1f}")
failed = sorted({a["id"] for r in runs for c in r["categories"].values() for ref in c["auditRefs"]
                 for a in [r["audits"][ref["id"]]] if a["score"] is not None and a["score"] < 1
                 and ref["weight"] > 0})
print("  audits below full marks:", ", ".join(failed) or "none")
PY

echo "== from the start of the load to the first result, $rounds runs"
NEBOKAL_URL=$url NEBOKAL_ROUNDS=$rounds node bench/web_first_result.mjs
