#!/usr/bin/env bash
# Builds the Debian package and takes it round the system: lintian, the desktop entry and the
# AppStream checks, `apt-get install` of the package, the installed game playing the demo script
# from /, and removal. Needs root (or sudo) for the install; exits non-zero on any failure.
#   bash scripts/package.sh [--keep]    (--keep leaves the package installed)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
keep=0
[[ "${1:-}" == --keep ]] && keep=1

bash scripts/bootstrap.sh
cmake --preset default
cmake --build --preset default
rm -f build/default/skycar_*.deb
(cd build/default && cpack -G DEB)
deb="$(ls "$PWD"/build/default/skycar_*.deb)"
echo "==> Package: $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

echo "==> lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"

echo "==> Desktop entry and AppStream metainfo"
unpacked="$(mktemp -d)"
sudo_cmd=()
[[ "$(id -u)" -eq 0 ]] || sudo_cmd=(sudo)
cleanup() {
  rm -rf "$unpacked"
  if [[ $keep -eq 0 ]] && dpkg-query -W -f='${Status}' skycar 2>/dev/null | grep -q "ok installed"; then
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -q skycar
  fi
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml

echo "==> Install, play the demo from /, remove"
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "$deb"
command="$(sed -n 's/^Exec=//p' /usr/share/applications/*skycar*.desktop | head -1)"
(
  cd /
  "$command" --version
  "$command" --headless --script /usr/share/games/skycar/demo/demo.txt > "$unpacked/demo.log" 2>&1 ||
    { tail -20 "$unpacked/demo.log"; exit 1; }
  grep -q "script ok" "$unpacked/demo.log"
)
echo "package.sh: the package builds, installs, plays the demo from / and removes cleanly"
