// A private X server (Xvfb, 640 x 480 at 24 bits) for the SDL backend's
// tests, started once per test program before anything asks the platform
// for its backend, and the X tools that look at it from outside.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

constexpr int32_t SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480;

// Empty when the SDL backend runs on the private server; else why not.
const std::string& x_display_missing(void);

#define REQUIRE_X_DISPLAY()                      \
    do {                                         \
        if (!x_display_missing().empty())        \
            GTEST_SKIP() << x_display_missing(); \
    } while (0)

// Runs a shell command against the private server; its standard output.
std::string x_tool(const std::string& command);

// The screen's pixels in a rectangle, packed RGB (empty on failure).
std::vector<uint8_t> x_screenshot(int32_t x, int32_t y, int32_t width, int32_t height);

// The X window id of the window titled exactly title ("" when none).
std::string x_window_named(const std::string& title);

// The window is mapped and its top left corner stands at x, y of the screen.
bool x_window_shown_at(const std::string& id, int32_t x, int32_t y);

// The pointer stands at x, y of the screen.
bool x_pointer_at(int32_t x, int32_t y);

// The server and the window backend answer in their own time, slowly on a
// busy machine: tries check (after a short pause when it failed) until it
// holds or ten seconds have gone by. The result of the last try.
bool x_eventually(const std::function<bool()>& check);
