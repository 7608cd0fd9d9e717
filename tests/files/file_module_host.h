// The file module in the stand-in host, each test in a fresh scratch folder
// that is also the current directory.
#pragma once

#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_api.h"
#include "support/python_model.h"

namespace fs = std::filesystem;

class FileModule : public ::testing::Test {
protected:
    fs::path old_cwd;
    fs::path root;

    // Extra modules the test loads beside the file module.
    virtual std::vector<std::string> modules() const { return {"file"}; }

    void SetUp() override
    {
        old_cwd = fs::current_path();
        char name[] = "/tmp/trv_file_module_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        fs::current_path(root);
        ASSERT_TRUE(host_start_list(modules()));
        host_errors().clear();
    }

    void TearDown() override
    {
        host_stop();
        fs::current_path(old_cwd);
        fs::remove_all(root);
    }

    static void make(const std::string& name, const std::string& bytes)
    {
        fs::path p(name);
        if (p.has_parent_path())
            fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    static std::string bytes_of(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static int32_t constant(const char* name)
    {
        int32_t value = 0;
        EXPECT_TRUE(host_constant(name, &value)) << name;
        return value;
    }

    static int32_t global(const char* name) { return *host_mem(host_global_offset(name)); }
    static void set_global(const char* name, int32_t value) { *host_mem(host_global_offset(name)) = value; }

    // unit_size as a script sets it, then applied by one frame.
    static void use_unit(int32_t unit)
    {
        set_global("unit_size", unit);
        host_run_frames(1);
    }

    // The run-time errors since the last call, cleared: "code FUNCTION
    // position value", a file-name error giving its text as the value.
    static std::string take_errors()
    {
        std::string text;
        for (const host_error& e : host_errors()) {
            std::string value = e.is_file_name ? e.file_name : std::to_string(e.value);
            text += (text.empty() ? "" : "; ") + std::to_string(e.code) + " " + e.function + " " +
                    std::to_string(e.position) + " " + value;
        }
        host_errors().clear();
        return text;
    }

    // Bytes of data memory from an int offset.
    static std::string memory_bytes(int32_t offset, size_t count)
    {
        return std::string((const char*)host_mem(offset), count);
    }
};
