// A fresh folder under /tmp for a test to work in, so that whatever the code
// writes (debug files, fixtures, saved files) lands there and goes with it.
// enter() in SetUp, through ASSERT_NO_FATAL_FAILURE; leave() in TearDown.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

struct scratch_folder {
    std::string path;     // empty until entered
    std::string previous; // the working folder to go back to

    // Makes /tmp/<prefix>-XXXXXX and makes it the working folder.
    void enter(const char* prefix)
    {
        char here[4096];
        previous = getcwd(here, sizeof here) ? here : ".";
        std::string name = std::string("/tmp/") + prefix + "-XXXXXX";
        ASSERT_NE(mkdtemp(name.data()), nullptr) << name;
        path = name;
        ASSERT_EQ(chdir(path.c_str()), 0) << path;
    }

    // Goes back to the previous folder and removes this one with all it holds.
    void leave()
    {
        if (path.empty())
            return;
        EXPECT_EQ(chdir(previous.c_str()), 0);
        EXPECT_EQ(system(("rm -rf '" + path + "'").c_str()), 0);
        path.clear();
    }
};
