#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Turnex needs.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev
  libxlsxwriter-dev libpugixml-dev libcpp-httplib-dev libssl-dev libcurl4-openssl-dev libjpeg-dev
  libgtest-dev nlohmann-json3-dev libical-dev
  xvfb xauth gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fonts-dejavu-core python3-openpyxl python3-pil python3-icalendar
  libcadical-dev
  # sanitizer build and fuzzing of the core (scripts/test-sanitizers.sh)
  clang libclang-rt-14-dev
  qt6-translations-l10n
  desktop-file-utils appstream
  # a Spanish locale, for the tests of number texts under a comma decimal separator
  locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
else
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The window takes its number formats from the environment; the tests check them under es_ES.
if ! locale -a 2>/dev/null | grep -qix 'es_ES.utf8'; then
  $SUDO localedef -i es_ES -c -f UTF-8 es_ES.UTF-8
fi
