#!/usr/bin/python3
"""Writes a short MIDI file with mido: notes on channels 0, 3 and 9 over two
tracks, with a tempo change half way; or, with --held, one organ note held
for four seconds on channel 0."""
import sys

import mido


def main(path):
    f = mido.MidiFile(ticks_per_beat=96)
    conductor = mido.MidiTrack()
    conductor.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))
    conductor.append(mido.MetaMessage('set_tempo', tempo=250000, time=96 * 4))
    f.tracks.append(conductor)
    notes = mido.MidiTrack()
    notes.append(mido.Message('program_change', channel=3, program=40, time=0))
    for beat in range(8):
        channel = (0, 3, 9)[beat % 3]
        note = 60 + beat if channel != 9 else 38
        notes.append(mido.Message('note_on', channel=channel, note=note, velocity=100, time=0))
        notes.append(mido.Message('note_off', channel=channel, note=note, velocity=0, time=96))
    f.tracks.append(notes)
    f.save(path)


def held(path):
    f = mido.MidiFile(ticks_per_beat=96)
    track = mido.MidiTrack()
    track.append(mido.Message('program_change', channel=0, program=16, time=0))
    track.append(mido.Message('note_on', channel=0, note=60, velocity=100, time=0))
    track.append(mido.Message('note_off', channel=0, note=60, velocity=0, time=96 * 8))
    f.tracks.append(track)
    f.save(path)


def channels(path):
    used = set()
    for track in mido.MidiFile(path).tracks:
        for message in track:
            if hasattr(message, 'channel'):
                used.add(message.channel)
    return len(used)


if __name__ == '__main__':
    if sys.argv[1] == '--channels':
        print(channels(sys.argv[2]))
    elif sys.argv[1] == '--held':
        held(sys.argv[2])
    else:
        main(sys.argv[1])
