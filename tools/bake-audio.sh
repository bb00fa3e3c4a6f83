#!/usr/bin/env bash
# Renders the sources that docs/audio.md describes.
#   bake-audio.sh effects OUT.clips RECIPES.sfx     sound effects, into the folder OUT/
#   bake-audio.sh music OUT.clips SCORE.abc         a looping piece and its variants, into the folder OUT/
#   bake-audio.sh index INDEX.tsv [OUT.clips...]    the list that the game reads
# A line of a .clips file is: name, file, seconds, channel kind, source; separated by tabs.
set -euo pipefail -o noglob
export LC_ALL=C

readonly rate=44100
readonly soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
readonly default_effect_peak=-6 music_loudness=-28

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "$1: $2" >&2
  exit 1
}

# -R repeats the same noise on every run and -D leaves out dither.
run_sox() {
  local where=$1 output
  shift
  output=$(sox -R -D -V1 "$@" 2>&1) || fail "$where" "${output%%$'\n'*}"
}

# Mixes files into $work/mix.wav, each at an equal share of full scale so that the sum cannot clip.
mix() {
  local where=$1 combine=()
  shift
  (($# == 1)) || combine=(-m)
  run_sox "$where" "${combine[@]}" "$@" "$work/mix.wav"
}

list_clip() {
  local name=$1 file=$2 kind=$3 where=$4
  printf '%s\t%s\t%s\t%s\t%s\n' "$name" "${folder##*/}/$file" "$(soxi -D "$folder/$file")" "$kind" "$where" >>"$work/clips"
}

finish_effect() {
  [[ $name ]] || return 0
  ((${#layers[@]})) || fail "$name_at" "expected at least one layer in [$name]"
  mix "$name_at" "${layers[@]}"
  run_sox "${master_at:-$name_at}" "$work/mix.wav" -b 16 -e signed "$folder/$name.wav" \
    norm -6 "${master[@]}" channels 1 reverse fade t 0.002 reverse norm "$peak"
  list_clip "$name" "$name.wav" sound "$name_at"
}

bake_effects() {
  local source=$1 number=0 line words where name="" name_at peak layers master master_at
  local heading='^\[([A-Za-z0-9_ .()-]+)\] *(-[0-9.]+)? *$'
  while read -r line || [[ $line ]]; do
    where=$source:$((++number))
    read -ra words <<<"$line"
    if [[ -z $line || $line == '#'* ]]; then
      continue
    elif [[ $line =~ $heading ]]; then
      local next=("${BASH_REMATCH[@]}")
      finish_effect
      name=${next[1]} name_at=$where peak=${next[2]:-$default_effect_peak} layers=() master=() master_at=""
    elif [[ $name && ${words[0]} == synth ]]; then
      # Without a length, synth writes until the disk is full.
      [[ ${words[1]:-} =~ ^[0-9.]*[1-9][0-9.]*$ ]] || fail "$where" "expected a length in seconds after synth"
      layers+=("$work/layer$number.wav")
      run_sox "$where" -r $rate -c 1 -n -b 32 "${layers[-1]}" "${words[@]}"
    elif [[ $name && ${words[0]} == = ]]; then
      master+=("${words[@]:1}") master_at=$where
    else
      fail "$where" 'expected "[name] peak", then layers that begin with "synth" and effects that begin with "="'
    fi
  done <"$source"
  finish_effect
}

# The written length of a MIDI file in samples. abc2midi ends a track a few ticks late, hence the rounding down.
loop_samples() {
  mftext "$1" | awk -F '[= ]+' -v rate=$rate '
    function advance(to) { seconds += (to - tick) / division * tempo / 1e6; tick = to }
    /^Header/ { division = $NF }
    /^Time=[0-9]+ +Tempo/ { advance($2); tempo = $NF }
    /^Time=[0-9]+ +Meta event, end of track/ && $2 > end { end = $2 }
    END { advance(end - end % (division / 4)); printf "%d\n", seconds * rate + 0.5 }'
}

# Pieces are matched by their average level: their peaks say more about the drums than about how loud they seem.
gain_to_music_loudness() {
  sox -V1 "$1" -n stats 2>&1 | awk -v target=$music_loudness '/^RMS lev dB/ { print target - $4 }'
}

bake_piece() {
  local name=$1 score=$2 source=$3 complaints length total start laps=()
  # abc2midi reports success whatever it finds, and a bar of the wrong length is only a warning to it.
  complaints=$(abc2midi "$score" -o "$work/piece.mid" 2>&1 |
    sed -nE "s#^(Error|Warning) in line-char ([0-9]+)-[0-9]+ : #$source:\2: #p") || true
  [[ -z $complaints ]] || fail "$complaints"$'\n'"$source" "cannot be played as written"
  [[ -s $work/piece.mid ]] || fail "$source:1" "expected a tune with X: and K: fields"
  fluidsynth -niq -r $rate -g 0.2 -O float -T wav -F "$work/piece.wav" $soundfont "$work/piece.mid"

  # What rings on past the last bar belongs over the first one.
  length=$(loop_samples "$work/piece.mid")
  ((length > 0)) || fail "$source:1" "expected some notes"
  total=$(soxi -V1 -s "$work/piece.wav")
  for ((start = 0; start < total; start += length)); do
    laps+=("$work/lap$start.wav")
    run_sox "$source" "$work/piece.wav" "${laps[-1]}" pad 0 "${length}s" trim "${start}s" "${length}s"
  done
  mix "$source" "${laps[@]}"
  run_sox "$source" "$work/mix.wav" -C 4 "$folder/$name.ogg" gain "$(gain_to_music_loudness "$work/mix.wav")"
  list_clip "$name" "$name.ogg" music "$source:1"
}

bake_music() {
  local source=$1 name tempo
  bake_piece "$(basename "$source" .abc)" "$source" "$source"
  while read -r name tempo; do
    sed "s#^Q:.*#$tempo#" "$source" >"$work/variant.abc"
    bake_piece "$name" "$work/variant.abc" "$source"
  done < <(sed -n 's/^%variant //p' "$source")
}

write_index() {
  awk -F '\t' -v OFS='\t' '
    $1 in first { print $5 ": the name \"" $1 "\" is already used at " first[$1] >"/dev/stderr"; exit 1 }
    { first[$1] = $5; print $1, $2, $3, $4 }' "$@" /dev/null >"$work/clips"
}

command=$1 output=$2 folder=${2%.clips}
shift 2
touch "$work/clips"
case $command in
  effects | music) mkdir -p "$folder" && "bake_$command" "$1" ;;
  index) write_index "$@" ;;
  *) fail "$0" "unknown command $command" ;;
esac
cp "$work/clips" "$output"
