#!/bin/sh
# Writes the fuzz targets' seed inputs into seeds/<target>/ next to this
# script, afresh: the graphic, font, animation and file fixtures come from
# the tests' own writers, sounds from sox and ffmpeg (with lame and twolame),
# tracker modules from tests/sound/data/make_xm.py and tracker_seeds.py, MIDI
# files from mido. Each seed is a few KB at most, under its target's input
# cap. The seeds are committed; run this only to renew them, and check that
# `./run test -R Fuzz` still passes.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seeds=$here/seeds
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -rf "$seeds"
for t in fpg map pcx pal fnt codecs flic wav ogg flac mpeg tracker midi; do mkdir -p "$seeds/$t"; done
pick() { # pick TARGET FILE...: copies fixtures from the work folder
  target=$1; shift
  for f in "$@"; do cp "$work/$f" "$seeds/$target/"; done
}

# Graphic files: good ones at every depth, the classic variant, and files cut
# short or damaged where the loaders have a path of their own for it.
"$python" "$root/tests/graphics/formats/graphic_files.py" "$work"
pick fpg fpg8.fpg fpg16.fpg fpg32.fpg fpg_classic.fpg fpg_cut_pixels.fpg fpg_stop_past_end.fpg
pick map map8.map map16.map map32.map map_classic.map bad_map_short_points.map
pick pcx padded.pcx cut_short.pcx bad_pcx_narrow_lines.pcx
convert -size 7x5 gradient:red-blue -colors 16 -type Palette "$seeds/pcx/magick.pcx"
# The palette finder reads every kind of file.
pick pal pal_a.pal fpg8.fpg map8.map padded.pcx bad_pal_short.pal

"$python" "$root/tests/text/fnt_fixture.py" write "$seeds/fnt/four.fnt" --font 4x6
"$python" "$root/tests/text/fnt_fixture.py" write "$seeds/fnt/five.fnt" --font 5x7 --no-space --ink 4
"$python" "$root/tests/text/fnt_fixture.py" write "$seeds/fnt/past_end.fnt" --font 4x6 --damage past-end
cp "$seeds/fnt/four.fnt" "$seeds/pal/"

"$python" "$root/tests/files/file_model.py" seeds "$work"
pick codecs compressed.codecs encoded.codecs empty.codecs plain.codecs

mkdir "$work/flic"
"$python" "$root/tests/flic/flic_files.py" "$work/flic"
for f in one_frame.fli lc_rules.flc ss2_rules.flc color64.flc big_64x48.flc prefix.flc brun_overrun.flc \
         subchunk_past_frame.flc; do
  cp "$work/flic/$f" "$seeds/flic/"
done

# Sounds: a twentieth of a second at a low rate keeps every file small.
tone() { # tone OUT [SOX OUTPUT OPTIONS...]
  out=$1; shift
  sox -q -n -r 8000 "$@" "$out" synth 0.05 sine 440
}
tone "$seeds/wav/mono8.wav" -c 1 -b 8
tone "$seeds/wav/stereo16.wav" -c 2 -b 16
tone "$seeds/wav/mono24.wav" -c 1 -b 24
tone "$seeds/wav/float.wav" -c 1 -e floating-point -b 32
tone "$seeds/wav/adpcm.wav" -c 1 -e ima-adpcm
tone "$seeds/wav/ulaw.wav" -c 1 -e u-law
tone "$seeds/wav/stereo.aiff" -c 2 -b 16
tone "$seeds/wav/big_endian.wav" -c 1 -b 16 -B # RIFX
tone "$seeds/wav/raw8" -c 1 -b 8 -t raw
tone "$work/tone.wav" -c 1 -b 16
tone "$work/stereo.wav" -c 2 -b 16
ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }
ff -i "$work/tone.wav" -c:a libvorbis -q:a 0 "$seeds/ogg/vorbis.ogg"
ff -i "$work/stereo.wav" -c:a libvorbis -q:a 0 -metadata title=seed "$seeds/ogg/stereo_tagged.ogg"
ff -i "$work/tone.wav" -ar 48000 -c:a libopus -b:a 6k "$seeds/ogg/opus.ogg"
sox -q "$work/tone.wav" "$seeds/flac/tone.flac"
sox -q "$work/stereo.wav" --comment "TITLE=seed" "$seeds/flac/tagged.flac"
# A picture block (a 2x2 PNG) among the metadata, which sox does not write.
convert -size 2x2 xc:red "$work/cover.png"
"$python" - "$seeds/flac/tone.flac" "$work/cover.png" "$seeds/flac/picture.flac" <<'PY'
import struct
import sys

