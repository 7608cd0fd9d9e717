// Loading and unloading modules, and running their hooks.
#include <dirent.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>

#include "host_state.h"
#include "sdl_control.h"

#ifndef TRV_DEFAULT_MODULE_DIR
// The current folder is used when the build gives no module folder.
#define TRV_DEFAULT_MODULE_DIR "."
#endif

host_state host;

static const char* const MODULE_PREFIX = "TRV_win32mod_";
static const char* const MODULE_SUFFIX = ".so";

// Precedence is the requested folders, then $TRV_MODULE_DIR, then the build default; an empty
// string counts as unset.
static std::string module_dirs(const char* requested)
{
    if (requested && *requested)
        return requested;
    const char* env = getenv("TRV_MODULE_DIR");
    return env && *env ? env : TRV_DEFAULT_MODULE_DIR;
}

static std::vector<std::string> split_dirs(const std::string& dirs)
{
    std::vector<std::string> out;
    size_t start = 0;
    // The <= test also takes the piece after the last colon. Empty pieces are skipped: "a::b:"
    // gives a and b.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        if (end > start)
            out.push_back(dirs.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The process-control module registers the locals 0..26 and the graphics
// module 27..44, which every module reads by index: they go first.
static std::vector<std::string> load_order(const std::vector<std::string>& names)
{
    std::vector<std::string> order;
    // stdmain and graphics2D go first when present. The rest follow in the given order, and
    // repeats are dropped.
    for (const char* first : {"stdmain", "graphics2D"})
        if (std::find(names.begin(), names.end(), first) != names.end())
            order.push_back(first);
    for (const std::string& n : names)
        if (std::find(order.begin(), order.end(), n) == order.end())
            order.push_back(n);
    return order;
}

std::vector<std::string> host_available_modules(const char* module_dir)
{
    std::vector<std::string> names;
    size_t prefix = strlen(MODULE_PREFIX), suffix = strlen(MODULE_SUFFIX);
    for (const std::string& dir : split_dirs(module_dirs(module_dir))) {
        DIR* d = opendir(dir.c_str());
        if (d == nullptr)
            continue;
        while (dirent* e = readdir(d)) {
            std::string file = e->d_name;
            // Only names longer than prefix plus suffix qualify, so the module name is never
            // empty.
            if (file.size() > prefix + suffix && file.compare(0, prefix, MODULE_PREFIX) == 0 &&
                file.compare(file.size() - suffix, suffix, MODULE_SUFFIX) == 0)
                names.push_back(file.substr(prefix, file.size() - prefix - suffix));
        }
        closedir(d);
    }
    // Sorting and deduplicating merges a module found in several folders before load_order
    // reorders the list.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return load_order(names);
}

static std::string module_path(const std::string& name)
{
    for (const std::string& dir : split_dirs(host.module_dirs)) {
        std::string path = dir + "/" + MODULE_PREFIX + name + MODULE_SUFFIX;
        // The first folder holding a readable file wins. An empty path means none does.
        if (access(path.c_str(), R_OK) == 0)
            return path;
    }
    return "";
}

static bool load_module(const std::string& name, const registration_row* row)
{
    std::string path = module_path(name);
    if (path.empty()) {
        fprintf(stderr, "host: module %s%s%s not found in %s\n", MODULE_PREFIX, name.c_str(), MODULE_SUFFIX,
                host.module_dirs.c_str());
        return false;
    }
    // RTLD_NOW resolves every symbol at load, so failures show here. RTLD_LOCAL keeps one module's
    // symbols from binding in later ones.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        fprintf(stderr, "host: cannot load %s: %s\n", path.c_str(), dlerror());
        return false;
    }
    // The handle is recorded before the entry lookup, so host_stop closes it even when the lookup
    // fails.
    host.modules.push_back({name, handle});
    auto entry = (main_library_exports_fn)dlsym(handle, "MainLibraryExports");
    if (entry == nullptr) {
        fprintf(stderr, "host: %s has no MainLibraryExports\n", path.c_str());
        return false;
    }
    // The module name is set during the call so registrations arriving through the row can be
    // tagged with it.
    host.registering = name;
    int32_t result = entry(row);
    host.registering.clear();
    // A result other than 1 only prints a warning; the load still counts as successful.
    if (result != 1)
        fprintf(stderr, "host: MainLibraryExports of %s returned %d\n", name.c_str(), result);
    return true;
}

static void unload_modules()
{
    // Modules are closed in reverse load order.
    for (size_t k = host.modules.size(); k-- > 0;)
        dlclose(host.modules[k].handle);
    host.modules.clear();
}

void run_hooks(int32_t id, bool reverse)
{
    // A copy: a hook may not register, but the list must not move under us.
    std::vector<host_hook> hooks = host.hooks;
    // Exit hooks run in reverse, so later modules shut down before those they were loaded after.
    if (reverse)
        std::reverse(hooks.begin(), hooks.end());
    for (const host_hook& h : hooks) {
        if (h.id != id)
            continue;
        if (h.with_context)
            h.with_context(&host.context);
        else if (h.plain)
            h.plain();
    }
}

// Points the context at the host's vectors; it must run after memory and stack are assigned, since
// their data pointers change when resized.
static void init_context()
{
    host_context& c = host.context;
    c = host_context();
    c.stack = host.stack.data();
    c.stack_index = &host.stack_index;
    c.mem = host.memory.data();
    c.mem_bytes = (uint8_t*)host.memory.data();
    c.processes = &host.processes;
    c.data_size = host.options.data_size;
    c.temp_string_slots = host.temp_slots;
    c.temp_string_index = &host.temp_index;
    c.services = &host.services;
    records_init_callbacks();
    window_services_init();
}

bool host_start_list(const std::vector<std::string>& modules, const host_options& options)
{
    // Stopping first means a second start runs the exit hooks and unloads the modules of the
    // first.
    host_stop();
    records_clear();
    host = host_state();
    host.options = options;
    host.module_dirs = module_dirs(options.module_dir);
    // The resolved folders are copied into host.module_dirs, so the caller's pointer is not kept.
    host.options.module_dir = nullptr;
    if (options.data_size < 1 || options.data_size > (1 << 26)) {
        fprintf(stderr, "host: data_size %d out of range\n", options.data_size);
        return false;
    }
    // The sizes are offset 0, then 1..data_size, then the reserved area.
    host.memory.assign((size_t)options.data_size + 1 + HOST_RESERVED_INTS, 0);
    host.stack.assign(HOST_STACK_INTS, 0);
    init_context();
    // The process module's `system` asks the environment whether it may run
    // commands.
    if (options.allow_system)
        setenv("TRV_ALLOW_SYSTEM", "1", 1);
    else
        unsetenv("TRV_ALLOW_SYSTEM");

    registration_row row;
    registry_fill_row(&row);
    // started is set before loading, so host_stop on a failed load unloads the modules loaded so
    // far.
    host.started = true;
    for (const std::string& name : load_order(modules)) {
        if (!load_module(name, &row)) {
            host_stop();
            return false;
        }
    }
    if (!registry_finish_layout()) {
        host_stop();
        return false;
    }
    // Without hooks, hooks_ran stays false and host_stop skips the exit hooks too.
    if (options.run_hooks) {
        host.hooks_ran = true;
        run_hooks(HOOK_INIT, false);
    }
    return true;
}

bool host_start(std::initializer_list<const char*> modules, const host_options& options)
{
    std::vector<std::string> names(modules.begin(), modules.end());
    return host_start_list(names, options);
}

void host_stop()
{
    // Stopping a host that never started does nothing.
    if (!host.started)
        return;
    if (host.hooks_ran)
        run_hooks(HOOK_EXIT, true);
    unload_modules();
    unsetenv("TRV_ALLOW_SYSTEM");
    host = host_state();
}

host_context* host_ctx()
{
    return &host.context;
}

void host_run_frames(int n)
{
    // Each frame pumps events, runs the frame hooks in load order, then frees the blocks of killed
    // processes.
    for (int k = 0; k < n; ++k) {
        platform_pump_events(); // nothing while headless
        run_hooks(HOOK_FRAME, false);
        processes_free_killed();
    }
}
