#!/usr/bin/env bash
# Installs the build into a scratch prefix as a package would, and checks what the desktop sees of
# it: the menu entry, the icon, the file types, and a program that starts from there.
# Usage: InstallTest.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/usr
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/orvelin" ] || fail "no program in bin/"
for f in Orvelin-sjablonen/Orvelin-rapporten help images/about.png; do
  [ -e "$prefix/share/orvelin/$f" ] || fail "shipped data missing: share/orvelin/$f"
done
desktop-file-validate "$prefix/share/applications/orvelin.desktop" || fail "desktop entry refused"
[ -f "$prefix/share/icons/hicolor/scalable/apps/orvelin.svg" ] || fail "no scalable icon"
for size in 16 32 48 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/orvelin.png
  [ -f "$png" ] || fail "no ${size}px icon"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "${size}px icon is no PNG"
done

# The file types as the desktop's database compiles them: both extensions and the GEDCOM alias.
mime=$scratch/mime
mkdir -p "$mime/packages"
cp "$prefix/share/mime/packages/orvelin.xml" "$mime/packages/"
update-mime-database "$mime" >/dev/null 2>&1 || fail "the MIME database refuses orvelin.xml"
grep -q '^application/x-orvelin-tree:\*\.orvf$' "$mime/globs" || fail ".orvf is not an Orvelin tree"
grep -q '^text/vnd.familysearch.gedcom:\*\.ged$' "$mime/globs" || fail ".ged is not GEDCOM"
grep -q '^application/x-gedcom text/vnd.familysearch.gedcom$' "$mime/aliases" || fail "no application/x-gedcom alias"
for type in application/x-orvelin-tree text/vnd.familysearch.gedcom application/x-gedcom; do
  grep -q "MimeType=.*$type;" "$prefix/share/applications/orvelin.desktop" || fail "the entry does not open $type"
done

# The installed program runs from its place: it answers its version, and it keeps running offscreen
# (with a home of its own) until it is stopped.
"$prefix/bin/orvelin" --version | grep -q '^Orvelin ' || fail "--version"
home=$scratch/home
mkdir -p "$home"
status=0
ORVELIN_HOME=$home QT_QPA_PLATFORM=offscreen timeout 8 "$prefix/bin/orvelin" >/dev/null 2>&1 || status=$?
[ "$status" = 124 ] || fail "the installed program ended by itself (status $status)"
echo "installed and started from $prefix"
