#!/bin/sh
# Exports the round-the-clock fixture with turnex-batch for a workplace in Madrid and one in Tokyo
# (on a machine set to UTC, where the zone must come from the workplace) and compares every event
# as python-icalendar and ical.js read it.
#
# usage: bench/icaljs/comprobar.sh BUILD_DIR [YEAR]
#   ical.js is looked up in $ICALJS_MODULOS/node_modules (default: beside this script); install it
#   there with `npm install ical.js`.
set -eu
build=$(cd "$1" && pwd)
anio=${2:-2027}
aqui=$(cd "$(dirname "$0")" && pwd)
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
for zona in Europe/Madrid Asia/Tokyo; do
  carpeta="$trabajo/$(echo "$zona" | tr / _)"
  TZ=UTC "$build/turnex-batch" --home "$trabajo/home" --config "$aqui/reloj.xml" \
    --year "$anio" --time-zone "$zona" --ics "$carpeta" >/dev/null
done
/usr/bin/python3 "$aqui/comparar.py" "$trabajo"/Europe_Madrid "$trabajo"/Asia_Tokyo
