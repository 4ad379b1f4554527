#!/usr/bin/env bash
# Installs the Debian packages the program, its build and its tests need, if any is missing.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6printsupport6 qt6-charts-dev libqt6charts6 libqt6opengl6-dev
  libsqlite3-dev libpq-dev postgresql
  libicu-dev libsodium-dev libxlsxwriter-dev libzip-dev
  libzint-dev zbar-tools
  fonts-noto-cjk fonts-wqy-microhei fonts-noto-color-emoji poppler-utils
  postgresql-client
  dpkg-dev file librsvg2-bin lintian desktop-file-utils appstream man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
