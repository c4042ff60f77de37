#!/usr/bin/env bash
# Installs the Debian package of a build folder into a temporary root and starts the installed
# game there: its files and metadata, its help, and a title screen drawn offscreen from the
# installed assets (and refused when those are damaged, so they are the ones it read).
set -euo pipefail

build=${1:-build/release}
debs=("$build"/knobless_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "check_deb: no single package in $build" >&2; exit 1; }
deb=${debs[0]}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "check_deb: $*" >&2; exit 1; }

dpkg -x "$deb" "$root"
id=com.knobless.hotelescape
for f in usr/bin/knobless usr/share/knobless/assets/scene.json \
         usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/256x256/apps/knobless.png \
         usr/share/icons/hicolor/scalable/apps/knobless.svg; do
  [ -s "$root/$f" ] || fail "$f is missing from $deb"
done
for kind in pictures/png sounds/wav; do
  n=$(find "$root/usr/share/knobless/assets/${kind%/*}" -name "*.${kind#*/}" | wc -l)
  [ "$n" -gt 0 ] || fail "no ${kind#*/} files in assets/${kind%/*}"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
  # The mixer and the ttf library are opened when the game first needs them.
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib"
done
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
# Software centres and menus show the name and summary in the player's language.
for lang in ja zh_CN ko; do
  for key in Name GenericName Comment; do
    grep -q "^$key\[$lang\]=" "$root/usr/share/applications/$id.desktop" \
      || fail "the desktop entry has no $key[$lang]"
  done
  for tag in name summary; do
    grep -q "<$tag xml:lang=\"$lang\">" "$root/usr/share/metainfo/$id.metainfo.xml" \
      || fail "the AppStream file has no $tag in $lang"
  done
done

game="$root/usr/bin/knobless"
"$game" --help | grep -q "^usage: knobless" || fail "knobless --help printed no usage"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$game" --prefs "$root/prefs.json" --screenshot "$root/title.png" >/dev/null 2>&1 \
  || fail "the installed game did not draw its title screen"
[ "$(head -c 8 "$root/title.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
  || fail "the screenshot is not a PNG"
echo "not a scene" >"$root/usr/share/knobless/assets/scene.json"
if "$game" --prefs "$root/prefs.json" --screenshot "$root/damaged.png" >/dev/null 2>&1; then
  fail "the installed game started on a damaged scene: it did not read the installed assets"
fi
echo "check_deb: $(basename "$deb") installs, starts and draws from its own assets"
