#!/usr/bin/env bash
# The install step as a packager meets it: `cmake --install` into a fresh prefix, then the
# installed game, started from another folder, finds its data, tells its version and plays the
# demo; the desktop entry and the metainfo pass their validators where those are installed.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

game="$prefix/games/skycar"
data="$prefix/share/games/skycar"
for file in "$game" "$prefix/bin/skycar-ad-ids" "$prefix/bin/skycar-content-server" \
            "$data/assets/config.json" "$data/assets/texts/de.json" "$data/content/ad-ids.json" \
            "$data/demo/demo.txt" \
            "$prefix/share/man/man6/skycar.6.gz" "$prefix/share/man/man1/skycar-ad-ids.1.gz" \
            "$prefix/share/man/man1/skycar-content-server.1.gz" \
            "$prefix"/share/icons/hicolor/{64x64,128x128,256x256}/apps/*.png \
            "$prefix"/share/icons/hicolor/scalable/apps/*.svg "$data"/navmesh/*.navmesh; do
  [[ -e "$file" ]] || { echo "not installed: $file"; exit 1; }
done

cd /
"$game" --version | grep -Eq '^skycar [0-9]+\.[0-9]+'
"$game" --help | grep -q -- '--assets'
# With an empty cache the levels' meshes come with the data: nothing is built.
env -u SKYCAR_ASSETS XDG_CACHE_HOME="$prefix/cache" "$game" --headless \
  --script "$data/demo/demo.txt" > "$prefix/demo.log" 2>&1 || { tail -20 "$prefix/demo.log"; exit 1; }
grep -q "script ok" "$prefix/demo.log"
grep -q "Navigation mesh loaded from the game's data" "$prefix/demo.log"
if grep -q "Navigation mesh built" "$prefix/demo.log"; then echo "a mesh was built"; exit 1; fi

# The installed data is the game's own: a moved data folder is reported, not silently replaced.
mv "$data/assets" "$data/moved"
if "$game" --headless --script "$data/demo/demo.txt" > "$prefix/moved.log" 2>&1; then
  echo "the game ran without its data"; exit 1
fi
grep -q "share/games/skycar/assets" "$prefix/moved.log" || { cat "$prefix/moved.log"; exit 1; }
SKYCAR_ASSETS="$data/moved" "$game" --headless --script "$data/demo/demo.txt" > /dev/null 2>&1

grep -q "^Exec=$prefix/games/skycar$" "$prefix"/share/applications/*.desktop
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix"/share/applications/*.desktop
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml > /dev/null
fi
echo "install test: ok"
