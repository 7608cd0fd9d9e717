// The registration row: what the modules register, recorded in the order
// received and laid out in data memory (globals) and in the process block
// template (locals) in that same order.
#include <stdio.h>
#include <string.h>

#include "host_state.h"

// Null name and signature become empty strings, and placement stays -1 until the entry is laid
// out. The returned reference points into the registrations vector, so it must be used before the
// next record call, which may reallocate that vector.
static host_registration& record(registration_kind kind, const char* name, int32_t n0 = 0, int32_t n1 = 0,
                                 const char* signature = "")
{
    host_registration r;
    r.module = host.registering;
    r.kind = kind;
    r.name = name ? name : "";
    r.signature = signature ? signature : "";
    r.numbers[0] = n0;
    r.numbers[1] = n1;
    r.numbers[2] = 0;
    r.placement = -1;
    host.registrations.push_back(r);
    return host.registrations.back();
}

// Takes ints consecutive global cells; they must fit below data_size.
static int32_t place_globals(int64_t ints)
{
    // Globals are bump-allocated from global_cursor, and the last cell must not pass data_size.
    // Example: cursor 10 and 3 ints gives offset 10, cells 10..12, cursor 13.
    int64_t first = host.global_cursor;
    if (ints < 0 || first + ints - 1 > host.options.data_size)
        host_abort("host: data_size %d is too small for the globals of %s", host.options.data_size,
                   host.registering.c_str());
    host.global_cursor = (int32_t)(first + ints);
    return (int32_t)first;
}

static int32_t place_locals(int64_t ints)
{
    // Locals are appended to the block template, zero-filled, with at most 1 << 20 ints in all.
    int64_t first = (int64_t)host.local_defaults.size();
    if (ints < 0 || first + ints > (1 << 20))
        host_abort("host: too many locals in %s", host.registering.c_str());
    host.local_defaults.resize((size_t)(first + ints), 0);
    return (int32_t)first;
}

static int32_t element_count(int32_t last_index)
{
    // A last index becomes an element count: -1 gives 0, 0 gives 1, 9 gives 10.
    return last_index < 0 ? 0 : last_index + 1;
}

// Ints a string member takes: the header, then max_length + 1 bytes.
static int32_t string_member_ints(int32_t max_length)
{
    // max_length 7 needs 8 bytes, so 1 + 2 = 3 ints; a negative length counts as 0, which needs 1
    // byte and so 2 ints.
    int64_t bytes = (int64_t)(max_length < 0 ? 0 : max_length) + 1;
    return (int32_t)(1 + (bytes + 3) / 4);
}

static int32_t member_ints(const pending_member& m)
{
    switch (m.kind) {
    case REG_STRING_MEMBER: return string_member_ints(m.number);
    case REG_ARRAY_MEMBER: return element_count(m.number);
    default: return 1;
    }
}

static void reg_function(const char* name, const char* signature, int32_t param_count, int32_t flag,
                         script_handler handler)
{
    record(REG_FUNCTION, name, param_count, flag, signature);
    // Each '1' in the signature counts five stack cells and every other character one, so a
    // three-character signature with one '1' gives 7. Registrations that share a name are kept
    // side by side and told apart by parameter count.
    int32_t cells = 0;
    for (const char* c = signature ? signature : ""; *c; ++c)
        cells += *c == '1' ? 5 : 1;
    host.functions[name].push_back({param_count, cells, handler});
}

static void reg_constant(const char* name, int32_t value)
{
    record(REG_CONSTANT, name, value);
    // emplace keeps the first value when a name repeats; the globals and locals maps behave the
    // same way, though a repeated global still takes a new cell.
    host.constants.emplace(name, value);
}

static void reg_global(const char* name, int32_t value)
{
    host_registration& r = record(REG_GLOBAL, name, value);
    r.placement = place_globals(1);
    host.memory[(size_t)r.placement] = value;
    host.globals.emplace(name, r.placement);
}

static void reg_global_array(const char* name, int32_t last_index)
{
    host_registration& r = record(REG_GLOBAL_ARRAY, name, last_index);
    // The array's cells are reserved but not written here.
    r.placement = place_globals(element_count(last_index));
    host.globals.emplace(name, r.placement);
}

