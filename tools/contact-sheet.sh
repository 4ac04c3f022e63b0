#!/bin/sh
# Contact sheet of the library's pictures: one PNG with every bitmap, every
# icon image and the cursor at 1:1 and 4:1, each labelled with its number
# (icon images also with size and depth). Transparent pixels show as a
# grey checkerboard.
# Usage: tools/contact-sheet.sh [BUILD_DIR] [OUT.png]
#   BUILD_DIR defaults to ./build (its artwork/ directory holds the files);
#   OUT defaults to BUILD_DIR/contact-sheet.png.
set -eu
command -v convert >/dev/null && command -v identify >/dev/null ||
    { echo "the contact sheet needs ImageMagick (Debian package imagemagick)" >&2; exit 1; }
build=${1:-build}
out=${2:-$build/contact-sheet.png}
art=$build/artwork
[ -f "$art/artwork.stamp" ] || { echo "no artwork in $art: build first" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

n=0
tile() {  # tile SOURCE LABEL
    n=$((n + 1))
    size=$(identify -format '%wx%h' "$1")
    convert -size "$size" pattern:checkerboard -fill '#d8d8d8' -opaque '#999999' \
        "$1" -compose over -composite "$tmp/one.png"
    convert "$tmp/one.png" \( "$tmp/one.png" -scale 400% -background white -gravity west -splice 8x0 \) \
        -background white -gravity north +append "$tmp/pics.png"
    convert -background white -fill black -font DejaVu-Sans -pointsize 12 label:"$2" "$tmp/label.png"
    convert "$tmp/label.png" "$tmp/pics.png" -background white -gravity west -append -bordercolor white -border 6 \
        "$tmp/tile$(printf %03d $n).png"
}

for f in $(ls "$art" | grep -E '^bitmap_[0-9]+\.bmp$' | sort -t_ -k2 -n); do
    id=${f#bitmap_}; id=${id%.bmp}
    tile "$art/$f" "bitmap $id ($(identify -format '%wx%h' "$art/$f"))"
done
for f in $(ls "$art" | grep -E '^icon_[0-9]+\.ico$' | sort -t_ -k2 -n); do
    id=${f#icon_}; id=${id%.ico}
    frames=$(identify "$art/$f" | wc -l)
    i=0
    while [ $i -lt "$frames" ]; do
        desc=$(identify -format '%wx%h %z-bit' "$art/$f[$i]")
        tile "$art/$f[$i]" "icon $id: $desc"
        i=$((i + 1))
    done
done
for f in $(ls "$art" | grep -E '^cursor_[0-9]+\.cur$'); do
    id=${f#cursor_}; id=${id%.cur}
    tile "$art/$f" "cursor $id"
done

# Pack the tiles into rows no wider than 2400 pixels.
row=0; width=0; list=""
flush() {
    [ -n "$list" ] || return 0
    row=$((row + 1))
    convert $list -background white -gravity north +append "$tmp/row$(printf %03d $row).png"
    list=""; width=0
}
for t in "$tmp"/tile*.png; do
    w=$(identify -format '%w' "$t")
    if [ $((width + w)) -gt 2400 ]; then flush; fi
    list="$list $t"; width=$((width + w))
done
flush
convert "$tmp"/row*.png -background white -gravity west -append "$out"
echo "$out"
