// The graphics module in the stand-in host with the graphic-file fixtures
// written by graphic_files.py into a fresh folder, once per test program.
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/graphics/graphics_host.h"

class FilesHost : public GraphicsHost {
protected:
    static inline std::string folder;

    static void SetUpTestSuite()
    {
        if (!folder.empty())
            return;
        char name[] = "/tmp/trv_graphic_files_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        atexit(remove_folder);
        std::string command =
            "/usr/bin/python3 " + std::string(TRV_SOURCE_DIR) + "/tests/graphics/formats/graphic_files.py " + folder;
        ASSERT_EQ(system(command.c_str()), 0) << command;
    }

    // Names handed to script calls stay alive to the end of the program, so
    // tables of calls can hold them.
    static const char* kept(const std::string& text)
    {
        static std::deque<std::string> texts;
        return texts.emplace_back(text).c_str();
    }

    static void remove_folder()
    {
        std::string command = "rm -rf '" + folder + "'";
        if (system(command.c_str()) != 0)
            fprintf(stderr, "could not remove %s\n", folder.c_str());
    }

    static const char* path(const std::string& name) { return kept(folder + "/" + name); }

    // A file written by a test, in the fixture folder; removed first.
    static const char* output(const std::string& name)
    {
        const char* p = path(name);
        unlink(p);
        return p;
    }

    static std::vector<uint8_t> bytes_of(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    // A name the file layer cannot create: with a drive given it tries the
    // name alone, and the folder is not there.
    static const char* uncreatable(const std::string& name) { return kept("C:" + folder + "/no_such_folder/" + name); }

    static bool exists(const std::string& p) { return access(p.c_str(), F_OK) == 0; }

    // Switches the screen depth: through set_mode where it is there,
    // else by applying the depth to the current mode directly.
    static void use_depth(int32_t bpp)
    {
        if (host_call("set_mode", {320, 200, bpp}) != MIN_INT && device()->video_info->bpp == bpp)
            return;
        device()->video_info->bpp = bpp;
        ASSERT_TRUE(device()->apply_video_mode());
        host_errors().clear();
    }

    // The run-time errors since the last call, cleared: "code FUNCTION
    // position value", the value of a file-name error being the name's last
    // component.
    static std::string take_errors()
    {
        std::string text;
        for (const host_error& e : host_errors()) {
            std::string value = std::to_string(e.value);
            if (e.is_file_name)
                value = e.file_name.substr(e.file_name.find_last_of('/') + 1);
            text += (text.empty() ? "" : "; ") + std::to_string(e.code) + " " + e.function + " " +
                    std::to_string(e.position) + " " + value;
        }
        host_errors().clear();
        return text;
    }

    static graphic_slot* slot(int32_t file, int32_t code) { return device()->get_graphic_slot(file, code); }

    static graphic* graphic_at(int32_t file, int32_t code)
    {
        graphic_slot* s = slot(file, code);
        return s ? s->graphic : nullptr;
    }

    static int32_t live_graphics() { return device()->graphic_registry->count; }

    // Fixture palettes in 6-bit components (graphic_files.py): component k
    // of color i is (i * seed + 11 * k) mod 64; A has seed 5, B seed 7.
    static int32_t fixture_color(int32_t seed, int32_t i, int32_t k) { return (i * seed + 11 * k) % 64; }

    static std::vector<uint8_t> fixture_palette(int32_t seed)
    {
        std::vector<uint8_t> rgb;
        for (int32_t i = 0; i < 256; ++i)
            for (int32_t k = 0; k < 3; ++k)
                rgb.push_back((uint8_t)(fixture_color(seed, i, k) * 4));
        return rgb;
    }

    // The PCX fixtures' palette, in 8-bit components.
    static std::vector<uint8_t> pcx_fixture_palette()
    {
        std::vector<uint8_t> rgb;
        for (int32_t i = 0; i < 256; ++i)
            for (int32_t k = 0; k < 3; ++k)
                rgb.push_back((uint8_t)((i * 3 + k * 85) % 256));
        return rgb;
    }

    static std::vector<uint8_t> palette()
    {
        std::vector<uint8_t> rgb(768);
        device()->get_palette(rgb.data());
        return rgb;
    }

    static std::vector<uint32_t> pixels_of(const graphic* g)
    {
        std::vector<uint32_t> out;
        for (int32_t i = 0; i < g->pixel_count; ++i) {
            if (g->depth == 8)
                out.push_back(((const uint8_t*)g->pixels)[i]);
            else if (g->depth == 16)
                out.push_back(((const uint16_t*)g->pixels)[i]);
            else
                out.push_back(((const uint32_t*)g->pixels)[i]);
        }
        return out;
    }
};
