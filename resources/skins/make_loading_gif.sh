#!/bin/sh
# Writes skin_Loading.gif: eight dots on a ring, the bright one walking round, 8 frames of 100 ms.
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for f in 0 1 2 3 4 5 6 7; do
  args=""
  for d in 0 1 2 3 4 5 6 7; do
    x=$(awk "BEGIN{printf \"%.1f\", 16 + 11*cos(($d/8)*6.2832 - 1.5708)}")
    y=$(awk "BEGIN{printf \"%.1f\", 16 + 11*sin(($d/8)*6.2832 - 1.5708)}")
    age=$(( (f - d + 8) % 8 ))
    case $age in
      0) c="#ffc266" ;; 1) c="#f2a93b" ;; 2) c="#a7772f" ;; *) c="#4a4f58" ;;
    esac
    x2=$(awk "BEGIN{printf \"%.1f\", $x + 2.6}")
    args="$args -fill \"$c\" -draw \"circle $x,$y $x2,$y\""
  done
  eval convert -size 32x32 xc:"#1c1f24" $args "$tmp/f$f.png"
done
convert -delay 10 -loop 0 "$tmp"/f0.png "$tmp"/f1.png "$tmp"/f2.png "$tmp"/f3.png \
  "$tmp"/f4.png "$tmp"/f5.png "$tmp"/f6.png "$tmp"/f7.png skin_Loading.gif
