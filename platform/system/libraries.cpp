// Library loading by name. The stand-ins the modules load at run time are
// records in one table; a handle is the address of its record, so a handle
// from anywhere else is recognised as foreign and refused.
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <mutex>

#include "platform/system/platform.h"
#include "platform/system/platform_internal.h"

// The table holds the built-ins and the registered libraries, 32 at most. A name must fit in 64
// bytes with its terminator.
enum { LIBRARY_SLOTS = 32, LIBRARY_NAME_BYTES = 64 };

struct library_record {
    char name[LIBRARY_NAME_BYTES];
    const struct platform_export* exports; // may be null: nothing exported yet
    // While set, loads of this library fail; references already counted and exports are left
    // alone.
    int missing;
    // Loads minus frees; platform_get_proc answers only while this is above 0.
    int32_t references;
};

// These take the first slots; they have no exports until a table is registered for them.
static const char* const built_in_libraries[] = {"DDRAW.DLL", "DINPUT8.DLL"};

// Only the first library_count records are in use. Records are never removed, so a handle stays
// the same address for the whole process.
static library_record libraries[LIBRARY_SLOTS];
static int library_count;
static std::mutex library_lock;

// Fills the built-ins on first use; callers hold library_lock. record_of does not call this, but
// no handle can match while library_count is still 0.
static void add_built_ins(void)
{
    if (library_count > 0)
        return;
    for (const char* name : built_in_libraries) {
        strcpy(libraries[library_count].name, name);
        ++library_count;
    }
}

// Matching ignores case, so "ddraw.dll" finds the "DDRAW.DLL" record.
static library_record* find_library(const char* name)
{
    add_built_ins();
    if (name == nullptr)
        return nullptr;
    for (int k = 0; k < library_count; ++k) {
        if (strcasecmp(libraries[k].name, name) == 0)
            return &libraries[k];
    }
    return nullptr;
}

// Only the exact address of a record in use matches; any other pointer gives null.
static library_record* record_of(void* handle)
{
    for (int k = 0; k < library_count; ++k) {
        if (handle == &libraries[k])
            return &libraries[k];
    }
    return nullptr;
}

// The load is logged before the lookup, so failed loads appear in the call log too. A name too
// long for the line buffer is cut short in the log.
void* platform_load_library(const char* name)
{
    char line[LIBRARY_NAME_BYTES + 16];
    snprintf(line, sizeof line, "load_library %s", name ? name : "(null)");
    platform_log_call(line);
    std::lock_guard<std::mutex> hold(library_lock);
    library_record* lib = find_library(name);
    if (lib == nullptr || lib->missing)
        return nullptr;
    ++lib->references;
    return lib;
}

// A name too long for a record, or a new name once all slots are taken, is dropped without notice.
// Registering again keeps the library's references.
void platform_register_library(const char* name, const struct platform_export* exports)
{
    if (name == nullptr || strlen(name) >= LIBRARY_NAME_BYTES)
        return;
    std::lock_guard<std::mutex> hold(library_lock);
    library_record* lib = find_library(name);
    if (lib == nullptr) {
        if (library_count == LIBRARY_SLOTS)
            return;
        lib = &libraries[library_count++];
        strcpy(lib->name, name);
    }
    lib->exports = exports;
}

void platform_set_library_missing(const char* name, int missing)
{
    std::lock_guard<std::mutex> hold(library_lock);
    if (library_record* lib = find_library(name))
        lib->missing = missing != 0;
}

// Scans the export table up to its null name; the library must have at least one reference and a
// table.
void (*platform_get_proc(void* handle, const char* proc))(void)
{
    std::lock_guard<std::mutex> hold(library_lock);
    library_record* lib = record_of(handle);
    if (lib == nullptr || lib->references == 0 || lib->exports == nullptr || proc == nullptr)
        return nullptr;
    for (const platform_export* e = lib->exports; e->name != nullptr; ++e) {
        if (strcmp(e->name, proc) == 0)
            return e->proc;
    }
    return nullptr;
}

// Returns 0 once references reach 0, so extra frees never drive the count below zero.
int32_t platform_free_library(void* handle)
{
    std::lock_guard<std::mutex> hold(library_lock);
    library_record* lib = record_of(handle);
    if (lib == nullptr || lib->references == 0)
        return 0;
    --lib->references;
    return 1;
}

int32_t platform_library_references(const char* name)
{
    std::lock_guard<std::mutex> hold(library_lock);
    library_record* lib = find_library(name);
    return lib ? lib->references : 0;
}

// Clears only the missing flags; references and registered tables stay.
void reset_libraries(void)
{
    std::lock_guard<std::mutex> hold(library_lock);
    add_built_ins();
    for (int k = 0; k < library_count; ++k)
        libraries[k].missing = 0;
}
