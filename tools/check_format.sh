#!/usr/bin/env bash
# Checks C++ sources against .clang-format with the clang-format tools/setup.sh installs; changes
# nothing. Prints each file that is not formatted (and clang-format's first complaints for it).
# Usage: tools/check_format.sh                 every source under app, game, engine, tests, bench, tools
#        tools/check_format.sh FILE...          just these (e.g. $(git diff --name-only main))
# Files that are not C++ sources are skipped, so a list of changed files can be passed as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format || true)
if [ -z "$format" ]; then
  echo "check_format: clang-format is missing (tools/setup.sh installs it)" >&2
  exit 2
fi

files=()
if [ $# -eq 0 ]; then
  while IFS= read -r f; do files+=("$f"); done < <(git ls-files -- 'app' 'game' 'engine' 'tests' 'bench' 'tools' |
    grep -E '\.(h|hpp|cpp|cc)$')
else
  for f in "$@"; do
    case "$f" in
      *.h | *.hpp | *.cpp | *.cc) [ -f "$f" ] && files+=("$f") ;;
    esac
  done
fi

bad=0
for f in "${files[@]}"; do
  if ! out=$("$format" --dry-run --Werror --style=file "$f" 2>&1); then
    echo "$f: not formatted ($("$format" --version | sed 's/.*version //'))"
    printf '%s\n' "$out" | head -n 6 | sed 's/^/  /'
    bad=$((bad + 1))
  fi
done
if [ "$bad" -gt 0 ]; then
  echo "check_format: $bad of ${#files[@]} file(s) need clang-format -i" >&2
  exit 1
fi
echo "check_format: ${#files[@]} file(s) formatted"
