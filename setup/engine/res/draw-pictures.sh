#!/usr/bin/env bash
# Draws the setup engine's pictures into this folder: the wizard picture
# (90 x 160), the disk picture, the drive and folder pictures of the lists in
# both looks (plain, and "95" for the new shell) and the program icon. The
# results are committed; run this again only to change a picture (needs
# ImageMagick 6 and fonts-wqy-zenhei, both installed by scripts/bootstrap).
#
# Bitmaps are plain 24-bit BMP3 files that every version of Windows loads.
# The drive and folder pictures have a magenta ground, also in their
# bottom-left pixel: the lists draw them with that colour transparent.
set -euo pipefail
cd "$(dirname "$0")"

convert=/usr/bin/convert
cjk=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc
ground='rgb(255,0,255)'
navy='rgb(0,0,128)'
teal='rgb(0,128,128)'
yellow='rgb(255,255,0)'
grey='rgb(128,128,128)'
silver='rgb(192,192,192)'

small() { # small WIDTH HEIGHT FILE DRAW...
  local w=$1 h=$2 file=$3; shift 3
  "$convert" -size "${w}x${h}" xc:"$ground" "$@" -type TrueColor BMP3:"$file"
}

# The wizard picture: a computer with a disk going in, on teal.
"$convert" -size 90x160 xc:"$teal" \
  -fill "$silver" -stroke black -draw 'rectangle 14,40 76,88' \
  -fill "$navy" -draw 'rectangle 20,46 70,80' \
  -fill "$silver" -draw 'rectangle 8,100 82,122' -fill black -draw 'rectangle 48,108 74,111' \
  -fill "$navy" -stroke white -draw 'rectangle 30,128 60,152' -fill white -draw 'rectangle 36,128 54,136' \
  -stroke "$yellow" -strokewidth 2 -draw 'line 45,124 45,114' -draw 'line 45,114 40,119' -draw 'line 45,114 50,119' \
  -stroke none -fill white -font "$cjk" -pointsize 13 -annotate +18+28 '安装程序' \
  -type TrueColor BMP3:wizard.bmp

# The disk picture of the next-disk question, on pure blue: the question
# draws it with that colour transparent.
"$convert" -size 48x48 xc:'rgb(0,0,255)' -fill "$navy" -stroke black -draw 'rectangle 6,6 41,41' \
  -fill white -draw 'rectangle 12,6 35,18' -fill "$silver" -draw 'rectangle 14,28 33,41' \
  -type TrueColor BMP3:disk.bmp

# Drives: plain ones 11 pixels high, the new look 14.
for look in plain 95; do
  if [ $look = plain ]; then h=11; suffix=; else h=14; suffix=95; fi
  b=$((h - 2))
  small 16 $h floppy$suffix.bmp -fill "$silver" -stroke black -draw "rectangle 1,1 14,$b" \
    -fill black -draw "rectangle 4,$((b - 3)) 11,$((b - 2))"
  small 16 $h hard$suffix.bmp -fill "$silver" -stroke black -draw "rectangle 0,$((b / 2)) 15,$b" \
    -fill lime -stroke none -draw "rectangle 2,$((b - 2)) 3,$((b - 1))"
  small 16 $h network$suffix.bmp -fill "$silver" -stroke black -draw "rectangle 0,$((b / 2)) 15,$b" \
    -stroke "$navy" -draw "line 8,0 8,$((b / 2))" -draw 'line 3,0 13,0'
  small 16 $h cdrom$suffix.bmp -fill "$silver" -stroke black -draw "rectangle 0,$((b / 2)) 15,$b" \
    -fill "$yellow" -draw "circle 8,$((b / 2)) 8,1"
  small 16 $h ram$suffix.bmp -fill lime -stroke black -draw "rectangle 0,2 15,$((b - 1))" \
    -stroke "$grey" -draw "line 3,$b 3,$((h - 1))" -draw "line 7,$b 7,$((h - 1))" -draw "line 11,$b 11,$((h - 1))"
done

# Folders: plain ones 15 pixels high, the new look 14.
for look in plain 95; do
  if [ $look = plain ]; then h=15; suffix=; else h=14; suffix=95; fi
  b=$((h - 2))
  small 16 $h closedfolder$suffix.bmp -fill "$yellow" -stroke black \
    -draw "polygon 1,3 6,3 7,5 14,5 14,$b 1,$b"
  small 16 $h openfolder$suffix.bmp -fill "$yellow" -stroke black \
    -draw "polygon 1,3 6,3 7,5 12,5 12,7 4,7 1,$b" -draw "polygon 4,7 15,7 12,$b 1,$b"
  small 16 $h currentfolder$suffix.bmp -fill "$yellow" -stroke black \
    -draw "polygon 1,3 6,3 7,5 12,5 12,7 4,7 1,$b" -draw "polygon 4,7 15,7 12,$b 1,$b" \
    -fill "$navy" -stroke none -draw "rectangle 6,9 9,$((b - 2))"
done

# The program icon, 32 x 32 and 16 x 16: a disk on a transparent ground.
icon32=$(mktemp --suffix=.png)
icon16=$(mktemp --suffix=.png)
trap 'rm -f "$icon32" "$icon16"' EXIT
"$convert" -size 32x32 xc:none -fill "$navy" -stroke black -draw 'rectangle 3,3 28,28' \
  -fill white -draw 'rectangle 8,3 23,12' -fill "$silver" -draw 'rectangle 9,19 22,28' PNG32:"$icon32"
"$convert" "$icon32" -filter Box -resize 16x16 PNG32:"$icon16"
"$convert" "$icon32" "$icon16" setup.ico
