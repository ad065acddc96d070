#!/usr/bin/env bash
# Installs, with apt-get, whatever the build and the tests need that this
# Debian machine lacks. Safe to run again: it installs only what is missing.
set -euo pipefail
paquetes=(
  build-essential cmake pkg-config
  qt6-base-dev libqt6sql6-sqlite
  libshp-dev liberfa-dev casacore-dev casacore-data-jpl-de405 libxxhash-dev
  libgtest-dev
  qt6-translations-l10n
  fonts-liberation libfontconfig-dev fonts-urw-base35 fonts-dejavu-core poppler-utils
  strace locales ccache
)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi
