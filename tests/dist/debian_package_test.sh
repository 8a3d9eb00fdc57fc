#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it holds exactly the files of
# `cmake --install` (under /usr), with the documents a Debian package carries, depends on
# run-time packages only, recommends nothing that its removal would leave behind, and that
# lintian finds no error in it (when lintian is installed; scripts/setup installs it).
#   debian_package_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack: $(tail -20 "$tmp/cpack.log")"
debs=("$tmp"/pkg/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
deb=${debs[0]}

cmake --install "$build" --prefix "$tmp/root/usr" >/dev/null
(cd "$tmp/root" && find . -mindepth 1 ! -type d | sed 's|^\./||' | sort) >"$tmp/installed"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./||' | sort >"$tmp/packaged"
diff -u "$tmp/installed" "$tmp/packaged" || fail "the package and the install differ"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6multimedia6 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
if grep -qE -- '-dev\b|cmake|ninja|googletest|libgtest' <<<"$depends"; then
  fail "Depends names a build package: $depends"
fi
for doc in copyright changelog.gz README.md; do
  grep -qxF "usr/share/doc/gearsim/$doc" "$tmp/packaged" || fail "no /usr/share/doc/gearsim/$doc"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
[ -z "$recommends" ] || fail "Recommends $recommends, which apt remove would leave installed"
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1 || fail "lintian: $(grep -v '^W:' "$tmp/lintian.log")"
fi
echo "package ok: $(basename "$deb")"
