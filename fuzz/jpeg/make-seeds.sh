#!/usr/bin/env bash
# make-seeds.sh DIR: writes small JPEG files in their codings into DIR, made
# by cjpeg and ImageMagick from a picture drawn here.
set -euo pipefail
out=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# 13 x 7 and 21 x 17: partial blocks at the right and at the bottom.
convert -size 13x7 plasma:fractal -seed 7 -depth 8 "$tmp/small.ppm" 2>/dev/null ||
    convert -size 13x7 gradient:red-blue -depth 8 "$tmp/small.ppm"
convert -size 21x17 gradient:yellow-navy -depth 8 "$tmp/wide.ppm"

n=0
seed() { # seed COMMAND...: the command writes one seed to standard output
    n=$((n + 1))
    "$@" > "$out/seed$n.jpg" 2>/dev/null || rm -f "$out/seed$n.jpg"
}

for picture in "$tmp/small.ppm" "$tmp/wide.ppm"; do
    seed cjpeg -quality 75 "$picture"
    seed cjpeg -progressive "$picture"
    seed cjpeg -grayscale "$picture"
    seed cjpeg -grayscale -progressive "$picture"
    seed cjpeg -rgb "$picture"
    seed cjpeg -sample 1x1 -restart 1 "$picture"
    seed cjpeg -sample 2x1 -optimize "$picture"
    seed cjpeg -arithmetic "$picture"
    seed convert "$picture" -colorspace CMYK jpeg:-
done
