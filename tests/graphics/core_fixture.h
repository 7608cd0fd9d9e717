// The graphics module's own code, started with a minimal host context of
// its own (no script memory, no other modules) and stopped after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/core/graphics_state.h"
#include "graphics/module/hooks.h"

// Starts the graphics module on an 800 x 600, 32-bit desktop, with hooks that only record. Fatal
// texts and error codes go to lists that are cleared before each test, variable lookups fail with
// -1, and raised hooks are dropped.
class GraphicsCore : public ::testing::Test {
protected:
    // These lists are static because the recording hooks are plain static functions passed as
    // pointers, with no fixture object to reach.
    static inline std::vector<std::string> fatal_texts;
    static inline std::vector<int32_t> error_codes;
    host_services services{};
    host_context hc{};

    static int32_t no_variable(int32_t, const char*) { return -1; }
    static void record_fatal(int32_t, const char* text) { fatal_texts.push_back(text); }
    static void record_error(int32_t code, const char*, int32_t, int32_t) { error_codes.push_back(code); }
    static void record_file_error(int32_t code, const char*, int32_t, const char*) { error_codes.push_back(code); }
    static void no_hook(int32_t) {}

    void SetUp() override
    {
        fatal_texts.clear();
        error_codes.clear();
        services.desktop_width = 800;
        services.desktop_height = 600;
        services.desktop_depth = 32;
        hc.services = &services;
        hc.find_variable = no_variable;
        hc.fatal_error = record_fatal;
        hc.runtime_error = record_error;
        hc.runtime_file_error = record_file_error;
        hc.raise_hook = no_hook;
        // graphics_init runs only after every field of hc is set. Any fatal text it records fails
        // the setup, and TearDown's graphics_exit stops the module after each test.
        graphics_init(&hc);
        ASSERT_TRUE(fatal_texts.empty());
    }

    void TearDown() override { graphics_exit(); }
};