static void begin_struct(registration_kind kind, const char* name, int32_t last_index)
{
    // Only one structure can be open at a time; a begin inside another is fatal.
    if (host.open_struct.open)
        host_abort("host: %s begins structure %s inside %s", host.registering.c_str(), name,
                   host.open_struct.name.c_str());
    record(kind, name, last_index);
    host.open_struct = pending_struct();
    host.open_struct.open = true;
    host.open_struct.is_local = kind == REG_LOCAL_STRUCT;
    host.open_struct.name = name;
    host.open_struct.last_index = last_index;
    // An index is kept rather than a reference, because each member's record call grows the
    // vector.
    host.open_struct.registration = host.registrations.size() - 1;
}

static void begin_global_struct(const char* name, int32_t last_index)
{
    begin_struct(REG_GLOBAL_STRUCT, name, last_index);
}

static void begin_local_struct(const char* name, int32_t last_index)
{
    begin_struct(REG_LOCAL_STRUCT, name, last_index);
}

static void add_member(registration_kind kind, const char* name, int32_t number)
{
    record(kind, name, number);
    if (!host.open_struct.open)
        host_abort("host: %s adds member %s outside a structure", host.registering.c_str(), name);
    // Each member remembers its registration index, so end_struct can fill in its placement.
    host.open_struct.members.push_back({kind, name, number, host.registrations.size() - 1});
}

static void int_member(const char* name, int32_t value)
{
    add_member(REG_INT_MEMBER, name, value);
}

static void string_member(const char* name, int32_t max_length)
{
    add_member(REG_STRING_MEMBER, name, max_length);
}

static void array_member(const char* name, int32_t last_index)
{
    add_member(REG_ARRAY_MEMBER, name, last_index);
}

// Writes one element's defaults at cells[0..]: int members their value,
// string members their header, arrays zero.
static void fill_element(int32_t* cells, const std::vector<pending_member>& members)
{
    // at advances by member_ints, so each member lands where end_struct's layout puts it. A string
    // header's capacity is max_length + 1, the same byte count string_member_ints reserves.
    int32_t at = 0;
    for (const pending_member& m : members) {
        if (m.kind == REG_INT_MEMBER)
            cells[at] = m.number;
        else if (m.kind == REG_STRING_MEMBER)
            cells[at] = STRING_HEADER_MAKE((m.number < 0 ? 0 : m.number) + 1);
        at += member_ints(m);
    }
}

// Structures are element-major: element 0's members, then element 1's...
// A name "struct.member" gives element 0's member (its text for strings).
static void end_struct()
{
    record(REG_END_STRUCT, "");
    pending_struct& s = host.open_struct;
    if (!s.open)
        host_abort("host: %s ends a structure it did not begin", host.registering.c_str());
    int64_t element_ints = 0;
    for (const pending_member& m : s.members)
        element_ints += member_ints(m);
    // Example: an int member, a string with max length 7 and an array with last index 2 take 1 + 3
    // + 3 = 7 ints per element; last_index 1 means 2 elements, 14 ints in all.
    int64_t elements = element_count(s.last_index);
    int64_t total = element_ints * elements;
    int32_t base = s.is_local ? place_locals(total) : place_globals(total);
    // The cells pointer is taken only after placing, because place_locals resizes local_defaults
    // and may move its storage.
    int32_t* cells = s.is_local ? host.local_defaults.data() : host.memory.data();
    for (int64_t e = 0; e < elements; ++e)
        fill_element(cells + base + e * element_ints, s.members);

    std::map<std::string, int32_t>& names = s.is_local ? host.locals : host.globals;
    // The structure's own name maps to the base, which is element 0's first member.
    names.emplace(s.name, base);
    host.registrations[s.registration].placement = base;
    int32_t at = base;
    for (const pending_member& m : s.members) {
        // A string member is found at the cell after its header, where its text starts.
        int32_t place = m.kind == REG_STRING_MEMBER ? at + 1 : at;
        names.emplace(s.name + "." + m.name, place);
        // Local structure members are also found by their own name
        // (`status`, `son`): the process locals are used that way.
        if (s.is_local)
            names.emplace(m.name, place);
        // Every member's registration gets the placement of its element-0 cell.
        host.registrations[m.registration].placement = place;
        at += member_ints(m);
    }
    // Resetting the record closes the structure, so the next begin is allowed.
    s = pending_struct();
}

static void reg_local(const char* name, int32_t value)
{
    host_registration& r = record(REG_LOCAL, name, value);
    r.placement = place_locals(1);
    host.local_defaults[(size_t)r.placement] = value;
    host.locals.emplace(name, r.placement);
}

static void unused_slot()
{
    // An unused slot only prints a warning; registration carries on.
    fprintf(stderr, "host: %s called an unused registration slot\n", host.registering.c_str());
}

