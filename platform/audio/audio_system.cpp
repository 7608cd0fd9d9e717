// The audio system: creation and version, drivers, the set-up calls that
// come before init, init and close, channel groups, CD drive names, and the
// control functions tests steer it with.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "platform/audio/audio_control.h"
#include "platform/audio/audio_capture.h"
#include "platform/audio/audio_internal.h"
#include "platform/audio/audio_mixer.h"
#include "platform/backend/backend.h"

// The output drivers the backend offers.
static int32_t driver_count()
{
    // Asked of the backend on every call, so each range check sees the backend's current count.
    return backend().audio_driver_count();
}

// Writes nothing for a null buffer or a non-positive size. Otherwise the text is truncated to
// bytes - 1 and always terminated.
static void copy_name(char* out, int32_t bytes, const std::string& text)
{
    if (out == nullptr || bytes <= 0)
        return;
    size_t n = std::min(text.size(), (size_t)bytes - 1);
    memcpy(out, text.data(), n);
    out[n] = 0;
}

static bool system_live(const audio_system* sys)
{
    // Only the single current system is live, so a handle kept after release fails every
    // SYSTEM_ENTER check.
    return sys != nullptr && sys == audio_engine.system;
}

// Every entry point of the system checks its handle and logs itself first.
#define SYSTEM_ENTER(call, ...) AUDIO_ENTER(system_live(sys), call, __VA_ARGS__)

// Returns AUDIO_ERR_INITIALIZED from the calling function. These settings can only change between
// create and init, or again after close, which clears initialised.
#define SETUP_ONLY()      \
    if (sys->initialised) \
    return AUDIO_ERR_INITIALIZED

