#!/usr/bin/env bash
# Installs the Debian packages the build needs. Idempotent: installs only what is missing,
# and refreshes the package lists at most once per run.
# Usage: scripts/bootstrap.sh [--fuzz]   (--fuzz: also clang and its fuzzer runtime, which
# scripts/fuzz.sh builds its harnesses with)
set -euo pipefail
# -h, -help, --help: the comment at the top of this file, on stdout.
case "${1:-}" in -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;; esac

PACKAGES=(
  build-essential cmake ninja-build ccache mold pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsparsehash-dev libglu1-mesa-dev zlib1g-dev
  libgc-dev libssl-dev
  lzma-dev liblzma-dev xz-utils
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libicu-dev nlohmann-json3-dev rapidjson-dev
  libplist-dev libfontconfig-dev fonts-dejavu-core libglm-dev
  libfreetype-dev fonts-dejavu-extra fonts-wqy-microhei
  liblz4-dev libpcre2-dev libcurl4-openssl-dev libexpat1-dev
  libpng-dev libjpeg62-turbo-dev libstb-dev
  libbox2d-dev libbullet-dev libsndfile1-dev libspeex-dev speex
  libsdl2-dev xvfb xdotool x11-apps
)
case "${1:-}" in
  "") ;;
  --fuzz) PACKAGES+=(clang libclang-rt-14-dev) ;;
  *) echo "bootstrap: unknown option $1 (usage: scripts/bootstrap.sh [--fuzz])" >&2; exit 2 ;;
esac

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "bootstrap: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
