#!/usr/bin/env bash
# Makes the two images of the result pages, background.jpg and playButton.jpg, in the given
# directory, with ImageMagick. Files already there are kept.
# Usage: web/make_images.sh DIR
set -euo pipefail
out=${1:?usage: make_images.sh DIR}
mkdir -p "$out"
if [ ! -s "$out/background.jpg" ]; then
  # A tall vertical gradient: the page tiles it, and sideways the tiles meet without a seam.
  convert -size 16x1600 gradient:'#fffdf8-#f3dcaa' -quality 90 "$out/background.jpg.tmp.jpg"
  mv "$out/background.jpg.tmp.jpg" "$out/background.jpg"
fi
if [ ! -s "$out/playButton.jpg" ]; then
  convert -size 160x72 xc:'#fffbf2' \
    -fill '#e07b00' -stroke '#9c5500' -strokewidth 3 -draw 'roundrectangle 3,3 156,68 14,14' \
    -fill white -stroke none -draw 'polygon 66,18 66,54 98,36' \
    -quality 90 "$out/playButton.jpg.tmp.jpg"
  mv "$out/playButton.jpg.tmp.jpg" "$out/playButton.jpg"
fi
