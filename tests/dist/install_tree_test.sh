#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree as a desktop would use it:
# the executables run, each program started elsewhere finds its data files, the menu entries
# pass desktop-file-validate, and the file types name both patterns.
#   install_tree_test.sh BUILD_DIR SOURCE_DIR VERSION CONFIGURED_DATA_DIR
set -euo pipefail
build=$1 source=$2 version=$3 configured_data=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/root/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/corvane bin/halvorn bin/gearsim share/gearsim/Exhaust.wav share/gearsim/Error.wav \
  share/applications/corvane.desktop share/applications/halvorn.desktop \
  share/mime/packages/gearsim.xml share/doc/gearsim/copyright share/doc/gearsim/README.md \
  share/doc/gearsim/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "$f not installed"
done
for f in bin/corvane bin/halvorn bin/gearsim; do [ -x "$prefix/$f" ] || fail "$f not executable"; done
# Every data file of the source tree is installed.
for a in "$source"/assets/*; do
  [ -f "$a" ] || continue
  [ -f "$prefix/share/gearsim/$(basename "$a")" ] || fail "asset $(basename "$a") not installed"
done
for n in corvane halvorn; do
  for s in 16 22 24 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${s}x${s}/apps/$n.png
    [ -s "$icon" ] || fail "no ${s}x${s} icon for $n"
    # The PNG header's width and height (big-endian at bytes 16 and 20).
    size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4, $7*256+$8}')
    [ "$size" = "$s $s" ] || fail "$icon is $size, not ${s}x${s}"
  done
done

out=$("$prefix/bin/gearsim" --version)
[ "$out" = "gearsim $version" ] || fail "gearsim --version printed '$out'"

# gearsim starts without the video codecs and loads their module, installed under the library
# folder, only to animate: a short GIF from the installed tree.
if readelf -d "$prefix/bin/gearsim" | grep NEEDED | grep -qE 'libav|libswscale'; then
  fail "gearsim loads the video codecs at every start"
fi
[ -n "$(find "$prefix" -name gearsim_video.so)" ] || fail "the video encoder module is not installed"
(cd "$tmp" && QT_QPA_PLATFORM=offscreen "$prefix/bin/gearsim" animate --gear corvane --fps 8 \
  --seconds 0.5 --out "$tmp/installed.gif" >/dev/null) || fail "the installed gearsim cannot animate"
[ -s "$tmp/installed.gif" ] || fail "the installed gearsim wrote no animation"

# Each program, started offscreen in an empty folder, finds its data files in the installed
# folder; it runs until the timeout ends it (status 124). A copy of corvane in a prefix without
# data files reports them missing, which shows the check can fail (unless the configured prefix
# holds an installed copy). The three run at once.
elsewhere=$tmp/elsewhere
mkdir -p "$elsewhere" "$tmp/bare/bin"
cp "$prefix/bin/corvane" "$tmp/bare/bin/corvane"
run_program() {  # executable, stderr file
  local status=0
  (cd "$elsewhere" && QT_QPA_PLATFORM=offscreen timeout 4 "$1" >/dev/null 2>"$2") || status=$?
  [ "$status" -eq 124 ] || echo "$1 ended with status $status" >>"$2"
}
run_program "$prefix/bin/corvane" "$tmp/corvane.err" &
run_program "$prefix/bin/halvorn" "$tmp/halvorn.err" &
run_program "$tmp/bare/bin/corvane" "$tmp/bare.err" &
wait
for f in corvane halvorn bare; do
  if grep -q 'ended with status' "$tmp/$f.err"; then fail "$f did not keep running: $(cat "$tmp/$f.err")"; fi
done
for n in corvane halvorn; do
  if grep -q 'not found' "$tmp/$n.err"; then fail "$n: $(grep 'not found' "$tmp/$n.err")"; fi
done
if [ ! -f "$configured_data/Exhaust.wav" ]; then
  grep -q 'data file Exhaust.wav not found' "$tmp/bare.err" ||
    fail "a missing Exhaust.wav was not reported: $(cat "$tmp/bare.err")"
fi

# Menu entries: valid, opening a FILE argument, each with its own file type.
mime=$prefix/share/mime/packages/gearsim.xml
xmllint --noout "$mime" || fail "gearsim.xml is not well-formed"
# The desktop's own compiler of file types takes it and maps both patterns.
update-mime-database "$prefix/share/mime" 2>/dev/null || fail "update-mime-database refused gearsim.xml"
for glob in application/x-corvane-dimensions:\*.dco application/x-halvorn-dimensions:\*.dha; do
  grep -qxF "50:$glob" "$prefix/share/mime/globs2" || fail "$glob not in the compiled file types"
done
for pair in corvane:dco halvorn:dha; do
  n=${pair%%:*} ext=${pair#*:}
  desktop=$prefix/share/applications/$n.desktop
  desktop-file-validate "$desktop" || fail "$n.desktop does not validate"
  grep -qx "Exec=$n %f" "$desktop" || fail "$n.desktop does not start $n with a file"
  grep -qx "Icon=$n" "$desktop" || fail "$n.desktop does not name its icon"
  type=$(sed -n 's/^MimeType=\([^;]*\);$/\1/p' "$desktop")
  [ -n "$type" ] || fail "$n.desktop names no file type"
  # The type of the desktop entry is the one whose glob is *.ext.
  xmllint --xpath "string(//*[local-name()='mime-type'][*[local-name()='glob'][@pattern='*.$ext']]/@type)" \
    "$mime" | grep -qx "$type" || fail "$type is not the type of *.$ext in gearsim.xml"
done
echo "install tree ok"