flac = open(sys.argv[1], 'rb').read()
png = open(sys.argv[2], 'rb').read()
at, blocks = 4, []
while True:
    kind, length = flac[at], int.from_bytes(flac[at + 1:at + 4], 'big')
    blocks.append((kind & 0x7F, flac[at + 4:at + 4 + length]))
    at += 4 + length
    if kind & 0x80:
        break
mime, text = b'image/png', b'cover'
picture = struct.pack('>II', 3, len(mime)) + mime + struct.pack('>I', len(text)) + text
picture += struct.pack('>IIIII', 2, 2, 24, 0, len(png)) + png
blocks.append((6, picture))
out = bytearray(b'fLaC')
for k, (kind, body) in enumerate(blocks):
    out += bytes([kind | (0x80 if k == len(blocks) - 1 else 0)]) + len(body).to_bytes(3, 'big') + body
open(sys.argv[3], 'wb').write(out + flac[at:])
PY
lame --quiet -b 8 "$work/tone.wav" "$seeds/mpeg/tone.mp3"
ff -i "$work/stereo.wav" -c:a libmp3lame -b:a 32k -metadata title=seed "$seeds/mpeg/tagged.mp3"
sox -q "$work/tone.wav" -r 16000 "$work/tone16k.wav"
twolame --quiet -b 32 -m m "$work/tone16k.wav" "$seeds/mpeg/tone.mp2"
ff -i "$work/tone.wav" -ar 16000 -c:a mp2 -b:a 32k -f mp2 "$seeds/mpeg/low_rate.mp2"

"$python" "$root/tests/sound/data/make_xm.py" "$seeds/tracker/song.xm"
"$python" "$here/tracker_seeds.py" "$seeds/tracker"

"$python" "$root/tests/sound/data/make_midi.py" "$seeds/midi/two_tracks.mid"
"$python" - "$seeds/midi" <<'PY'
import sys

import mido

folder = sys.argv[1]
# Format 0 with a system-exclusive message, a pitch bend and running notes.
one = mido.MidiFile(type=0, ticks_per_beat=48)
track = mido.MidiTrack()
track.append(mido.Message('sysex', data=[0x7E, 0x7F, 0x09, 0x01], time=0))
track.append(mido.MetaMessage('track_name', name='seed', time=0))
for k in range(6):
    track.append(mido.Message('note_on', channel=k % 2, note=60 + k, velocity=90, time=0))
    track.append(mido.Message('pitchwheel', channel=k % 2, pitch=512 * k, time=12))
    track.append(mido.Message('note_on', channel=k % 2, note=60 + k, velocity=0, time=36))
one.tracks.append(track)
one.save(folder + '/format0.mid')
# Time in SMPTE frames: 25 frames a second, 40 ticks a frame.
smpte = mido.MidiFile(type=1)
smpte.tracks.append(mido.MidiTrack([mido.Message('note_on', note=64, velocity=80, time=0),
                                    mido.Message('note_off', note=64, time=500)]))
smpte.save(folder + '/smpte.mid')
with open(folder + '/smpte.mid', 'r+b') as f:
    f.seek(12)
    f.write(bytes([0x100 - 25, 40]))
PY
du -a "$seeds" | sort -n | tail -3
