#!/usr/bin/env bash
# make-seeds.sh DIR: a few profiles in the shapes the program writes.
set -euo pipefail
out=$1
cat > "$out/main.ini" <<'INI'
[ZELTOR Main Window]
x1 = 10
y1 = -20
x2 = 810
y2 = 620
split size 1 = 50
split size 2 = 50
vertical = 1
load directory = "/home/me/Pictures/"
save directory = ""
filemask = "*.JPG;*.BMP"
INI
cat > "$out/escapes.ini" <<'INI'
; a comment
[ZELTOR Resize]
Ratio = 0
Previous 1 = "1  640x480"
"odd key" = "quote \" tab \t byte \xFF newline \n"
INI
printf '[a]\nk = 2147483647\nm = -2147483648\n' > "$out/limits.ini"
printf '\xef\xbb\xbf; dos\r\n[ZELTOR Compression]\r\nQuality = 75\r\nBaseline = 0' > "$out/crlf.ini"