static void reg_context_hook(int32_t id, context_hook hook)
{
    record(REG_CONTEXT_HOOK, "", id);
    // Hooks are kept in registration order, with exactly one of the two function pointers set.
    host.hooks.push_back({id, hook, nullptr});
}

static void reg_hook(int32_t id, plain_hook hook)
{
    record(REG_HOOK, "", id);
    host.hooks.push_back({id, nullptr, hook});
}

static void reg_module_flags(int32_t flags)
{
    record(REG_MODULE_FLAGS, "", flags);
}

void registry_fill_row(registration_row* row)
{
    row->function = reg_function;
    row->constant = reg_constant;
    row->global = reg_global;
    row->global_array = reg_global_array;
    row->begin_global_struct = begin_global_struct;
    row->local = reg_local;
    row->unused_6 = unused_slot;
    row->begin_local_struct = begin_local_struct;
    row->int_member = int_member;
    row->unused_9 = unused_slot;
    row->string_member = string_member;
    row->array_member = array_member;
    row->end_struct = end_struct;
    row->context_hook = reg_context_hook;
    row->hook = reg_hook;
    row->module_flags = reg_module_flags;
}

// After the globals: the temporary string ring, the process blocks (odd ids,
// an even block length), the argument scratch area of host_call and the heap.
bool registry_finish_layout()
{
    // A structure left open by the last module is fatal at layout time.
    if (host.open_struct.open)
        host_abort("host: structure %s was never ended", host.open_struct.name.c_str());
    int64_t at = host.global_cursor;
    // The temp string slots come straight after the globals, each TEMP_STRING_SLOT_BYTES / 4 ints
    // long.
    for (int k = 0; k < TEMP_STRING_SLOTS; ++k) {
        host.temp_slots[k] = (int32_t)at;
        at += TEMP_STRING_SLOT_BYTES / 4;
    }
    // The block length is rounded up to even with a minimum of 2 (5 locals give 6, none give 2),
    // and the template is padded to it. With an odd first id, every block id is then odd.
    int64_t step = ((int64_t)host.local_defaults.size() + 1) & ~(int64_t)1;
    if (step < 2)
        step = 2;
    host.local_defaults.resize((size_t)step, 0);
    if (at % 2 == 0)
        ++at;
    int64_t first = at;
    // A max_processes below 1 still reserves room for one block.
    int64_t processes = host.options.max_processes < 1 ? 1 : host.options.max_processes;
    at += processes * step;
    int64_t arg_area = at;
    at += HOST_ARG_AREA_INTS;
    // at is now the first heap offset; when it passes data_size the message is printed and nothing
    // in the layout is assigned.
    if (at > host.options.data_size) {
        fprintf(stderr, "host: data_size %d is too small (needs more than %lld ints)\n", host.options.data_size,
                (long long)at);
        return false;
    }
    // Blocks must end at or before the start of the argument area, which free_block checks as it
    // grows the table.
    host.process_area_end = (int32_t)arg_area;
    host.arg_area = (int32_t)arg_area;
    host.heap_cursor = (int32_t)at;
    host.processes.first_id = (int32_t)first;
    host.processes.scan_first_id = (int32_t)first;
    host.processes.id_step = (int32_t)step;
    // last_id one step below first_id means an empty table; the first growth in free_block then
    // yields first_id.
    host.processes.last_id = (int32_t)(first - step);
    host.processes.current_id = 0;
    return true;
}

static int32_t lookup(const std::map<std::string, int32_t>& names, const char* name)
{
    // -1 means not found; 0 is a valid local index, since local 0 holds the process id.
    if (name == nullptr)
        return -1;
    auto it = names.find(name);
    return it == names.end() ? -1 : it->second;
}

int32_t host_global_offset(const char* name)
{
    return lookup(host.globals, name);
}

int32_t host_local_index(const char* name)
{
    return lookup(host.locals, name);
}

bool host_constant(const char* name, int32_t* value)
{
    // A null name is looked up as the empty name; the value pointer is optional.
    auto it = host.constants.find(name ? name : "");
    if (it == host.constants.end())
        return false;
    if (value)
        *value = it->second;
    return true;
}

bool host_has_function(const char* name, int32_t param_count)
{
    auto it = host.functions.find(name ? name : "");
    if (it == host.functions.end())
        return false;
    // Only an exact parameter count among the registrations of that name counts as a match.
    for (const host_function& f : it->second)
        if (f.param_count == param_count)
            return true;
    return false;
}

const std::vector<host_registration>& host_registrations()
{
    return host.registrations;
}
