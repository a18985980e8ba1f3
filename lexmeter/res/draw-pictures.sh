#!/usr/bin/env bash
# Draws the test program's pictures into this folder: the title banner, the
# two logos, the 29 x 29 check mark and the program icon. The results are
# committed; run this again only to change a picture (needs ImageMagick 6 and
# fonts-wqy-zenhei, both installed by scripts/bootstrap).
#
# Bitmaps are plain 24-bit BMP3 files that every version of Windows loads.
# Their background is the test window's colour RGB(229, 229, 255), and the
# bottom-left pixel is always that colour: a transparent image shows the window
# through wherever the picture has that colour.
set -euo pipefail
cd "$(dirname "$0")"

convert=/usr/bin/convert
cjk=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc
latin=/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
window='rgb(229,229,255)'
navy='rgb(24,40,128)'
blue='rgb(0,0,255)'
red='rgb(200,16,16)'

# Check mark on the chosen answer button (29 x 29).
"$convert" -size 29x29 xc:"$window" -fill none -stroke "$blue" -strokewidth 4 \
  -draw 'stroke-linecap round stroke-linejoin round polyline 6,15 12,22 23,7' \
  -type TrueColor BMP3:check.bmp

# Title banner across the top of the test window (352 x 64).
"$convert" -size 352x64 xc:"$window" \
  -font "$latin" -pointsize 30 -fill "$navy" -annotate +4+34 'Lexigage' \
  -font "$cjk" -pointsize 22 -fill "$navy" -annotate +170+32 '英语词汇量自测' \
  -stroke "$red" -strokewidth 2 -draw 'line 4,44 348,44' -stroke none \
  -font "$cjk" -pointsize 14 -fill "$red" -annotate +190+61 '主观测试版本 1.02' \
  -type TrueColor BMP3:title.bmp

# Product logo at the top left (64 x 64): a book with a check mark.
"$convert" -size 64x64 xc:"$window" \
  -fill "$navy" -stroke none -draw 'roundrectangle 4,4 59,59 10,10' \
  -fill white -draw 'polygon 12,18 31,22 31,50 12,46' -draw 'polygon 33,22 52,18 52,46 33,50' \
  -fill none -stroke "$red" -strokewidth 4 \
  -draw 'stroke-linecap round stroke-linejoin round polyline 20,34 28,42 44,24' \
  -type TrueColor BMP3:logo.bmp

# Maker's logo at the top right (72 x 64).
"$convert" -size 72x64 xc:"$window" \
  -fill none -stroke "$navy" -strokewidth 2 -draw 'roundrectangle 2,6 69,57 8,8' -stroke none \
  -font "$latin" -pointsize 13 -fill "$navy" -annotate +7+29 'Tarnvik' \
  -font "$cjk" -pointsize 13 -fill "$red" -annotate +10+49 '系列产品' \
  -type TrueColor BMP3:makerlogo.bmp

# Program icon, 32 x 32 and 16 x 16: the logo on a transparent ground.
icon32=$(mktemp --suffix=.png)
icon16=$(mktemp --suffix=.png)
trap 'rm -f "$icon32" "$icon16"' EXIT
"$convert" -size 32x32 xc:none \
  -fill "$navy" -draw 'roundrectangle 1,1 30,30 5,5' \
  -fill white -draw 'polygon 5,8 15,10 15,26 5,24' -draw 'polygon 16,10 26,8 26,24 16,26' \
  -fill none -stroke "$red" -strokewidth 3 \
  -draw 'stroke-linecap round stroke-linejoin round polyline 9,17 14,22 23,12' \
  PNG32:"$icon32"
"$convert" "$icon32" -filter Box -resize 16x16 PNG32:"$icon16"
"$convert" "$icon32" "$icon16" lexmeter.ico
