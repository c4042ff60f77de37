#!/usr/bin/env bash
# Listening by measurement: sox statistics and spectrogram PNGs of the built sounds.
# usage: tools/sound/review.sh BUILD_DIR [--sheet NAME] [CLIP...]
#   one PNG per clip, or with --sheet one PNG of the clips played in a row, 0.2 s apart.
# The PNGs go to BUILD_DIR/assets/sounds/review.
set -euo pipefail
dir="$1/assets/sounds"
shift
sheet=""
if [ "${1:-}" = "--sheet" ]; then
  sheet="$2"
  shift 2
fi
out="$dir/review"
mkdir -p "$out"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$dir"/*.wav; do names+=("$(basename "$f" .wav)"); done
fi
for n in "${names[@]}"; do
  echo "== $n"
  sox "$dir/$n.wav" -n stats 2>&1 | grep -E "Pk lev|RMS lev|Length" | tr -s ' ' | paste -sd ' '
done
if [ -n "$sheet" ]; then
  tmp=$(mktemp -d)
  parts=()
  for n in "${names[@]}"; do
    sox "$dir/$n.wav" "$tmp/$n.wav" pad 0 0.2
    parts+=("$tmp/$n.wav")
  done
  sox "${parts[@]}" "$tmp/sheet.wav"
  secs=$(soxi -D "$tmp/sheet.wav")
  width=$(awk -v s="$secs" 'BEGIN { w = int(s * 300); if (w < 600) w = 600; if (w > 1560) w = 1560; print w }')
  sox "$tmp/sheet.wav" -n spectrogram -x "$width" -y 320 -z 90 -t "$sheet: ${names[*]}" -o "$out/$sheet.png"
  rm -rf "$tmp"
else
  for n in "${names[@]}"; do
    secs=$(soxi -D "$dir/$n.wav")
    width=$(awk -v s="$secs" 'BEGIN { w = int(s * 400); if (w < 400) w = 400; if (w > 2400) w = 2400; print w }')
    sox "$dir/$n.wav" -n spectrogram -x "$width" -y 300 -z 90 -t "$n" -o "$out/$n.png"
  done
fi
