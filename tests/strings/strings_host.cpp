/*
 * Starts the host with the strings module once for the whole test program and stops it after the
 * last test, through a gtest global environment. The helpers wrap host calls, make strings with a
 * capacity, read text back, and empty the shared error list so that each check sees only new
 * errors. model_lines writes input lines to a temporary file and hands its path to a Python model
 * script.
 */
#include "strings/strings_host.h"

#include <stdio.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "support/python_model.h"

namespace {

struct strings_host_environment : ::testing::Environment {
    void SetUp() override { ASSERT_TRUE(host_start({"strings"})); }
    void TearDown() override { host_stop(); }
};

// The static initializer registers the environment before main runs, so SetUp runs ahead of every
// test.
const auto* strings_environment = ::testing::AddGlobalTestEnvironment(new strings_host_environment);

} // namespace

int32_t call_strings(const char* name, const std::vector<host_arg>& args)
{
    return host_call_args(name, args);
}

int32_t new_text(const std::string& bytes, int32_t capacity)
{
    return host_new_string(bytes.c_str(), capacity);
}

std::string text_at(int32_t offset)
{
    return std::string(host_text(offset));
}

std::vector<host_error> take_errors()
{
    // The list is copied before clearing, so the caller gets all errors recorded since the last
    // call.
    std::vector<host_error> errors = host_errors();
    host_errors().clear();
    return errors;
}

int32_t stack_level()
{
    return *host_ctx()->stack_index;
}

std::string describe_call(const char* function, const std::vector<host_arg>& args)
{
    std::string out = std::string(function) + "(";
    for (const host_arg& a : args)
        out += (a.is_text ? "\"" + std::string(a.text) + "\"" : std::to_string(a.value)) + " ";
    return out + ")";
}

std::string hex_bytes(const std::string& bytes)
{
    // An empty text becomes "-" so that a line of space-separated fields still has one field for
    // it.
    if (bytes.empty())
        return "-";
    std::string out;
    char buf[3];
    for (unsigned char c : bytes) {
        snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

std::vector<std::string> model_lines(const char* script, const std::string& command,
                                     const std::vector<std::string>& input)
{
    // mkstemp replaces the XXXXXX with a unique name and fails with a negative descriptor.
    char path[] = "/tmp/trv_strings_model_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) {
        ADD_FAILURE() << "cannot make a file for " << script;
        return {};
    }
    FILE* f = fdopen(fd, "w");
    for (const std::string& line : input)
        fprintf(f, "%s\n", line.c_str());
    fclose(f);
    // With an empty command only the path is passed to the script.
    std::string args = command.empty() ? path : command + " " + path;
    std::vector<std::string> lines = python_model_lines(std::string("tests/strings/") + script, args);
    remove(path);
    return lines;
}
