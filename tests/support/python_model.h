// Runs an independent Python model and returns its output lines. The models
// live beside their tests and are written separately from the module code.
#pragma once

#include <stdio.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

// Runs /usr/bin/python3 on a script below the source tree with arguments;
// the environment (TZ, for one) is passed on. An empty result fails the test.
inline std::vector<std::string> python_model_lines(const std::string& script, const std::string& args)
{
    std::string command = "/usr/bin/python3 " + std::string(TRV_SOURCE_DIR) + "/" + script + " " + args;
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return lines;
    }
    std::string line;
    for (int c = fgetc(pipe); c != EOF; c = fgetc(pipe)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back((char)c);
        }
    }
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    EXPECT_FALSE(lines.empty()) << command << " printed nothing";
    return lines;
}
