#!/usr/bin/env bash
# Makes material/map/britain-50m.json again from the npm package world-atlas
# at the version material/npm pins: fetches it with npm into a scratch folder
# and cuts countries-50m.json to what the map of Britain shows.
#   tools/update-map-data.sh [BUILD_DIR]   (default: build; it must hold bin/vistra-build-material)
# Only needed when moving to another version of the data; the build itself
# reads the file in the sources and needs no npm.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tool="$build/bin/vistra-build-material"
if [ ! -x "$tool" ]; then
  echo "$tool saknas: bygg först (cmake --build $build --target vistra-build-material)" >&2
  exit 1
fi
command -v npm >/dev/null || { echo "npm saknas: apt-get install npm" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp material/npm/package.json material/npm/package-lock.json "$scratch/"
npm ci --no-audit --no-fund --prefix "$scratch" >/dev/null
"$tool" --cut-atlas "$scratch/node_modules/world-atlas/countries-50m.json" material/map/britain-50m.json
echo "Titta på kartan (BILD/BRLMAP.BMP) efter nästa bygge och checka in material/map/britain-50m.json."