int32_t audio_system_create(audio_system** out)
{
    // No handle exists yet, so this entry uses audio_enter directly. An injected result wins
    // before the out-pointer is even checked.
    AUDIO_LOCKED;
    int32_t injected = 0;
    if (audio_enter("System_Create", "", &injected))
        return injected;
    if (out == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    // A second create fails until audio_system_release clears audio_engine.system.
    if (audio_engine.system != nullptr)
        return AUDIO_ERR_INITIALIZED; // one engine per process
    audio_system* sys = new audio_system();
    // Defaults until the set-up calls change them: 48000 Hz, PCM16, linear resampling, stereo, 64
    // software channels, four DSP buffers of 1024, and streams of 16384 raw bytes.
    sys->rate = 48000;
    sys->format = AUDIO_FORMAT_PCM16;
    sys->resampler = AUDIO_RESAMPLER_LINEAR;
    sys->speaker_mode = AUDIO_SPEAKER_STEREO;
    sys->software_channels = 64;
    sys->dsp_length = 1024;
    sys->dsp_count = 4;
    sys->stream_size = 16384;
    sys->stream_unit = AUDIO_TIMEUNIT_RAWBYTES;
    // Published before returning, so system_live already accepts the handle on the caller's first
    // call.
    audio_engine.system = sys;
    *out = sys;
    return AUDIO_OK;
}

int32_t audio_system_get_version(audio_system* sys, uint32_t* version)
{
    SYSTEM_ENTER("System::getVersion", "%s", "");
    if (version == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *version = audio_engine.version;
    return AUDIO_OK;
}

int32_t audio_system_get_num_drivers(audio_system* sys, int32_t* count)
{
    SYSTEM_ENTER("System::getNumDrivers", "%s", "");
    if (count == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *count = driver_count();
    return AUDIO_OK;
}

int32_t audio_system_get_driver_info(audio_system* sys, int32_t driver, char* name, int32_t name_bytes)
{
    SYSTEM_ENTER("System::getDriverInfo", "%d", driver);
    // Valid indices run from 0 to the count minus one.
    if (driver < 0 || driver >= driver_count())
        return AUDIO_ERR_INVALID_PARAM;
    copy_name(name, name_bytes, backend().audio_driver_name(driver));
    return AUDIO_OK;
}

int32_t audio_system_set_driver(audio_system* sys, int32_t driver)
{
    SYSTEM_ENTER("System::setDriver", "%d", driver);
    SETUP_ONLY();
    // -1 asks for the default driver.
    if (driver < -1 || driver >= driver_count())
        return driver_count() == 0 ? AUDIO_ERR_NO_DRIVER : AUDIO_ERR_INVALID_PARAM;
    // -1 stores driver 0. It passes the range test even when the backend has no drivers (-1 is not
    // below -1 and not at least 0), and init then fails with AUDIO_ERR_NO_DRIVER. With no drivers,
    // index 0 or higher fails here with AUDIO_ERR_NO_DRIVER instead of AUDIO_ERR_INVALID_PARAM.
    sys->driver = driver < 0 ? 0 : driver;
    return AUDIO_OK;
}

int32_t audio_system_get_driver(audio_system* sys, int32_t* driver)
{
    SYSTEM_ENTER("System::getDriver", "%s", "");
    if (driver == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *driver = sys->driver;
    return AUDIO_OK;
}

int32_t audio_system_get_driver_caps(audio_system* sys, int32_t driver, uint32_t* caps, int32_t* min_frequency,
                                     int32_t* max_frequency, int32_t* speaker_mode)
{
    SYSTEM_ENTER("System::getDriverCaps", "%d", driver);
    // Only the caps come from the backend. The 8000 to 192000 Hz range and stereo are fixed, and
    // the range matches what setSoftwareFormat accepts.
    if (driver < 0 || driver >= driver_count())
        return driver_count() == 0 ? AUDIO_ERR_NO_DRIVER : AUDIO_ERR_INVALID_PARAM;
    if (caps)
        *caps = backend().audio_driver_caps();
    if (min_frequency)
        *min_frequency = 8000;
    if (max_frequency)
        *max_frequency = 192000;
    if (speaker_mode)
        *speaker_mode = AUDIO_SPEAKER_STEREO;
    return AUDIO_OK;
}

int32_t audio_system_set_software_format(audio_system* sys, int32_t rate, int32_t format, int32_t output_channels,
                                         int32_t input_channels, int32_t resampler)
{
    SYSTEM_ENTER("System::setSoftwareFormat", "%d %d %d %d %d", rate, format, output_channels, input_channels,
                 resampler);
    SETUP_ONLY();
    // The rate must lie in 8000 to 192000 Hz inclusive, the format between the PCM8 and PCMFLOAT
    // constants, and the resampler in 0 to 4.
    if (rate < 8000 || rate > 192000 || format < AUDIO_FORMAT_PCM8 || format > AUDIO_FORMAT_PCMFLOAT || resampler < 0 ||
        resampler > 4)
        return AUDIO_ERR_INVALID_PARAM;
    sys->rate = rate;
    sys->format = format;
    sys->resampler = resampler;
    return AUDIO_OK;
}

int32_t audio_system_set_speaker_mode(audio_system* sys, int32_t mode)
{
    SYSTEM_ENTER("System::setSpeakerMode", "%d", mode);
    SETUP_ONLY();
    // Exactly three speaker modes are accepted.
    if (mode != AUDIO_SPEAKER_MONO && mode != AUDIO_SPEAKER_STEREO && mode != AUDIO_SPEAKER_PROLOGIC)
        return AUDIO_ERR_INVALID_PARAM;
    sys->speaker_mode = mode;
    return AUDIO_OK;
}

int32_t audio_system_set_software_channels(audio_system* sys, int32_t count)
{
    SYSTEM_ENTER("System::setSoftwareChannels", "%d", count);
    SETUP_ONLY();
    // Zero is allowed; the ceiling is AUDIO_MAX_VOICES.
    if (count < 0 || count > AUDIO_MAX_VOICES)
        return AUDIO_ERR_INVALID_PARAM;
    sys->software_channels = count;
    return AUDIO_OK;
}

int32_t audio_system_set_dsp_buffer_size(audio_system* sys, uint32_t length, int32_t count)
{
    SYSTEM_ENTER("System::setDSPBufferSize", "%u %d", length, count);
    SETUP_ONLY();
    // Both the buffer length and the buffer count must be positive.
    if (length == 0 || count <= 0)
        return AUDIO_ERR_INVALID_PARAM;
    sys->dsp_length = length;
    sys->dsp_count = count;
    return AUDIO_OK;
}

int32_t audio_system_set_stream_buffer_size(audio_system* sys, uint32_t size, uint32_t unit)
{
    SYSTEM_ENTER("System::setStreamBufferSize", "%u %u", size, unit);
    // Unlike the settings guarded by SETUP_ONLY, this one may change after init. The unit is
    // stored as given.
    if (size == 0)
        return AUDIO_ERR_INVALID_PARAM;
    sys->stream_size = size;
    sys->stream_unit = unit;
    return AUDIO_OK;
}

int32_t audio_system_init(audio_system* sys, int32_t max_channels, uint32_t flags, void* extra)
{
    SYSTEM_ENTER("System::init", "%d %u", max_channels, flags);
    (void)extra;
    SETUP_ONLY();
    // The checks run in order: no drivers, then a bad channel count, then a device that will not
    // open. A backend with no drivers therefore answers AUDIO_ERR_NO_DRIVER whatever max_channels
    // is.
    if (driver_count() == 0)
        return AUDIO_ERR_NO_DRIVER;
    if (max_channels < 0 || max_channels > AUDIO_MAX_VOICES)
        return AUDIO_ERR_INVALID_PARAM;
    // The device pulls the mix from now on; one that cannot be opened is a
    // missing driver.
    if (!backend().audio_open(sys->driver, sys->rate, sys->format))
        return AUDIO_ERR_NO_DRIVER;
    // max_channels is stored as given, but the voice records only ever grow. An init with 32, a
    // close, then an init with 16 leaves 32 records.
    sys->max_channels = max_channels;
    // Voices keep their generations across a re-initialisation, so handles
    // of plays before a close stay stale.
    if (sys->voices.size() < (size_t)max_channels)
        sys->voices.resize((size_t)max_channels,
                           audio_voice{false, 1u, nullptr, nullptr, 0.0, 0.f, 1.f, 0.f, false, false, false, 0});
    // The master goes to the front. Every later groups.front() relies on this: new groups' parent,
    // getMasterChannelGroup and group release.
    audio_group* master = new audio_group{sys, "master", 1.0f, false, nullptr};
    sys->groups.insert(sys->groups.begin(), master);
    sys->initialised = true;
    // inits counts successful inits across closes. The mix clock and its carry restart at zero on
    // each one.
    sys->inits += 1;
    sys->clock_ms = 0.0;
    sys->frame_carry = 0.0;
    return AUDIO_OK;
}

int32_t audio_system_get_software_channels(audio_system* sys, int32_t* count)
{
    SYSTEM_ENTER("System::getSoftwareChannels", "%s", "");
    if (count == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *count = sys->software_channels;
    return AUDIO_OK;
}

int32_t audio_system_get_hardware_channels(audio_system* sys, int32_t* count_2d, int32_t* count_3d, int32_t* total)
{
    SYSTEM_ENTER("System::getHardwareChannels", "%s", "");
    // The null output mixes everything in software.
    if (count_2d)
        *count_2d = 0;
    if (count_3d)
        *count_3d = 0;
    if (total)
        *total = 0;
    return AUDIO_OK;
}

int32_t audio_system_create_channel_group(audio_system* sys, const char* name, audio_group** out)
{
    SYSTEM_ENTER("System::createChannelGroup", "%s", name ? name : "(null)");
    if (out == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    if (!sys->initialised)
        return AUDIO_ERR_UNINITIALIZED;
    // Requires init, because the master at the front must exist. A null name becomes an empty
    // name, and every new group starts under the master.
    audio_group* g = new audio_group{sys, name ? name : "", 1.0f, false, sys->groups.front()};
    sys->groups.push_back(g);
    *out = g;
    return AUDIO_OK;
}

int32_t audio_system_get_master_channel_group(audio_system* sys, audio_group** out)
{
    SYSTEM_ENTER("System::getMasterChannelGroup", "%s", "");
    if (out == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    if (!sys->initialised)
        return AUDIO_ERR_UNINITIALIZED;
    *out = sys->groups.front();
    return AUDIO_OK;
}

int32_t audio_system_get_num_cdrom_drives(audio_system* sys, int32_t* count)
{
    SYSTEM_ENTER("System::getNumCDROMDrives", "%s", "");
    if (count == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *count = (int32_t)audio_cd_drive_list().size();
    return AUDIO_OK;
}

int32_t audio_system_get_cdrom_drive_name(audio_system* sys, int32_t drive, char* name, int32_t name_bytes,
                                          char* scsi_name, int32_t scsi_bytes, char* device_name, int32_t device_bytes)
{
    SYSTEM_ENTER("System::getCDROMDriveName", "%d", drive);
    const std::vector<std::string>& drives = audio_cd_drive_list();
    if (drive < 0 || (size_t)drive >= drives.size())
        return AUDIO_ERR_INVALID_PARAM;
    copy_name(name, name_bytes, drives[(size_t)drive]);
    // The SCSI and device names are always empty strings; only the drive name is filled.
    copy_name(scsi_name, scsi_bytes, "");
    copy_name(device_name, device_bytes, "");
    return AUDIO_OK;
}

int32_t audio_system_get_channels_playing(audio_system* sys, int32_t* count)
{
    SYSTEM_ENTER("System::getChannelsPlaying", "%s", "");
    if (count == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    int32_t n = 0;
    // Counts active records across the whole voice list, which can be longer than the current
    // max_channels after a re-init.
    for (const audio_voice& v : sys->voices)
        n += v.active ? 1 : 0;
    *count = n;
    return AUDIO_OK;
}

int32_t audio_system_update(audio_system* sys)
{
    SYSTEM_ENTER("System::update", "%s", "");
    if (!sys->initialised)
        return AUDIO_ERR_UNINITIALIZED;
    // A device that pulls the mix drives it and the clock itself.
    backend().audio_update(sys);
    // Returns AUDIO_OK once the backend's update has run.
    return AUDIO_OK;
}

// Ends every active voice and deletes every group, master included. Sounds and voice records
// survive, so a later init finds them and builds a fresh master.
static void close_system(audio_system* sys)
{
    for (audio_voice& v : sys->voices)
        if (v.active)
            audio_end_voice(&v);
    for (audio_group* g : sys->groups)
        delete g;
    sys->groups.clear();
    sys->initialised = false;
}

// Stops the output device of the live system before its records go: the
// device's thread waits for the engine's lock, so this runs without it.
static void stop_output(const audio_system* sys)
{
    // A stale or foreign handle does not touch the device.
    if (system_live(sys))
        backend().audio_close();
}

int32_t audio_system_close(audio_system* sys)
{
    // The device is stopped before SYSTEM_ENTER, so its thread is no longer waiting on the
    // engine's lock when the records are torn down.
    stop_output(sys);
    SYSTEM_ENTER("System::close", "%s", "");
    close_system(sys);
    return AUDIO_OK;
}

int32_t audio_system_release(audio_system* sys)
{
    stop_output(sys);
    SYSTEM_ENTER("System::release", "%s", "");
    // Voices end first, then every sound is destroyed and capture is closed. audio_engine.system
    // is cleared before the delete, so the old handle no longer passes system_live.
    close_system(sys);
    // Sounds die with their system.
    while (!audio_engine.sounds.empty())
        audio_sound_destroy(audio_engine.sounds.back());
    audio_capture_close();
    audio_engine.system = nullptr;
    delete sys;
    return AUDIO_OK;
}

// ---- Channel groups ------------------------------------------------------------

int32_t audio_group_set_volume(audio_group* g, float volume)
{
    GROUP_ENTER("ChannelGroup::setVolume", "%s %.4f", audio_group_live(g) ? g->name.c_str() : "?", volume);
    // Only negative volumes are clamped: -0.5 becomes 0, while 2.0 is kept.
    g->volume = volume < 0.f ? 0.f : volume;
    return AUDIO_OK;
}

int32_t audio_group_get_volume(audio_group* g, float* volume)
{
    GROUP_ENTER("ChannelGroup::getVolume", "%s", audio_group_live(g) ? g->name.c_str() : "?");
    if (volume == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *volume = g->volume;
    return AUDIO_OK;
}

int32_t audio_group_set_paused(audio_group* g, int32_t paused)
{
    GROUP_ENTER("ChannelGroup::setPaused", "%s %d", audio_group_live(g) ? g->name.c_str() : "?", paused);
    // Any nonzero value pauses the group.
    g->paused = paused != 0;
    return AUDIO_OK;
}

int32_t audio_group_get_paused(audio_group* g, int32_t* paused)
{
    GROUP_ENTER("ChannelGroup::getPaused", "%s", audio_group_live(g) ? g->name.c_str() : "?");
    if (paused == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *paused = g->paused ? 1 : 0;
    return AUDIO_OK;
}

// True when ancestor is g itself or on g's parent chain. The walk ends at the master, whose parent
// is null, and addGroup refuses any move that would close a loop.
static bool group_under(const audio_group* g, const audio_group* ancestor)
{
    for (const audio_group* p = g; p != nullptr; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

int32_t audio_group_add_group(audio_group* g, audio_group* child)
{
    GROUP_ENTER("ChannelGroup::addGroup", "%s %s", audio_group_live(g) ? g->name.c_str() : "?",
                audio_group_live(child) ? child->name.c_str() : "?");
    // A group cannot go under itself or its own descendants, nor move the master.
    if (!audio_group_live(child) || child->parent == nullptr || group_under(g, child))
        return AUDIO_ERR_INVALID_PARAM;
    // The move is made only after the checks. With master M, A under M and B under A, addGroup(B,
    // A) fails because B's chain reaches A.
    child->parent = g;
    return AUDIO_OK;
}

int32_t audio_group_stop(audio_group* g)
{
    GROUP_ENTER("ChannelGroup::stop", "%s", audio_group_live(g) ? g->name.c_str() : "?");
    // Ends voices in g or in any group below it, so stopping the master ends every voice that has
    // a group. A voice with a null group never matches.
    for (audio_voice& v : g->system->voices)
        if (v.active && group_under(v.group, g))
            audio_end_voice(&v);
    return AUDIO_OK;
}

int32_t audio_group_release(audio_group* g)
{
    GROUP_ENTER("ChannelGroup::release", "%s", audio_group_live(g) ? g->name.c_str() : "?");
    audio_system* sys = g->system;
    // The master, the only group with no parent, is refused.
    if (g->parent == nullptr)
        return AUDIO_ERR_INVALID_PARAM; // the master group lives as long as the system
    audio_group* master = sys->groups.front();
    // Voices and direct child groups of g are moved to the master before g is freed, so nothing
    // keeps a pointer to it.
    for (audio_voice& v : sys->voices)
        if (v.group == g)
            v.group = master;
    for (audio_group* other : sys->groups)
        if (other->parent == g)
            other->parent = master;
    // Assumes g is still in the list; it is erased before being deleted.
    sys->groups.erase(std::find(sys->groups.begin(), sys->groups.end(), g));
    delete g;
    return AUDIO_OK;
}

// ---- Control -------------------------------------------------------------------

void platform_audio_set_version(uint32_t version)
{
    // This and the calls below are test controls: no handle check, no log line, no injected
    // result.
    audio_engine.version = version;
}

void platform_audio_set_driver_count(int32_t count)
{
    // A negative count is stored as 0.
    audio_engine.driver_count = count < 0 ? 0 : count;
}

void platform_audio_set_emulated(int32_t emulated)
{
    audio_engine.emulated = emulated != 0;
}

void platform_audio_set_cd_drives(const char* const* names, int32_t count)
{
    audio_engine.cd_drives.clear();
    audio_engine.cd_drives_set = true;
    // Keeps at most 32 names, and a null entry becomes an empty name. The list is marked as set
    // even when it ends up empty.
    for (int32_t k = 0; names != nullptr && k < count && k < 32; ++k)
        audio_engine.cd_drives.push_back(names[k] ? names[k] : "");
}

void platform_audio_set_update_ms(double ms)
{
    // Zero or a negative step restores the 1000/60 ms default.
    audio_engine.update_ms = ms > 0.0 ? ms : 1000.0 / 60.0;
}

void platform_audio_advance(double ms)
{
    // Mixes ms milliseconds, and only for an initialised system with a positive step.
    if (audio_engine.system != nullptr && audio_engine.system->initialised && ms > 0.0)
        audio_mix(audio_engine.system, ms);
}

double platform_audio_clock_ms(void)
{
    // Returns 0 when no system exists.
    return audio_engine.system ? audio_engine.system->clock_ms : 0.0;
}

void platform_audio_get_settings(struct platform_audio_settings* out)
{
    if (out == nullptr)
        return;
    *out = {};
    const audio_system* sys = audio_engine.system;
    if (sys == nullptr)
        return;
    *out = {1,
            sys->initialised ? 1 : 0,
            sys->inits,
            sys->driver,
            sys->rate,
            sys->format,
            sys->resampler,
            sys->speaker_mode,
            sys->software_channels,
            sys->max_channels,
            sys->dsp_length,
            sys->dsp_count,
            sys->stream_size,
            sys->stream_unit};
}

// Reports the first group with this exact name and returns 1, or 0 when none matches. The master's
// parent comes back as an empty string.
int32_t platform_audio_group(const char* name, float* volume, int32_t* paused, char* parent, int32_t parent_bytes)
{
    if (name == nullptr || audio_engine.system == nullptr)
        return 0;
    for (const audio_group* g : audio_engine.system->groups) {
        if (g->name != name)
            continue;
        if (volume)
            *volume = g->volume;
        if (paused)
            *paused = g->paused ? 1 : 0;
        copy_name(parent, parent_bytes, g->parent ? g->parent->name : "");
        return 1;
    }
    return 0;
}

int32_t platform_audio_get_voice(int32_t index, struct platform_audio_voice* out)
{
    const audio_system* sys = audio_engine.system;
    if (sys == nullptr || out == nullptr || index < 0 || (size_t)index >= sys->voices.size())
        return 0;
    // The index runs over every voice record, not just max_channels. An inactive record returns 0
    // and leaves out untouched.
    const audio_voice& v = sys->voices[(size_t)index];
    if (!v.active)
        return 0;
    *out = {};
    // Names are truncated to fit the fixed arrays in out.
    copy_name(out->sound_name, sizeof out->sound_name, v.sound->name);
    copy_name(out->group, sizeof out->group, v.group ? v.group->name : "");
    out->volume = v.volume;
    out->frequency = v.frequency;
    out->pan = v.pan;
    out->muted = v.muted;
    out->paused = v.paused;
    out->looping = v.looping;
    out->loops_left = v.loops_left;
    out->position = v.position;
    return 1;
}

int32_t platform_audio_live_sounds(void)
{
    return (int32_t)audio_engine.sounds.size();
}

// Restores only the test controls, the sample limit and capture; any live system and its sounds
// are left as they are.
void platform_audio_reset(void)
{
    audio_engine.version = AUDIO_ENGINE_VERSION;
    audio_engine.driver_count = 1;
    audio_engine.emulated = false;
    audio_engine.cd_drives.clear();
    audio_engine.cd_drives_set = false;
    audio_engine.update_ms = 1000.0 / 60.0;
    platform_audio_set_sample_limit(0);
    audio_capture_close();
}
