#!/usr/bin/env bash
# Makes the trainer's sounds in content/dat/sounds/. All of them are synthesised here:
# the effects with sox's own generator, the spoken rule with espeak-ng.
#
# Needs the Debian packages sox and espeak-ng (espeak-ng-data, pulled in with it, holds the
# Russian voice). They are needed only to make the files again, not to build or test the program:
#     apt-get update && apt-get install -y sox espeak-ng
#
# Run from anywhere in the repo:
#     bash tools/sounds/make_sounds.sh          # writes content/dat/sounds/
#     bash tools/sounds/make_sounds.sh DIR      # writes DIR instead (to compare two runs with cmp)
#
# The files:
#     right.wav       a bright rising three-note chime for a right answer (~0.35 s)
#     wrong.wav       a soft low "boop" for a wrong answer, gentle, never scary (~0.3 s)
#     sticker.wav     a sparkly little arpeggio when a sticker is won (~0.8 s)
#     fall.wav        a soft falling "plop" when an example reaches the ground (~0.3 s)
#     game_over.wav   a short friendly jingle at the end of a game (~1 s)
#     rule_order.wav  the rule of the order of operations read aloud, for the handbook's player
#
# Every file is mono, 16-bit signed PCM WAV at 22050 Hz (the plain header that Qt's decoders
# read), with short fades at both ends so nothing clicks, and its peak normalised to -3 dBFS.
# The output is the same bytes on every run: sox runs repeatable (-R) with dither off (-D),
# no noise generator is used, and espeak-ng is deterministic.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${1:-$repo/content/dat/sounds}
rate=22050

for tool in sox soxi espeak-ng; do
    if ! command -v "$tool" > /dev/null; then
        echo "make_sounds: $tool is missing (apt-get install -y sox espeak-ng)" >&2
        exit 1
    fi
done

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Repeatable, no dither, warnings only.
sx() { sox -D -R -V2 "$@"; }

# tone FILE FREQ LENGTH [WAVE]: one note that strikes at once and dies away like a small bell.
# The fundamental carries two quieter partials; three fades in a row give a near-exponential
# decay. Kept in float so that mixing never clips before the final gain.
tone() {
    local file=$1 freq=$2 len=$3 wave=${4:-sine}
    local f2 f3
    f2=$(awk -v f="$freq" 'BEGIN { printf "%.2f", 2 * f }')
    f3=$(awk -v f="$freq" 'BEGIN { printf "%.2f", 3 * f }')
    local env=(fade q 0.004 "$len" "$len" fade t 0 "$len" "$len" fade t 0 "$len" "$len")
    sx -r $rate -c 1 -n -e floating-point -b 32 "$work/p1.wav" synth "$len" "$wave" "$freq" "${env[@]}"
    sx -r $rate -c 1 -n -e floating-point -b 32 "$work/p2.wav" synth "$len" sine "$f2" "${env[@]}"
    sx -r $rate -c 1 -n -e floating-point -b 32 "$work/p3.wav" synth "$len" sine "$f3" "${env[@]}"
    sx -m -v 0.7 "$work/p1.wav" -v 0.2 "$work/p2.wav" -v 0.1 "$work/p3.wav" "$file"
}

# later FILE DELAY: the file starts DELAY seconds later (so that mixed notes follow each other).
later() {
    sx "$1" "$work/delayed.wav" pad "$2"
    mv "$work/delayed.wav" "$1"
}

# fit FILE LENGTH: the file cut, or ended with silence, to exactly LENGTH seconds.
fit() {
    local now
    now=$(soxi -D "$1")
    if awk -v a="$now" -v b="$2" 'BEGIN { exit !(a < b) }'; then
        sx "$1" "$work/fitted.wav" pad 0 "$(awk -v a="$now" -v b="$2" 'BEGIN { printf "%.6f", b - a }')"
    else
        sx "$1" "$work/fitted.wav" trim 0 "$2"
    fi
    mv "$work/fitted.wav" "$1"
}

