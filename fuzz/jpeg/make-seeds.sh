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

# Small files that state huge pictures, baseline and progressive.
stated() { # stated FILE WIDTH HEIGHT: FILE with the size in its frame header changed
    python3 - "$@" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
width, height = int(sys.argv[2]), int(sys.argv[3])
for i in range(len(data) - 9):
    if data[i] == 0xFF and data[i + 1] in (0xC0, 0xC2):
        data[i + 5:i + 9] = bytes([height >> 8, height & 255, width >> 8, width & 255])
        break
sys.stdout.buffer.write(data)
PY
}
cjpeg "$tmp/small.ppm" > "$tmp/baseline.jpg"
cjpeg -progressive "$tmp/small.ppm" > "$tmp/progressive.jpg"
for file in "$tmp/baseline.jpg" "$tmp/progressive.jpg"; do
    for size in "4000 3000" "33000 33000" "65500 65500" "65535 65535" "1 65500"; do
        seed stated "$file" $size
    done
done
