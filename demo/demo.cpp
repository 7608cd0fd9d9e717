// The demo for now: loads every module that is built into the stand-in host,
// starts a few processes, runs a few frames and says what each module
// registered.
#include <stdio.h>

#include <map>
#include <string>

#include "host_api.h"

static const int FRAMES = 10;

static void print_summary()
{
    // Counts by kind, per module, in load order.
    std::vector<std::string> order;
    std::map<std::string, std::map<std::string, int>> counts;
    for (const host_registration& r : host_registrations()) {
        if (counts.find(r.module) == counts.end())
            order.push_back(r.module);
        ++counts[r.module][registration_kind_name(r.kind)];
    }
    for (const std::string& module : order) {
        printf("  %-12s", module.c_str());
        const char* separator = " ";
        for (const auto& [kind, n] : counts[module]) {
            printf("%s%s %d", separator, kind.c_str(), n);
            separator = ", ";
        }
        printf("\n");
    }
}

int main()
{
    std::vector<std::string> modules = host_available_modules();
    if (modules.empty()) {
        fprintf(stderr, "trv_demo: no modules found (build first, or set TRV_MODULE_DIR)\n");
        return 1;
    }
    printf("Tarvo demo: loading %zu module(s) into the stand-in host\n", modules.size());
    if (!host_start_list(modules))
        return 1;
    print_summary();

    host_context* hc = host_ctx();
    int32_t main_process = host_new_process(hc->data_size + 1);
    for (int k = 0; k < 4; ++k)
        host_new_process(hc->data_size + 2);
    host_run_frames(FRAMES);
    printf("ran %d frames with %d processes\n", FRAMES,
           (hc->processes->last_id - hc->processes->first_id) / hc->processes->id_step + 1);
    if (host_has_function("exists", 1) && host_has_function("signal", 2)) {
        host_set_current(main_process);
        host_call("signal", {hc->data_size + 2, 0});   // s_kill to every process of type 2
        printf("after signal(s_kill): exists(type 2) = %d, exists(main) = %d\n",
               host_call("exists", {hc->data_size + 2}), host_call("exists", {main_process}));
    }
    printf("errors recorded: %zu, fatal errors: %zu\n", host_errors().size(), host_fatal_errors().size());
    host_stop();
    return 0;
}
