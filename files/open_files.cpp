// Files that scripts open: fopen to fclose over the 256-entry handle table.
// Handles are odd (2s + 1) so a stray small number or a data offset is
// rarely taken for one. Transfers count in units of transfer_unit bytes.
#include <string.h>

#include "file_layer.h"
#include "files_state.h"
#include "script_memory.h"
#include "trv/script_errors.h"

namespace {

// The stream behind a handle, or null after reporting error 170.
FILE* handle_stream(host_context* hc, int32_t handle, const char* function, int32_t position)
{
    // Valid handles are odd, 1 to 511; handle 7 maps to slot 3. Zero, even or out-of-range
    // handles, and free slots, are reported with script_report rather than script_fail, and
    // callers then push MIN_INT.
    if (handle >= 1 && handle <= 2 * FILE_HANDLE_SLOTS - 1 && (handle & 1) != 0) {
        FILE* f = file_state.streams[(handle - 1) / 2];
        if (f != nullptr)
            return f;
    }
    script_report(hc, ERR_BAD_HANDLE, function, position, handle);
    return nullptr;
}

// A byte count rounded up to whole units, kept within int32.
int32_t whole_units(int64_t bytes, int32_t unit)
{
    // A negative byte count becomes -1. A count of 10 with unit 4 gives 3.
    if (bytes < 0)
        return -1;
    int64_t units = (bytes + unit - 1) / unit;
    return units > INT32_MAX ? INT32_MAX : (int32_t)units;
}

bool mode_characters_valid(const char* mode)
{
    // Allows only r, w, a and +, in any order or number, and the empty string. layer_mode later
    // gives 0 to any mode that does not start with r, w or a.
    return strspn(mode, "rwa+") == strlen(mode);
}

// The open_file mode of a script mode: r 1, w 2, a 3, and 3 more with '+'
// second; 0 (refused by open_file) for anything else.
int32_t layer_mode(const char* mode)
{
    // Only the second character is checked for '+': "r+" gives 4, "a+" gives 6, "wr" gives 2 and
    // "+r" gives 0.
    int32_t base = mode[0] == 'r' ? 1 : mode[0] == 'w' ? 2 : mode[0] == 'a' ? 3 : 0;
    if (base != 0 && mode[1] == '+')
        base += 3;
    return base;
}

// Null-safe character and line calls of the library.
int file_getc(FILE* f)
{
    // A null stream gives 0; EOF passes through, and script_fgetc turns it into 0.
    return f != nullptr ? fgetc(f) : 0;
}

// The length of the line read, 0 when nothing was read.
int32_t file_gets(char* buffer, int32_t size, FILE* f)
{
    if (buffer == nullptr || f == nullptr || size < 1 || fgets(buffer, size, f) == nullptr)
        return 0;
    // The result is strlen, so a line that starts with a NUL byte counts as 0, the same as a
    // failed read.
    return (int32_t)strlen(buffer);
}

int file_putc(int c, FILE* f)
{
    return f != nullptr ? fputc(c, f) : 0;
}

int file_puts(const char* text, FILE* f)
{
    return text != nullptr && f != nullptr ? fputs(text, f) : 0;
}

} // namespace

void script_fopen(host_context* hc)
{
    int32_t args[3] = {0, 0, 0};
    // With two arguments, args[2] stays 0 and the type defaults to "b".
    int32_t count = hc->arg_count == 3 ? 3 : 2;
    script_pop_args(hc, args, count);
    const char* mode = script_text(hc, args[1]);
    if (mode == nullptr || !mode_characters_valid(mode)) {
        if (mode == nullptr)
            script_fail(hc, ERR_BAD_OPEN_MODE, "FOPEN", 2, args[1]);
        else
            script_fail_file(hc, ERR_BAD_OPEN_MODE, "FOPEN", 2, mode);
        return;
    }
    const char* type = count == 3 ? script_text(hc, args[2]) : "b";
    if (type == nullptr || (type[0] != 'b' && type[0] != 't')) {
        if (type == nullptr)
            script_fail(hc, ERR_BAD_OPEN_MODE, "FOPEN", 3, args[2]);
        else
            script_fail_file(hc, ERR_BAD_OPEN_MODE, "FOPEN", 3, type);
        return;
    }
    // Checking the count first means the slot search below finds a free slot, as long as
    // open_count equals the number of non-null slots.
    if (file_state.open_count >= FILE_HANDLE_SLOTS) {
        script_fail(hc, ERR_TOO_MANY_FILES, "FOPEN", 0, 0);
        return;
    }
    int32_t slot = 0;
    while (file_state.streams[slot] != nullptr)
        ++slot;
    FILE* f = open_file(script_text(hc, args[0]), layer_mode(mode), type[0] == 'b' ? 1 : 0);
    if (f == nullptr) {
        // 0 marks failure, because every handle is odd.
        script_push(hc, 0);
        return;
    }
    file_state.streams[slot] = f;
    ++file_state.open_count;
    // Slot 0 gives handle 1 and slot 255 gives handle 511.
    script_push(hc, 2 * slot + 1);
}

