#!/usr/bin/env bash
# Builds the Debian package tidewell_<version>_<arch>.deb (the program, its manual page and its
# bash completion) in build-package/ with CPack. Missing Debian packages are installed first. The
# package depends on the libraries the program links (libpng, zlib, libacl1 and libattr1, as
# dpkg-shlibdeps reads them from the program; see cmake/Package.cmake) and carries its copyright
# and change log; lintian accepts it (the test Package.LintianFindsNothingWrong checks).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-package"
JOBS="${JOBS:-$(nproc)}"

"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target tidewell
(cd "$BUILD" && cpack -G DEB >/dev/null)
ls "$BUILD"/tidewell_*.deb
