/*
 * Starts one private Xvfb server for the whole test program through a googletest global
 * environment, then points DISPLAY, the SDL video backend and SDL's disk audio driver at it
 * through the process environment. When a tool is missing or the server or SDL cannot come up, the
 * reason is kept in `missing` and the SDL tests skip instead of failing. The free functions run X
 * command-line tools through a shell against that display and parse what they print: screenshots,
 * window lookup by title, window placement and pointer position. x_eventually polls any such
 * check, because the server and the backend answer asynchronously.
 */
#include "x_display.h"

#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sdl_control.h"

extern char** environ;

namespace {

// `command -v` exits with status 0 only when the shell finds the name, so a zero result from
// system means the tool is on the path.
bool have_tool(const char* name)
{
    return system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

class XServer : public ::testing::Environment {
public:
    std::string missing;
    pid_t server = 0;
    std::string audio_file;

    void SetUp() override
    {
        // Every tool is checked before anything starts, so one missing tool skips every SDL test
        // with its name instead of failing partway through.
        for (const char* tool : {"Xvfb", "xdotool", "import", "xprop"}) {
            if (!have_tool(tool)) {
                missing = std::string(tool) + " is not installed (./run setup installs it): SDL backend tests skipped";
                return;
            }
        }
        // The server writes its display number to a pipe once it listens.
        int fds[2];
        // With -displayfd, Xvfb picks a free display itself and writes its number to this
        // descriptor, so parallel test programs do not need to agree on a display.
        if (pipe(fds) != 0) {
            missing = "no pipe for Xvfb";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT) + "x24";
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              screen.c_str(), "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child needs only the write end; closing the read end there leaves this process as
        // the pipe's only reader.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
        const int spawned = posix_spawnp(&server, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Closing the parent's copy of the write end lets read return end-of-file when the server
        // dies before writing, instead of blocking forever.
        close(fds[1]);
        // The number may come in more than one write; the server stops when
        // the pipe closes before the newline.
        std::string number;
        char c = 0;
        // A failed spawn skips the loop and leaves c at 0. At most 16 characters are read, so an
        // over-long answer also ends without a newline and counts as a failed start.
        while (spawned == 0 && number.size() < 16 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (c != '\n' || number.empty()) {
            missing = "Xvfb did not start: SDL backend tests skipped";
            return;
        }
        // The variables are overwritten in this process, so SDL and every shell that x_tool opens
        // later use the private server.
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("TRV_BACKEND", "sdl", 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // Sound goes to a file, as fast as the mixer fills it.
        audio_file = "/tmp/trv-sdl-audio-" + std::to_string(getpid()) + ".raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", audio_file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        if (!platform_sdl_active())
            missing = "SDL cannot open the Xvfb display here (an emulated build?): SDL backend tests skipped";
    }

    void TearDown() override
    {
        if (server > 0) {
            kill(server, SIGTERM);
            // Waiting for the terminated server reaps it, so no zombie is left behind.
            waitpid(server, nullptr, 0);
        }
        if (!audio_file.empty())
            unlink(audio_file.c_str());
    }
};

// Registering during static initialisation makes googletest run SetUp before the first test;
// googletest takes ownership of the object.
XServer* x_server = static_cast<XServer*>(::testing::AddGlobalTestEnvironment(new XServer));

} // namespace

const std::string& x_display_missing(void)
{
    return x_server->missing;
}

std::string x_tool(const std::string& command)
{
    std::string out;
    // popen goes through the shell, so commands may use pipes and redirections. When the pipe
    // cannot be opened, the result is an empty string, just as for a command that prints nothing.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::vector<uint8_t> x_screenshot(int32_t x, int32_t y, int32_t width, int32_t height)
{
    char command[256];
    snprintf(command, sizeof command, "import -window root -crop %dx%d+%d+%d +repage -depth 8 rgb:- 2>/dev/null", width,
             height, x, y);
    const std::string bytes = x_tool(command);
    // Anything other than exactly three bytes per pixel counts as failure; a 10 x 4 crop must
    // yield 120 bytes.
    if (bytes.size() != (size_t)width * (size_t)height * 3)
        return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string x_window_named(const std::string& title)
{
    // The ^ and $ anchors make xdotool's pattern match the whole title only, and head keeps the
    // first of several matches.
    std::string id = x_tool("xdotool search --name '^" + title + "$' 2>/dev/null | head -1");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return id;
}

bool x_window_shown_at(const std::string& id, int32_t x, int32_t y)
{
    const std::string info = x_tool("xwininfo -id " + id + " 2>/dev/null");
    // A missing label yields INT32_MIN, which no screen coordinate equals, so the check fails.
    auto number_after = [&](const char* label) {
        const size_t at = info.find(label);
        return at == std::string::npos ? INT32_MIN : atoi(info.c_str() + at + strlen(label));
    };
    return info.find("Map State: IsViewable") != std::string::npos && number_after("Absolute upper-left X:") == x &&
           number_after("Absolute upper-left Y:") == y;
}

bool x_pointer_at(int32_t x, int32_t y)
{
    int px = 0, py = 0;
    const std::string where = x_tool("xdotool getmouselocation 2>/dev/null");
    return sscanf(where.c_str(), "x:%d y:%d", &px, &py) == 2 && px == x && py == y;
}

bool x_eventually(const std::function<bool()>& check)
{
    // 200 tries with 50 ms pauses give the ten seconds, plus the time the checks take. The extra
    // try after the loop follows the last pause.
    for (int32_t attempt = 0; attempt < 200; ++attempt) {
        if (check())
            return true;
        usleep(50000);
    }
    return check();
}

// The system bus library SDL starts keeps a buffer to the end of the
// process, outside anything the runtime can free; the leak checker of the
// sanitizer build leaves it alone.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions(void)
{
    return "leak:libdbus-1.so\n";
}