void script_fwrite(host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    // Reads unit_size again, so a change made since the last frame is used for this call.
    refresh_transfer_unit();
    FILE* f = handle_stream(hc, args[2], "FWRITE", 3);
    if (f == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    int32_t unit = file_state.transfer_unit;
    // The product is taken in 64 bits so that it cannot overflow. A negative count gives no data
    // pointer and is reported as a range error.
    int64_t bytes = (int64_t)args[1] * unit;
    const uint8_t* data = args[1] < 0 ? nullptr : script_bytes(hc, args[0], bytes);
    if (data == nullptr) {
        script_fail(hc, ERR_BAD_RANGE, "FWRITE", 1, args[0]);
        return;
    }
    // A short write reports an error and pushes 0; a full write pushes 1.
    if (write_file(data, unit, args[1], f) < args[1]) {
        script_report(hc, ERR_SHORT_WRITE, "FWRITE", 3, args[2]);
        script_push(hc, 0);
        return;
    }
    script_push(hc, 1);
}

void script_fread(host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    refresh_transfer_unit();
    FILE* f = handle_stream(hc, args[2], "FREAD", 3);
    if (f == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    int32_t unit = file_state.transfer_unit;
    int64_t bytes = (int64_t)args[1] * unit;
    uint8_t* data = args[1] < 0 ? nullptr : script_bytes(hc, args[0], bytes);
    if (data == nullptr) {
        script_fail(hc, ERR_READ_RANGE, "FREAD", 1, args[0]);
        return;
    }
    // Script memory is at most a few hundred MB, so bytes fits an int32.
    int32_t got = bytes > 0 ? read_file(data, 1, (int32_t)bytes, f) : 0;
    // With unit 4 and a count of 3, 12 bytes are asked for. Reading 10 gives 3 units, which
    // passes, and the last 2 bytes are zeroed; reading 8 gives 2, which is short.
    if (whole_units(got, unit) < args[1]) {
        script_report(hc, ERR_SHORT_READ, "FREAD", 3, args[2]);
        script_push(hc, 0);
        return;
    }
    // A last unit read in part is completed with zeros.
    memset(data + got, 0, (size_t)(bytes - got));
    script_push(hc, 1);
}

void script_fgetc(host_context* hc)
{
    int32_t handle = script_pop(hc);
    FILE* f = handle_stream(hc, handle, "FGETC", 1);
    if (f == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    int c = file_getc(f);
    // EOF and a NUL byte both come back as 0.
    script_push(hc, c <= 0 ? 0 : c);
}

void script_fgets(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    // A string variable reads up to its capacity; a bare string offset up
    // to 255 characters, within the memory that holds it.
    char* text = nullptr;
    int64_t room = 0;
    struct string_variable var;
    if (script_string_variable(hc, args[0], &var) == 0) {
        text = var.text;
        room = var.capacity;
    } else if (script_bytes_available(hc, args[0]) > 0) {
        text = (char*)script_bytes(hc, args[0], 0);
        room = script_bytes_available(hc, args[0]);
        // fgets keeps room for the terminating NUL, so 256 allows 255 characters.
        if (room > 256)
            room = 256;
    }
    if (text == nullptr) {
        script_fail(hc, ERR_NOT_A_STRING, "FGETS", 1, args[0]);
        return;
    }
    FILE* f = handle_stream(hc, args[1], "FGETS", 2);
    if (f == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    if (room > INT32_MAX)
        room = INT32_MAX;
    int32_t length = file_gets(text, (int32_t)room, f);
    if (length == 0) {
        script_report(hc, ERR_SHORT_READ, "FGETS", 2, args[1]);
        script_push(hc, 0);
        return;
    }
    // Only a newline within the text read is removed. A line longer than room comes back without
    // one, and the rest is left for the next call.
    char* feed = (char*)memchr(text, '\n', (size_t)length);
    if (feed != nullptr)
        *feed = '\0';
    // On success the call returns the script's own string offset.
    script_push(hc, args[0]);
}

void script_fputc(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    FILE* f = handle_stream(hc, args[1], "FPUTC", 2);
    if (f == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    // Only the low byte is written; fputc returns it as an unsigned char, so the pushed value is 0
    // to 255.
    int written = file_putc(args[0] & 0xFF, f);
    if (written == EOF) {
        script_report(hc, ERR_SHORT_WRITE, "FPUTC", 2, args[1]);
        script_push(hc, 0);
        return;
    }
    script_push(hc, written);
}

void script_fputs(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    FILE* f = handle_stream(hc, args[1], "FPUTS", 2);
    if (f == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    // The handle is checked before the text. A bad text or a failed write pushes -1, while a bad
    // handle pushes MIN_INT.
    const char* text = script_text(hc, args[0]);
    if (text == nullptr) {
        script_report(hc, ERR_NOT_A_STRING, "FPUTS", 1, args[0]);
        script_push(hc, -1);
        return;
    }
    if (file_puts(text, f) == EOF) {
        script_report(hc, ERR_SHORT_WRITE, "FPUTS", 2, args[1]);
        script_push(hc, -1);
        return;
    }
    // A newline follows the text, as with puts.
    file_putc('\n', f);
    script_push(hc, 0);
}

void script_ftell(host_context* hc)
{
    int32_t handle = script_pop(hc);
    refresh_transfer_unit();
    FILE* f = handle_stream(hc, handle, "FTELL", 1);
    if (f == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    // The position is rounded up to whole units: byte 5 with unit 4 gives 2.
    script_push(hc, whole_units(tell_file(f), file_state.transfer_unit));
}

void script_fseek(host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    refresh_transfer_unit();
    FILE* f = handle_stream(hc, args[0], "FSEEK", 1);
    if (f == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    int64_t bytes = (int64_t)args[1] * file_state.transfer_unit;
    // Offsets outside the int32 range push 0 without seeking; args[2] goes to seek_file unchanged
    // as the origin.
    bool done = bytes >= INT32_MIN && bytes <= INT32_MAX && seek_file(f, (int32_t)bytes, args[2]) == 0;
    script_push(hc, done ? 1 : 0);
}

void script_flush(host_context* hc)
{
    // No stream is flushed here; the call only pushes the number of open streams.
    script_push(hc, file_state.open_count);
}

void script_flength(host_context* hc)
{
    int32_t handle = script_pop(hc);
    refresh_transfer_unit();
    FILE* f = handle_stream(hc, handle, "FLENGTH", 1);
    if (f == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    // The position is saved and restored around the seek to the end, so reads and writes carry on
    // where they were.
    int32_t position = tell_file(f);
    seek_file(f, 0, 2);
    int32_t length = tell_file(f);
    seek_file(f, position, 0);
    script_push(hc, whole_units(length, file_state.transfer_unit));
}

void script_feof(host_context* hc)
{
    int32_t handle = script_pop(hc);
    FILE* f = handle_stream(hc, handle, "FEOF", 1);
    if (f == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    script_push(hc, end_of_file(f));
}

void script_fclose(host_context* hc)
{
    int32_t handle = script_pop(hc);
    // Handle 0 closes every stream and pushes close_all_files's result.
    if (handle == 0) {
        script_push(hc, close_all_files());
        return;
    }
    FILE* f = handle_stream(hc, handle, "FCLOSE", 1);
    if (f == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    // The slot is freed and the count lowered before the close, so the handle is released even if
    // the close fails; the call pushes 1 on success and 0 otherwise.
    file_state.streams[(handle - 1) / 2] = nullptr;
    --file_state.open_count;
    script_push(hc, close_file(f) == 0 ? 1 : 0);
}
