// Reading a Standard MIDI File for what the engine reports of it: the MIDI
// channels its events use and its length through the tempo map.
#pragma once

#include <stdint.h>

#include <vector>

struct smf_summary {
    uint16_t used_channels; // bit c: some event is on channel c
    double length_ms;       // to the last event of the longest track
};

// False when data is not a complete MIDI file.
bool smf_read_summary(const std::vector<uint8_t>& data, smf_summary* out);
