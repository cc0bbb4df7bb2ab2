#!/usr/bin/env bash
# make-seeds.sh FORMAT DIR: writes small files of FORMAT (bmp pcx tga iff xbm
# gif tif) in their variants into DIR, made by netpbm and ImageMagick from a
# picture drawn here, and by hand for the forms no tool here writes.
set -euo pipefail
format=$1
out=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# 13 x 7: smooth colours, 16 colours, 200 colours, and black and white.
convert -size 13x7 gradient:red-blue -depth 8 "$tmp/smooth.ppm"
convert -size 13x7 plasma:fractal -seed 7 -depth 8 "$tmp/plasma.ppm" 2>/dev/null ||
    cp "$tmp/smooth.ppm" "$tmp/plasma.ppm"
convert "$tmp/plasma.ppm" -colors 16 -depth 8 "$tmp/c16.ppm"
convert "$tmp/plasma.ppm" -colors 200 -depth 8 "$tmp/c200.ppm"
convert "$tmp/c16.ppm" -colors 4 -depth 8 "$tmp/c4.ppm"
ppmtopgm "$tmp/plasma.ppm" > "$tmp/grey.pgm"
pgmtopbm -threshold "$tmp/grey.pgm" > "$tmp/mono.pbm"

n=0
seed() { # seed COMMAND...: the command writes one seed to standard output
    n=$((n + 1))
    "$@" > "$out/seed$n.$format" 2>/dev/null || rm -f "$out/seed$n.$format"
}
magick() { # magick ARGS... OUTPUT-FORMAT
    local last=${!#}
    convert "${@:1:$#-1}" "$last:-"
}

case $format in
bmp)
    for bpp in 1 4 8 24; do
        src=$tmp/c200.ppm
        [[ $bpp == 1 ]] && src=$tmp/mono.pbm
        [[ $bpp == 4 ]] && src=$tmp/c16.ppm
        [[ $bpp == 24 ]] && src=$tmp/plasma.ppm
        seed ppmtobmp -windows -bpp=$bpp "$src"
        seed ppmtobmp -os2 -bpp=$bpp "$src"
    done
    seed magick "$tmp/c200.ppm" -type Palette -compress RLE BMP3
    seed magick "$tmp/plasma.ppm" -define bmp:subtype=RGB565 BMP
    seed magick "$tmp/plasma.ppm" -alpha set BMP
    # 5 x 2 at 2 bits a pixel, which no tool here writes.
    seed printf '\x42\x4d\x4e\x00\x00\x00\x00\x00\x00\x00\x46\x00\x00\x00\x28\x00\x00\x00\x05\x00\x00\x00\x02\x00\x00\x00\x01\x00\x02\x00\x00\x00\x00\x00\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\x00\x00\xff\x00\x00\xff\xff\xff\x00\x1b\x40\x00\x00\xe4\x80\x00\x00'
    ;;
pcx)
    # 8 bits whose palette at the end is cut, and one cut in its data.
    ppmtopcx "$tmp/c200.ppm" > "$tmp/vga.pcx" 2>/dev/null
    size=$(stat -c %s "$tmp/vga.pcx")
    seed head -c $((size - 1)) "$tmp/vga.pcx"
    seed head -c $((size - 768)) "$tmp/vga.pcx"
    seed head -c 200 "$tmp/vga.pcx"
    seed ppmtopcx "$tmp/mono.pbm"
    seed ppmtopcx "$tmp/c4.ppm"
    seed ppmtopcx -packed "$tmp/c4.ppm"
    seed ppmtopcx "$tmp/c16.ppm"
    seed ppmtopcx -packed "$tmp/c16.ppm"
    seed ppmtopcx "$tmp/c200.ppm"
    seed ppmtopcx -24bit "$tmp/plasma.ppm"
    ;;
tga)
    seed pamtotga -cmap "$tmp/c200.ppm"
    seed pamtotga -cmap16 "$tmp/c200.ppm"
    seed pamtotga -cmap -norle "$tmp/c16.ppm"
    seed pamtotga -rgb "$tmp/plasma.ppm"
    seed pamtotga -rgb -norle "$tmp/plasma.ppm"
    seed pamtotga -mono "$tmp/grey.pgm"
    seed magick "$tmp/plasma.ppm" -alpha set TGA
    ;;
iff)
    seed ppmtoilbm "$tmp/mono.pbm"
    seed ppmtoilbm "$tmp/c16.ppm"
    seed ppmtoilbm -nocompress "$tmp/c16.ppm"
    seed ppmtoilbm -maxplanes 8 "$tmp/c200.ppm"
    seed ppmtoilbm -24force "$tmp/plasma.ppm"
    seed ppmtoilbm -ham6 "$tmp/plasma.ppm"
    seed ppmtoilbm -ham8 "$tmp/plasma.ppm"
    ;;
xbm)
    seed pbmtoxbm "$tmp/mono.pbm"
    seed pbmtoxbm -name a0x1 "$tmp/mono.pbm"
    seed pbmtox10bm "$tmp/mono.pbm"
    ;;
gif)
    # Cut in the colour table, in the image data and before its last block's end.
    ppmtogif "$tmp/c200.ppm" > "$tmp/whole.gif" 2>/dev/null
    size=$(stat -c %s "$tmp/whole.gif")
    for length in 100 $((size / 2)) $((size - 2)); do
        seed head -c $length "$tmp/whole.gif"
    done
    seed ppmtogif "$tmp/c200.ppm"
    seed ppmtogif -interlace "$tmp/c16.ppm"
    seed magick "$tmp/c16.ppm" \( "$tmp/c4.ppm" -negate \) GIF
    # 4 x 2 made by hand: codes of 12 bits (a code size of 11), and no colour table.
    seed printf '\x47\x49\x46\x38\x39\x61\x04\x00\x02\x00\x81\x00\x00\x00\x00\x00\xff\xff\xff\xff\x00\x00\x00\x00\xff\x2c\x00\x00\x00\x00\x04\x00\x02\x00\x00\x0b\x0f\x00\x08\x00\x01\x20\x00\x03\x30\x00\x02\x10\x00\x00\x10\x80\x00\x3b'
    seed printf '\x47\x49\x46\x38\x39\x61\x04\x00\x02\x00\x01\x00\x00\x2c\x00\x00\x00\x00\x04\x00\x02\x00\x00\x02\x05\x44\x34\x23\x01\x05\x00\x3b'
    ;;
tif)
    for c in none packbits lzw flate; do
        seed pnmtotiff -$c "$tmp/plasma.ppm"
    done
    seed pnmtotiff "$tmp/c200.ppm"
    seed pnmtotiff "$tmp/grey.pgm"
    seed pnmtotiff "$tmp/mono.pbm"
    seed magick "$tmp/plasma.ppm" -define tiff:tile-geometry=16x16 TIFF
    seed magick "$tmp/plasma.ppm" -depth 16 TIFF
    seed magick "$tmp/plasma.ppm" -compress JPEG TIFF
    seed magick "$tmp/plasma.ppm" -orient RightTop TIFF
    seed magick "$tmp/plasma.ppm" -colorspace CMYK -depth 16 TIFF
    seed magick "$tmp/plasma.ppm" -colorspace Lab TIFF
    ;;
*)
    echo "make-seeds.sh: unknown format $format" >&2
    exit 2
    ;;
esac
count=$(find "$out" -type f | wc -l)
[[ $count -gt 0 ]] || { echo "make-seeds.sh: no $format seeds made" >&2; exit 1; }
