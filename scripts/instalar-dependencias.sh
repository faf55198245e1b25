#!/usr/bin/env bash
# Installs every Debian 12 package the project builds, runs and tests with.
set -euo pipefail

PACOTES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl1-mesa-dev
  libpugixml-dev libexpat1-dev zlib1g-dev libzip-dev libssl-dev libcurl4-openssl-dev openssl ca-certificates
  libqpdf-dev qpdf libxlsxwriter-dev libxml2-dev python3
  qt6-svg-dev poppler-utils
  libgtest-dev libgmock-dev googletest
  qt6-translations-l10n
  xvfb xauth libxml2-utils time clang-format zip unzip
  fonts-dejavu-core
  clang libclang-rt-14-dev
)

faltando=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltando+=("$p")
done
if [ ${#faltando[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}"
