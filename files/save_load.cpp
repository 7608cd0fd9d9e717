// save and load: a run of script data memory written to a file and a whole
// file read back, raw and headerless, in units of transfer_unit bytes.
#include "file_layer.h"
#include "files_state.h"
#include "script_memory.h"
#include "trv/script_errors.h"

namespace {

// The lowest offset save accepts: the cells below hold the host's own values.
constexpr int32_t FIRST_SAVABLE_OFFSET = 9;

// Reports a file-name error; an unreadable name is reported as "".
void report_name(host_context* hc, int32_t code, const char* function, const char* name)
{
    script_report_file(hc, code, function, 1, name != nullptr ? name : "");
}

} // namespace

void script_save(host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    int32_t offset = args[1], count = args[2];
    int32_t unit = file_state.transfer_unit;
    // The count is checked as ints, and the bytes written (count units) must
    // lie in data memory too, whatever the unit.
    int64_t bytes = (int64_t)count * unit;
    bool in_range = offset >= FIRST_SAVABLE_OFFSET && count >= 0 && (int64_t)offset + count <= (int64_t)hc->data_size &&
                    (int64_t)offset * 4 + bytes <= ((int64_t)hc->data_size + 1) * 4;
    if (!in_range) {
        script_fail(hc, ERR_BAD_RANGE, "SAVE", 2, offset);
        return;
    }
    const char* name = script_text(hc, args[0]);
    FILE* f = open_file(name, 2, 1);
    if (f == nullptr) {
        report_name(hc, ERR_FILE_CREATE, "SAVE", name);
        script_push(hc, 0);
        return;
    }
    if (count > 0)
        write_file(script_bytes(hc, offset, bytes), unit, count, f);
    close_file(f);
    script_push(hc, 1);
}

void script_load(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    int32_t offset = args[1];
    int32_t unit = file_state.transfer_unit;
    if (check_script_pointer(offset, 0, hc) == 0) {
        script_fail(hc, ERR_READ_RANGE, "LOAD", 2, offset);
        return;
    }
    const char* name = script_text(hc, args[0]);
    FILE* f = open_file(name, 1, 1);
    if (f == nullptr) {
        report_name(hc, ERR_FILE_OPEN, "LOAD", name);
        script_push(hc, 0);
        return;
    }
    seek_file(f, 0, 2);
    int32_t length = tell_file(f);
    seek_file(f, 0, 0);
    // Whole ints only: a trailing part of an int is never read.
    int64_t ints = length > 0 ? length / 4 : 0;
    uint8_t* data = script_bytes(hc, offset, 4 * ints);
    if (data == nullptr) {
        close_file(f);
        script_fail(hc, ERR_READ_RANGE, "LOAD", 2, offset);
        return;
    }
    int32_t units = (int32_t)(4 * ints / unit);
    int32_t got = units > 0 ? read_file(data, unit, units, f) : 0;
    close_file(f);
    if (got < units) {
        report_name(hc, ERR_SHORT_READ, "LOAD", name);
        script_push(hc, 0);
        return;
    }
    script_push(hc, 1);
}
