#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tidewell need, only those missing.
# Runs as root, or through sudo when that is available. With --fuzz, also what fuzzing needs.
set -euo pipefail

PACKAGES=(build-essential g++ cmake pkg-config libgtest-dev libvterm-dev time python3
  libpng-dev zlib1g-dev libxxhash-dev console-setup-linux unifont libacl1-dev libattr1-dev acl attr
  btrfs-progs xfsprogs)
# What the tests use besides: a browser and a font for it to draw the -HTML page, groff to render
# the manual page, lintian to judge the Debian package.
PACKAGES+=(chromium fonts-dejavu-core groff-base lintian)
# The fuzz targets (fuzz/run.sh, which passes --fuzz): clang and its libFuzzer runtime.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=("${FUZZ_PACKAGES[@]}")
fi

is_installed() {
  dpkg -s "$1" 2>/dev/null | grep -q '^Status: install ok installed'
}

missing=()
for package in "${PACKAGES[@]}"; do
  is_installed "$package" || missing+=("$package")
done
if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: these packages are missing and there is no apt-get to install them: ${missing[*]}" >&2
  exit 1
fi
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: run as root or install sudo; missing packages: ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq </dev/null
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
