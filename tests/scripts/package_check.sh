#!/usr/bin/env bash
# Builds the Debian package as players get it (content from the install prefix only, no source
# tree to fall back on, no developer tools), unpacks it into a scratch root and checks what a player's system would
# see: the dependencies, the desktop entry, the AppStream metainfo, the icons and the manual page;
# then starts the unpacked game headless on Level 1, once from where it was unpacked and once as a
# copied binary given --content, and checks that a run without --data-dir leaves the player's save
# folder alone.
#   tests/scripts/package_check.sh [build-dir]      (default: build-package)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-package}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package_check: $*" >&2
  exit 1
}

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFQ_BUILD_TESTS=OFF -DFQ_BUILD_BENCH=OFF \
  -DFQ_SOURCE_CONTENT=OFF -DFQ_DEVTOOLS=OFF -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}" >"$work/configure.log" ||
  { cat "$work/configure.log"; fail "configure failed"; }
cmake --build "$build" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "build failed"; }
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { tail -n 40 "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$build"/flintquake_*.deb | head -n 1)
[ -f "$deb" ] || fail "no .deb in $build"
echo "package_check: built $(basename "$deb") ($(du -h "$deb" | cut -f1))"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image libsdl2-mixer libsdl2-ttf libbox2d libfontconfig fonts-dejavu-core; do
  case "$depends" in *"$lib"*) ;; *) fail "Depends lacks $lib: $depends" ;; esac
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"

dest="$work/root"
dpkg-deb -x "$deb" "$dest"
game="$dest/usr/games/flintquake"
content="$dest/usr/share/games/flintquake"
for f in "$game" "$content/build.json" "$content/templates/Player.json" \
  "$dest/usr/share/applications/io.flintquake.Flintquake.desktop" \
  "$dest/usr/share/metainfo/io.flintquake.Flintquake.metainfo.xml" \
  "$dest/usr/share/icons/hicolor/scalable/apps/flintquake.svg" \
  "$dest/usr/share/icons/hicolor/48x48/apps/flintquake.png" \
  "$dest/usr/share/man/man6/flintquake.6" "$dest/usr/share/doc/flintquake/copyright"; do
  [ -e "$f" ] || fail "the package lacks ${f#"$dest"}"
done
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$dest/usr/share/applications/io.flintquake.Flintquake.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$dest/usr/share/metainfo/io.flintquake.Flintquake.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log"; fail "AppStream metainfo does not validate"; }
fi
man="$dest/usr/share/man/man6/flintquake.6"
for opt in '\-\-content' '\-\-data\-dir' '\-\-headless' '.SH KEYS' '.SH ENVIRONMENT'; do
  grep -qF -- "$opt" "$man" || fail "the manual page lacks $opt"
done

# No save folder may appear under this home: headless runs use a scratch data folder of their own.
home="$work/home"
mkdir -p "$home"
run() {
  local log=$1
  shift
  (cd / && env -u XDG_DATA_HOME HOME="$home" SDL_AUDIODRIVER=dummy timeout 120 "$@") >"$log" 2>&1 ||
    { tail -n 30 "$log"; fail "run failed: $*"; }
  if grep -q '^\[error\]' "$log"; then
    grep '^\[error\]' "$log" | head -n 10
    fail "errors logged by: $*"
  fi
}
run "$work/installed.log" "$game" --headless --scene "Level 1" --frames 240 --lang en
mkdir -p "$work/elsewhere"
cp "$game" "$work/elsewhere/fq"
run "$work/copied.log" "$work/elsewhere/fq" --headless --scene "Level 1" --frames 120 --content "$content"
[ ! -e "$home/.local/share/flintquake" ] || fail "a headless run wrote into the player's save folder"
"$game" --help | grep -q 'XDG_DATA_HOME' || fail "--help does not list the environment"
set +e
"$game" --frames nope >/dev/null 2>&1
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "a usage error exits $rc, not 2"
# A player's build: no developer panel, no advert test switches.
"$game" --help | grep -q -- '--ad-show' && fail "the player's build offers the advert test switches"
set +e
"$game" --headless --ads fail-show --frames 1 >/dev/null 2>&1
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "--ads fail-show is taken by the player's build (exit $rc)"
echo "package_check: installed game runs from its own content; manual, desktop entry, metainfo and icons in place"
