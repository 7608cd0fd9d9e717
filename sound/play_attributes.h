// The five play attributes every loaded kind keeps on its slots and its
// channels (1 loop, 2 loop count, 3 volume, 4 speed, 5 pan): what the info
// functions read and what the set_attrib functions change, the same way for
// sounds, songs, music streams and MIDI files.
#pragma once

#include <stdint.h>

#include <algorithm>

#include "channel_tables.h"
#include "sound_state.h"
#include "trv/script_stack.h"

enum play_attribute { ATTRIB_LOOP = 1, ATTRIB_LOOPCOUNT, ATTRIB_VOLUME, ATTRIB_SPEED, ATTRIB_PAN };

// The engine's loop mode of a loop flag, and its loop count (-1 forever) of
// a script's (0 forever).
inline uint32_t loop_mode(int32_t loop)
{
    return loop == 1 ? AUDIO_LOOP_NORMAL : AUDIO_LOOP_OFF;
}

inline int32_t engine_loop_count(int32_t count)
{
    return count == 0 ? -1 : count;
}

// The info selectors every loaded kind answers alike. False for any other
// selector.
template <typename Slot>
inline bool push_play_attribute(host_context* hc, const Slot* slot, int32_t selector)
{
    switch (selector) {
    case ATTRIB_LOOP: script_push(hc, slot->loop); return true;
    case ATTRIB_LOOPCOUNT: script_push(hc, slot->loopcount); return true;
    case ATTRIB_VOLUME: script_push(hc, slot->volume); return true;
    case ATTRIB_SPEED: script_push(hc, slot->speed); return true;
    case ATTRIB_PAN: script_push(hc, slot->pan); return true;
    default: return false;
    }
}

// One set_attrib call: the attribute, its value as the slot keeps it
// (volume, speed and pan clamped) and whether the channels follow.
struct attrib_change {
    int32_t attribute;
    int32_t value;
    bool apply;
};

// The first half of every set_attrib function: pops (slot, attribute, value,
// apply) and changes the slot's default. The slot changed, or null after
// pushing the result: min_int for a slot index, apply flag, attribute or
// value out of range, 0 for an empty slot or a loop the engine refused. The
// caller then takes the change to the channels its kind names and pushes 1.
template <typename Slot>
Slot* set_slot_attrib(host_context* hc, Slot* slots, attrib_change* change)
{
    int32_t a[4];
    script_pop_args(hc, a, 4);
    const int32_t index = a[0], attribute = a[1], apply = a[3];
    int32_t value = a[2];
    if ((uint32_t)index >= SOUND_SLOTS || (apply != 0 && apply != 1)) {
        script_push(hc, MIN_INT);
        return nullptr;
    }
    Slot* slot = &slots[index];
    if (slot->sound == nullptr) {
        script_push(hc, 0);
        return nullptr;
    }
    if (attribute < ATTRIB_LOOP || attribute > ATTRIB_PAN || (attribute == ATTRIB_LOOP && value != 0 && value != 1) ||
        (attribute == ATTRIB_LOOPCOUNT && value < 0)) {
        script_push(hc, MIN_INT);
        return nullptr;
    }
    switch (attribute) {
    case ATTRIB_LOOP:
        if (audio_sound_set_mode(slot->sound, loop_mode(value)) != AUDIO_OK) {
            script_push(hc, 0);
            return nullptr;
        }
        slot->loop = (uint8_t)value;
        break;
    case ATTRIB_LOOPCOUNT:
        if (audio_sound_set_loop_count(slot->sound, engine_loop_count(value)) != AUDIO_OK) {
            script_push(hc, 0);
            return nullptr;
        }
        slot->loopcount = value;
        break;
    case ATTRIB_VOLUME: slot->volume = value = std::clamp(value, 0, 256); break;
    case ATTRIB_SPEED: slot->speed = value = std::clamp(value, 0, 1024); break;
    default: slot->pan = value = std::clamp(value, 0, 512); break;
    }
    *change = {attribute, value, apply == 1};
    return slot;
}

// The second half: gives one channel the change whatever the engine answers,
// and records it on the entry. frequency is the engine frequency the new
// speed gives, pan_level the engine pan of the new pan (each kind has its
// own pan law).
inline void set_channel_attrib(channel_slot* entry, const attrib_change& change, int32_t frequency, float pan_level)
{
    switch (change.attribute) {
    case ATTRIB_LOOP:
        audio_channel_set_mode(entry->channel, loop_mode(change.value));
        entry->loop = change.value;
        break;
    case ATTRIB_LOOPCOUNT:
        audio_channel_set_loop_count(entry->channel, engine_loop_count(change.value));
        entry->loopcount = change.value;
        break;
    case ATTRIB_VOLUME:
        audio_channel_set_volume(entry->channel, (float)change.value / 256.0f);
        entry->volume = change.value;
        break;
    case ATTRIB_SPEED:
        audio_channel_set_frequency(entry->channel, (float)frequency);
        entry->speed = change.value;
        break;
    default:
        audio_channel_set_pan(entry->channel, pan_level);
        entry->pan = change.value;
        break;
    }
}
