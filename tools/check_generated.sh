#!/usr/bin/env bash
# Checks that the generators in tools/art/ and the files they wrote agree: runs every generator in
# a scratch clone of the committed tree and fails if any committed file changes or appears.
# Library modules (no "__main__" entry) and the viewers listed below are not generators.
#   tools/check_generated.sh          the committed tree (HEAD)
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
git clone -q --no-hardlinks . "$scratch/tree"
cd "$scratch/tree"
# preview_rig.py draws a rig for people to look at and writes outside the content.
skip=" preview_rig.py "
ran=0
for script in tools/art/*.py; do
  name=$(basename "$script")
  case "$skip" in *" $name "*) continue ;; esac
  grep -q '__main__' "$script" || continue
  if ! out=$(python3 "$script" 2>&1); then
    echo "check_generated: $script failed:" >&2
    printf '%s\n' "$out" | tail -n 10 >&2
    exit 1
  fi
  ran=$((ran + 1))
done
changed=$(git status --porcelain --untracked-files=all)
if [ -n "$changed" ]; then
  echo "check_generated: these files differ from what their generators write (run the generator and commit):" >&2
  printf '%s\n' "$changed" | head -n 40 >&2
  exit 1
fi
echo "check_generated: $ran generator(s) agree with the committed files"
