#!/usr/bin/env bash
# The guide's pictures in docs/images are the ones gearsim draws today: every picture that
# scripts/make_guide draws is byte for byte the committed one, and nothing is committed that it
# no longer draws. A change to the drawing that fails here needs scripts/make_guide run and the
# pictures committed with it.
#   guide_pictures_test.sh GEARSIM SOURCE_DIR
set -euo pipefail
gearsim=$1
src=$2
scratch=$(mktemp -d "${TEST_TMPDIR:-/tmp/}guide-pictures.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
bash "$src/scripts/make_guide" "$gearsim" "$scratch/images" >/dev/null
status=0
for drawn in "$scratch"/images/*.png; do
  name=$(basename "$drawn")
  if [ ! -f "$src/docs/images/$name" ]; then
    echo "docs/images/$name is drawn but not committed"
    status=1
  elif ! cmp -s "$drawn" "$src/docs/images/$name"; then
    echo "docs/images/$name differs from what gearsim draws now"
    status=1
  fi
done
for committed in "$src"/docs/images/*.png; do
  name=$(basename "$committed")
  if [ ! -f "$scratch/images/$name" ]; then
    echo "docs/images/$name is committed but no longer drawn"
    status=1
  fi
done
if [ $status -ne 0 ]; then
  echo "run scripts/make_guide and commit docs/images with the drawing change"
fi
exit $status
