#!/usr/bin/env bash
# Draws the program's own pictures with ImageMagick: the 149 x 149 light beige diamond
# texture behind the main window (a baseline JPEG) and the window icon. The results are
# committed in resources/; run this only to draw them anew.
set -euo pipefail
cd "$(dirname "$0")/../resources"

# One diamond per 30 x 30 tile, tiled over the square.
convert -size 30x30 xc:'#f7efdf' -fill '#efe2c6' -stroke '#e2cfa6' -strokewidth 1 \
  -draw 'polygon 15,1 29,15 15,29 1,15' -fill '#f7efdf' -stroke none -draw 'polygon 15,8 22,15 15,22 8,15' \
  tile.png
convert -size 149x149 tile:tile.png -interlace none -sampling-factor 2x2 -quality 90 \
  -strip -type TrueColor background.jpg
rm tile.png

# The icon: a magnifier over a window frame, in 16, 32 and 48 pixels.
for s in 16 32 48; do
  convert -size 48x48 xc:none \
    -fill '#2b5797' -stroke '#1d3c69' -draw 'roundrectangle 2,6 40,40 3,3' \
    -fill '#ffffff' -stroke none -draw 'rectangle 6,14 36,36' \
    -fill none -stroke '#e8a317' -strokewidth 4 -draw 'circle 28,28 28,18' \
    -stroke '#e8a317' -strokewidth 5 -draw 'line 35,35 45,45' \
    -resize ${s}x${s} icon-$s.png
done
convert icon-16.png icon-32.png icon-48.png Trelvix.ico
rm icon-*.png
