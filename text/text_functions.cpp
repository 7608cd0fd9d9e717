// Script functions on texts: writing, moving, deleting, fixing, locking, the
// attributes of locked texts, recoloring and the module's counters.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "script_memory.h"
#include "text_fonts.h"
#include "text_functions.h"
#include "text_list.h"
#include "trv/script_errors.h"

namespace {

// What a write asks for once its arguments have been checked.
struct text_request {
    // These are the font, position and alignment from the script arguments, in the script's
    // parameter order.
    int32_t font, x, y, align;
    // source is the script's string reference or int variable. last_value is the int read at write
    // time and is 0 for strings.
    int32_t kind, source, last_value;
    // Holds up to TEXT_BUFFER_CHARS characters plus a terminating NUL, the same size as a text's
    // buffer so place_text can copy it whole.
    char text[TEXT_BUFFER_CHARS + 1];
};

// The slot a new or overwritten text takes by the write behaviour; -1 when
// the list is full.
int32_t pick_text_slot(const text_request& r, bool* overwrite)
{
    *overwrite = false;
    // The scan stops at the first free slot, so with overwrite behaviour a matching text after
    // that free slot is not reused. For example, with slot 0 used, slot 1 free and slot 2
    // matching, the write takes slot 1.
    for (int32_t k = 0; k < text_state.text_capacity; ++k) {
        const struct text_record* t = &text_state.texts[k];
        if (!t->in_use)
            return k;
        if (text_state.write_behaviour == WRITE_OVERWRITE && t->align == r.align && t->entry.x == r.x &&
            t->entry.y == r.y) {
            *overwrite = true;
            return k;
        }
    }
    // The old capacity is read before growing because grow_text_list raises text_capacity; the
    // first new slot is the old end.
    int32_t first_new = text_state.text_capacity;
    return grow_text_list() ? first_new : -1;
}

void new_text(struct text_record* t, const text_request& r, char* buffer)
{
    // Zeroing clears the fixed, locked and dirty flags before the defaults from the text globals
    // are filled in.
    memset(t, 0, sizeof *t);
    t->buffer = buffer;
    t->font = r.font;
    t->align = r.align;
    struct blit_entry* e = &t->entry;
    e->x = r.x;
    e->y = r.y;
    e->z = text_global_value(TG_Z);
    e->angle = text_global_value(TG_ANGLE);
    e->size = 100;
    e->size_x = text_global_value(TG_SIZE_X);
    e->size_y = text_global_value(TG_SIZE_Y);
    e->flags = text_global_value(TG_FLAGS);
    e->region = text_global_value(TG_REGION);
    e->resolution = 0;
    e->fxmode = text_global_value(TG_FXMODE);
    e->fxcolor = text_global_value(TG_FXCOLOR);
    e->fxintensity = text_global_value(TG_FXINTENSITY);
    e->alpha = text_global_value(TG_ALPHA);
    e->visible = 1;
    e->box_x0 = e->box_x1 = e->box_y0 = e->box_y1 = -1;
    e->clip_x0 = -1;
    // Only a new text is counted. An overwrite skips new_text, so text_count stays the same.
    text_state.text_count += 1;
}

// Stores a checked request; pushes the text id or fails.
void place_text(struct host_context* hc, const char* function, const text_request& r)
{
    bool overwrite;
    int32_t slot = pick_text_slot(r, &overwrite);
    if (slot < 0) {
        script_fail(hc, ERR_TEXT_LIST_FULL, function, 1, r.font);
        return;
    }
    struct text_record* t = &text_state.texts[slot];
    // An overwritten text keeps its buffer, attributes and fixed and locked flags; only its
    // content, source, kind and last value change.
    if (!overwrite) {
        char* buffer = (char*)calloc(TEXT_BUFFER_CHARS + 1, 1);
        if (buffer == nullptr) {
            script_fail(hc, ERR_NO_MEMORY, function, 1, r.font);
            return;
        }
        new_text(t, r, buffer);
    }
    memcpy(t->buffer, r.text, TEXT_BUFFER_CHARS + 1);
    t->source = r.source;
    t->last_value = r.last_value;
    t->kind = r.kind;
    t->in_use = 1;
    t->dirty = 1;
    // The returned id is the slot plus 1, so slot 0 is text 1 and id 0 stays free to mean all
    // texts.
    script_push(hc, slot + 1);
}

// The checks write and write_int share; false after failing.
bool check_write(struct host_context* hc, const char* function, text_request* r)
{
    int32_t args[5];
    // Arguments arrive in parameter order: font, x, y, align, source.
    script_pop_args(hc, args, 5);
    r->font = args[0];
    r->x = args[1];
    r->y = args[2];
    r->align = args[3];
    r->source = args[4];
    if (used_font(r->font) == nullptr) {
        script_fail(hc, ERR_BAD_FONT, function, 1, r->font);
        return false;
    }
    // Range 0..8 matches the nine txt_align_ constants.
    if (r->align < 0 || r->align > 8) {
        script_fail(hc, ERR_BAD_ALIGN, function, 4, r->align);
        return false;
    }
    // This check runs before a slot is picked, so at TEXT_LIST_MAX texts even an overwrite write
    // fails.
    if (text_state.text_count >= TEXT_LIST_MAX) {
        script_fail(hc, ERR_TEXT_LIST_FULL, function, 1, r->font);
        return false;
    }
    return true;
}

// The header word before a string tells a writable string variable (which
// the text then follows) from a literal.
bool is_string_variable(struct host_context* hc, int32_t text)
{
    // Excluded because text - 1 would overflow.
    if (text == INT32_MIN)
        return false;
    const int32_t* header = script_ints(hc, text - 1, 1);
    // If the header cannot be read, the result is false and the text is treated as a literal.
    return header && STRING_HEADER_TAG_OF(*header) == STRING_HEADER_TAG && (uint32_t)*header != 0xDAD00402u;
}

bool range_ok(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// The id argument of a walk: checked, with the error pushed on failure.
bool walk_id(struct host_context* hc, const char* function, int32_t id)
{
    // Id 0 passes, and walk_texts reads it as every text. An out-of-range id is reported and the
    // script gets min_int.
    if (text_id_in_range(id, function))
        return true;
    script_push(hc, MIN_INT);
    return false;
}

// Walk actions return true only when they changed a text; walk_texts counts those, and the count
// becomes the script's result. Fixed texts survive even a delete of all texts.
bool delete_unfixed(int32_t slot, struct text_record* t, const int32_t*)
{
    if (t->fixed)
        return false;
    delete_text_slot(slot);
    return true;
}

bool set_fixed(int32_t, struct text_record* t, const int32_t* args)
{
    // An unchanged flag is not counted, so fixed_count stays exact. Fixing an already fixed text
    // returns 0.
    if (t->fixed == (uint8_t)args[0])
        return false;
    t->fixed = (uint8_t)args[0];
    text_state.fixed_count += args[0] ? 1 : -1;
    return true;
}

bool set_locked(int32_t, struct text_record* t, const int32_t* args)
{
    if (t->locked == (uint8_t)args[0])
        return false;
    // lock_text passes 1 and unlock_text passes 0, and locked_count moves by one only on a real
    // change.
    t->locked = (uint8_t)args[0];
    text_state.locked_count += args[0] ? 1 : -1;
    return true;
}

// The set-text functions change locked texts only; args[0] names the field.
enum locked_field { LF_ALPHA, LF_ANGLE, LF_FX, LF_FLAGS, LF_REGION, LF_SIZE, LF_Z };

bool set_locked_field(int32_t, struct text_record* t, const int32_t* args)
{
    // Unlocked texts are skipped and not counted, so a set-text call on an unlocked text returns
    // 0.
    if (!t->locked)
        return false;
    struct blit_entry* e = &t->entry;
    switch (args[0]) {
    case LF_ALPHA: e->alpha = args[1]; break;
    case LF_ANGLE: e->angle = args[1]; break;
    case LF_FX:
        e->fxmode = args[1];
        e->fxcolor = args[2];
        e->fxintensity = args[3];
        break;
    case LF_FLAGS: e->flags = args[1]; break;
    case LF_REGION: e->region = args[1]; break;
    case LF_SIZE:
        e->size_x = args[1];
        e->size_y = args[2];
        break;
    case LF_Z: e->z = args[1]; break;
    }
    return true;
}

bool replace_in_text(int32_t, struct text_record* t, const int32_t* args)
{
    // This counts as a change even when the graphic's depth makes replace_graphic_color leave it
    // alone.
    replace_graphic_color(t->entry.source, args[0], args[1]);
    return true;
}

// One set-text function: id, then count values of the field.
void set_text_field(struct host_context* hc, const char* function, locked_field field, int count)
{
    // Values are popped last to first into args[count..1]. For example, set_text_size(id, 50, 80)
    // puts 80 in args[2] and 50 in args[1], and only then pops id.
    int32_t args[4] = {field, 0, 0, 0};
    for (int k = count; k >= 1; --k)
        args[k] = script_pop(hc);
    int32_t id = script_pop(hc);
    if (!walk_id(hc, function, id))
        return;
    // Out-of-range values push min_int without reporting an error: alpha outside 0..255, flags
    // outside 0..11, region outside 0..0x10000.
    bool bad = (field == LF_ALPHA && !range_ok(args[1], 0, 255)) || (field == LF_FLAGS && !range_ok(args[1], 0, 11)) ||
               (field == LF_REGION && !range_ok(args[1], 0, 0x10000));
    if (bad) {
        script_push(hc, MIN_INT);
        return;
    }
    // A region the device does not have answers 0 and changes nothing.
    if (field == LF_REGION && (text_device() == nullptr || args[1] >= text_device()->count_regions())) {
        script_push(hc, 0);
        return;
    }
    script_push(hc, walk_texts(id, set_locked_field, args));
}

// The color range test of text_set_color, text_set_pixel and the font
// recoloring functions: at 8 bits error 154, at 16 bits min_int without an
// error. false after pushing the failure.
bool color_in_range(struct host_context* hc, const char* function, int32_t position, int32_t color)
{
    // Only 8 and 16 bits are range-checked; other depths accept any color.
    int32_t depth = screen_depth_now();
    if (depth == 8 && !range_ok(color, 0, 255)) {
        script_fail(hc, ERR_BAD_COLOR, function, position, color);
        return false;
    }
    if (depth == 16 && !range_ok(color, 0, 0xFFFF)) {
        script_push(hc, MIN_INT);
        return false;
    }
    return true;
}

} // namespace

// This is the exported form of color_in_range, for the font functions in other files.
bool check_color_range(struct host_context* hc, const char* function, int32_t position, int32_t color)
{
    return color_in_range(hc, function, position, color);
}

void script_set_write_behaviour(struct host_context* hc)
{
    int32_t behaviour = script_pop(hc);
    // Any value other than the two behaviours leaves the current one in place and answers min_int.
    if (behaviour != WRITE_NEW && behaviour != WRITE_OVERWRITE) {
        script_push(hc, MIN_INT);
        return;
    }
    text_state.write_behaviour = behaviour;
    script_push(hc, 1);
}

void script_write(struct host_context* hc)
{
    text_request r;
    if (!check_write(hc, "WRITE", &r))
        return;
    char unused[2];
    const char* text = script_string(hc, r.source, 0, unused);
    // A null string answers min_int after check_write has already passed, and no text is made.
    if (text == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    r.kind = is_string_variable(hc, r.source) ? TEXT_STRING_VARIABLE : TEXT_LITERAL;
    r.last_value = 0;
    memset(r.text, 0, sizeof r.text);
    // r.text was zeroed and strncpy copies at most TEXT_BUFFER_CHARS, so a longer string is cut
    // off and still ends in NUL.
    strncpy(r.text, text, TEXT_BUFFER_CHARS);
    place_text(hc, "WRITE", r);
}

void script_write_int(struct host_context* hc)
{
    text_request r;
    if (!check_write(hc, "WRITE_INT", &r))
        return;
    const int32_t* cell = script_ints(hc, r.source, 1);
    if (cell == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    r.kind = TEXT_INT_VARIABLE;
    r.last_value = *cell;
    memset(r.text, 0, sizeof r.text);
    // The longest int, -2147483648, takes 11 characters.
    snprintf(r.text, sizeof r.text, "%d", (int)*cell);
    place_text(hc, "WRITE_INT", r);
}

void script_move_text(struct host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    // The range check here rejects id 0, so move_text has no all-texts form. A free slot inside
    // the range answers 0.
    if (args[0] < 1 || args[0] > text_state.text_capacity) {
        script_fail(hc, ERR_BAD_TEXT_ID, "MOVE_TEXT", 1, args[0]);
        return;
    }
    struct text_record* t = used_text(args[0]);
    if (t) {
        t->entry.x = args[1];
        t->entry.y = args[2];
    }
    script_push(hc, t ? 1 : 0);
}

void script_delete_text(struct host_context* hc)
{
    int32_t id = script_pop(hc);
    // Id 0 deletes every unfixed text; the result is how many were deleted.
    if (walk_id(hc, "DELETE_TEXT", id))
        script_push(hc, walk_texts(id, delete_unfixed, nullptr));
}

void script_fix_text(struct host_context* hc)
{
    int32_t flag = script_pop(hc);
    int32_t id = script_pop(hc);
    if (!walk_id(hc, "FIX_TEXT", id))
        return;
    // The id is checked first, so a bad id is reported even when the flag is also bad.
    if (flag != 0 && flag != 1) {
        script_push(hc, MIN_INT);
        return;
    }
    script_push(hc, walk_texts(id, set_fixed, &flag));
}

static void lock_or_unlock(struct host_context* hc, const char* function, int32_t locked)
{
    int32_t id = script_pop(hc);
    if (walk_id(hc, function, id))
        script_push(hc, walk_texts(id, set_locked, &locked));
}

void script_lock_text(struct host_context* hc)
{
    lock_or_unlock(hc, "LOCK_TEXT", 1);
}
void script_unlock_text(struct host_context* hc)
{
    lock_or_unlock(hc, "UNLOCK_TEXT", 0);
}
void script_set_text_alpha(struct host_context* hc)
{
    set_text_field(hc, "SET_TEXT_ALPHA", LF_ALPHA, 1);
}
void script_set_text_angle(struct host_context* hc)
{
    set_text_field(hc, "SET_TEXT_ANGLE", LF_ANGLE, 1);
}
void script_set_text_flags(struct host_context* hc)
{
    set_text_field(hc, "SET_TEXT_FLAGS", LF_FLAGS, 1);
}
void script_set_text_region(struct host_context* hc)
{
    set_text_field(hc, "SET_TEXT_REGION", LF_REGION, 1);
}
void script_set_text_size(struct host_context* hc)
{
    set_text_field(hc, "SET_TEXT_SIZE", LF_SIZE, 2);
}
void script_set_text_z(struct host_context* hc)
{
    set_text_field(hc, "SET_TEXT_Z", LF_Z, 1);
}

// Registered with 2 and with 4 parameters: with 2, the color and intensity
// come from the text globals.
void script_set_text_fx(struct host_context* hc)
{
    // The 4-parameter form carries mode, color and intensity itself.
    if (hc->arg_count == 4) {
        set_text_field(hc, "SET_TEXT_FX", LF_FX, 3);
        return;
    }
    // The mode is popped and pushed back, followed by the two globals, so the stack matches a
    // 4-parameter call: id, mode, color, intensity.
    int32_t fxmode = script_pop(hc);
    script_push(hc, fxmode);
    script_push(hc, text_global_value(TG_FXCOLOR));
    script_push(hc, text_global_value(TG_FXINTENSITY));
    set_text_field(hc, "SET_TEXT_FX", LF_FX, 3);
}

void script_text_exists(struct host_context* hc)
{
    int32_t id = script_pop(hc);
    if (id < 1 || id > text_state.text_capacity) {
        script_fail(hc, ERR_BAD_TEXT_ID, "TEXT_EXISTS", 1, id);
        return;
    }
    script_push(hc, used_text(id) ? 1 : 0);
}

void script_text_info(struct host_context* hc)
{
    int32_t code = script_pop(hc);
    int32_t id = script_pop(hc);
    if (id < 1 || id > text_state.text_capacity) {
        script_fail(hc, ERR_BAD_TEXT_ID, "TEXT_INFO", 1, id);
        return;
    }
    // Codes match the txt_ constants; 0 and anything above 20 answer min_int.
    if (code < 1 || code > 20) {
        script_push(hc, MIN_INT);
        return;
    }
    const struct text_record* t = used_text(id);
    if (code == 2) {
        // Code 2 answers even for a free slot, with the string "(null)", and it is handled before
        // the used-slot test.
        script_push(hc, write_temp_cstring(hc, t ? t->buffer : "(null)"));
        return;
    }
    if (t == nullptr) {
        // A free slot answers -1 for every code except 2.
        script_push(hc, -1);
        return;
    }
    const struct blit_entry* e = &t->entry;
    // Index equals the code; slots 0 and 2 are never read, because code 0 is rejected and code 2
    // returns earlier.
    const int32_t fields[21] = {0,         t->kind,   0,         t->font,   t->align,   e->x,           e->y,
                                t->width,  t->height, t->locked, t->fixed,  e->angle,   e->flags,       e->region,
                                e->size_x, e->size_y, e->z,      e->fxmode, e->fxcolor, e->fxintensity, e->alpha};
    script_push(hc, fields[code]);
}

void script_text_set_color(struct host_context* hc)
{
    int32_t args[5];
    script_pop_args(hc, args, 5);
    // Arguments are id, the color to replace, then the red, green and blue of the new color.
    if (!walk_id(hc, "TEXT_SET_COLOR", args[0]) || !color_in_range(hc, "TEXT_SET_COLOR", 2, args[1]))
        return;
    struct graphics_device_table* device = text_device();
    if (device == nullptr) {
        script_push(hc, 0);
        return;
    }
    // with[0] is the old color and with[1] the new one. At 8 bits the new color is the nearest
    // palette entry. At other depths it is packed when the device can pack, and otherwise stays 0.
    int32_t with[2] = {args[1], 0};
    if (screen_depth_now() == 8)
        with[1] = device->find_nearest_color(args[2], args[3], args[4]);
    else if (device->pack_rgb)
        with[1] = device->pack_rgb(args[2], args[3], args[4]);
    script_push(hc, walk_texts(args[0], replace_in_text, with));
}

void script_text_set_pixel(struct host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    if (!walk_id(hc, "TEXT_SET_PIXEL", args[0]) || !color_in_range(hc, "TEXT_SET_PIXEL", 2, args[1]) ||
        !color_in_range(hc, "TEXT_SET_PIXEL", 3, args[2]))
        return;
    // The from and to colors are passed straight from the arguments, unconverted.
    script_push(hc, walk_texts(args[0], replace_in_text, args + 1));
}

void script_textlib_info(struct host_context* hc)
{
    switch (script_pop(hc)) {
    case 1: script_push(hc, text_state.fonts_loaded); break;
    case 2: script_push(hc, text_state.text_count); break;
    case 3: script_push(hc, text_state.fixed_count); break;
    case 4: script_push(hc, text_state.locked_count); break;
    case 5: script_push(hc, text_state.write_behaviour); break;
    // Codes 1..5 match the txtlib_ constants; any other code answers -1.
    default: script_push(hc, -1); break;
    }
}
