// trv_host_cli registrations [MODULE...]: loads the modules as the host does
// and prints every registration in the order received.
#include <stdio.h>
#include <string.h>

#include "host_api.h"

static int usage()
{
    fprintf(stderr, "usage: trv_host_cli registrations [MODULE...]\n");
    return 2;
}

int main(int argc, char** argv)
{
    if (argc < 2 || strcmp(argv[1], "registrations") != 0)
        return usage();
    std::vector<std::string> modules(argv + 2, argv + argc);
    if (modules.empty())
        modules = host_available_modules();
    if (modules.empty()) {
        fprintf(stderr, "trv_host_cli: no modules found\n");
        return 1;
    }
    host_options options;
    options.run_hooks = false;
    if (!host_start_list(modules, options))
        return 1;
    for (const host_registration& r : host_registrations())
        printf("%s\n", format_registration(r).c_str());
    host_stop();
    return 0;
}