# mix OUT WEIGHT IN...: the inputs played together, each scaled by its weight (the weights of
# notes that sound at once add up to at most 1, so nothing clips); shorter ones end in silence.
mix() {
    local dest=$1
    shift
    local args=()
    while (($# > 0)); do
        args+=(-v "$1" "$2")
        shift 2
    done
    sx -m "${args[@]}" "$dest"
}

# finish IN NAME [EFFECT...]: the delivered file: the given effects, then 16-bit mono with fades
# at both ends and the peak at -3 dBFS. Two passes, as sox misjudges the length that a fade
# from the end needs after pad and trim.
finish() {
    local src=$1 name=$2
    shift 2
    if (($# > 0)); then
        sx "$src" "$work/finish.wav" "$@"
    else
        cp "$src" "$work/finish.wav"
    fi
    sx "$work/finish.wav" -r $rate -c 1 -e signed-integer -b 16 "$out/$name" \
        fade q 0.005 -0 0.03 gain -n -3
}

# Notes, in Hz.
C5=523.25 E5=659.26 G5=783.99 C6=1046.50 E6=1318.51 G6=1567.98 C7=2093.00 E7=2637.02 G7=3135.96

# right.wav: G5 C6 E6, quick and bright, the last one left to ring.
tone "$work/r1.wav" $G5 0.20
tone "$work/r2.wav" $C6 0.22
tone "$work/r3.wav" $E6 0.20
later "$work/r2.wav" 0.075
later "$work/r3.wav" 0.15
mix "$work/right.wav" 0.33 "$work/r1.wav" 0.33 "$work/r2.wav" 0.34 "$work/r3.wav"
fit "$work/right.wav" 0.35
finish "$work/right.wav" right.wav

# wrong.wav: a round sine gliding down a fourth, with a little triangle for warmth; slow attack
# and a low-pass keep it soft.
sx -r $rate -c 1 -n -e floating-point -b 32 "$work/w1.wav" synth 0.30 sine 311.13/233.08
sx -r $rate -c 1 -n -e floating-point -b 32 "$work/w2.wav" synth 0.30 triangle 311.13/233.08
sx -m -v 0.8 "$work/w1.wav" -v 0.2 "$work/w2.wav" "$work/wrong.wav" \
    lowpass 1200 fade h 0.03 0.30 0.25
finish "$work/wrong.wav" wrong.wav

# sticker.wav: C6 E6 G6 C7 running up, then three faint high sparkles, in a small room.
tone "$work/s1.wav" $C6 0.40
tone "$work/s2.wav" $E6 0.40
tone "$work/s3.wav" $G6 0.40
tone "$work/s4.wav" $C7 0.45
tone "$work/s5.wav" $E7 0.25
tone "$work/s6.wav" $G7 0.25
tone "$work/s7.wav" $E7 0.25
later "$work/s2.wav" 0.07
later "$work/s3.wav" 0.14
later "$work/s4.wav" 0.21
later "$work/s5.wav" 0.32
later "$work/s6.wav" 0.40
later "$work/s7.wav" 0.48
mix "$work/sticker.wav" 0.2 "$work/s1.wav" 0.2 "$work/s2.wav" 0.2 "$work/s3.wav" \
    0.2 "$work/s4.wav" 0.08 "$work/s5.wav" 0.07 "$work/s6.wav" 0.05 "$work/s7.wav"
fit "$work/sticker.wav" 0.8
finish "$work/sticker.wav" sticker.wav reverb 30 50 40 100 0 0

# fall.wav: a sine dropping two octaves, quickly fading, low-passed so that it lands softly.
sx -r $rate -c 1 -n -e floating-point -b 32 "$work/fall.wav" synth 0.28 sine 660/165 \
    fade q 0.005 0.28 0.28 fade t 0 0.28 0.28 lowpass 1800
finish "$work/fall.wav" fall.wav

# game_over.wav: C5 G5 E5, then a warm C major chord; triangle notes, mellower than right.wav.
tone "$work/g1.wav" $C5 0.20 triangle
tone "$work/g2.wav" $G5 0.20 triangle
tone "$work/g3.wav" $E5 0.20 triangle
chord=()
for n in $C5 $E5 $G5 $C6; do
    tone "$work/gc_$n.wav" "$n" 0.56 triangle
    later "$work/gc_$n.wav" 0.44
    chord+=(0.18 "$work/gc_$n.wav")
done
later "$work/g2.wav" 0.14
later "$work/g3.wav" 0.28
mix "$work/game_over.wav" 0.25 "$work/g1.wav" 0.25 "$work/g2.wav" 0.25 "$work/g3.wav" "${chord[@]}"
fit "$work/game_over.wav" 1.0
finish "$work/game_over.wav" game_over.wav reverb 20 50 30 100 0 0

# rule_order.wav: espeak-ng's Russian voice, calm speed. Two words are given as phonemes because
# the voice stresses them wrongly as plain text: «потом» and «по порядку».
rule='Сначала выполняют действия в скобках. [[pVt'"'"'om]] умножение и деление, [[pVpVr;'"'"'Adku]] слева направо. И в конце сложение и вычитание, тоже слева направо.'
espeak-ng -v ru -s 140 -p 45 -w "$work/rule.wav" "$rule"
# Silence at the ends cut to a short, even margin.
sx "$work/rule.wav" "$work/rule_cut.wav" \
    silence 1 0.02 0.3% reverse silence 1 0.02 0.3% reverse pad 0.15 0.25 gain -3 highpass 60
finish "$work/rule_cut.wav" rule_order.wav

# Checks: what Qt will be handed must be plain 16-bit mono PCM WAV, of a sensible length,
# with its peak near -3 dBFS, no clipping, and quiet first and last samples.
check() {
    local file=$out/$1 min=$2 max=$3 fail=0
    local type rate_ channels bits enc dur peak head tail
    type=$(soxi -t "$file")
    rate_=$(soxi -r "$file")
    channels=$(soxi -c "$file")
    bits=$(soxi -b "$file")
    enc=$(soxi -e "$file")
    dur=$(soxi -D "$file")
    [[ $type == wav && $rate_ == "$rate" && $channels == 1 && $bits == 16 && $enc == "Signed Integer PCM" ]] ||
        { echo "make_sounds: $1: $type $rate_ Hz $channels ch $bits bit $enc" >&2; fail=1; }
    awk -v d="$dur" -v a="$min" -v b="$max" 'BEGIN { exit !(d >= a && d <= b) }' ||
        { echo "make_sounds: $1: $dur s, not within $min..$max s" >&2; fail=1; }
    peak=$(sox "$file" -n stat 2>&1 | awk '/^Maximum amplitude/ { hi = $3 } /^Minimum amplitude/ { lo = -$3 }
        END { printf "%.4f", (hi > lo ? hi : lo) }')
    # -3 dBFS is 0.708.
    awk -v p="$peak" 'BEGIN { exit !(p > 0.68 && p < 0.73) }' ||
        { echo "make_sounds: $1: peak $peak, not about -3 dBFS" >&2; fail=1; }
    head=$(sox "$file" -n trim 0 5s stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }')
    tail=$(sox "$file" -n trim -5s stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }')
    awk -v h="$head" -v t="$tail" 'BEGIN { exit !(h < 0.05 && t < 0.05) }' ||
        { echo "make_sounds: $1: starts at $head or ends at $tail: would click" >&2; fail=1; }
    printf '%-15s %6.3f s  %7d bytes  peak %s\n' "$1" "$dur" "$(stat -c %s "$file")" "$peak"
    return $fail
}

failed=0
check right.wav 0.30 0.40 || failed=1
check wrong.wav 0.25 0.35 || failed=1
check sticker.wav 0.70 0.90 || failed=1
check fall.wav 0.25 0.35 || failed=1
check game_over.wav 0.90 1.10 || failed=1
check rule_order.wav 5 20 || failed=1

total=$(cat "$out"/*.wav | wc -c)
echo "total          $total bytes"
if ((total > 700 * 1024)); then
    echo "make_sounds: the sounds take $total bytes, more than 700 KB" >&2
    failed=1
fi
exit $failed
