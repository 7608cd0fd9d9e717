// The case tables and character classes of the Windows-1252 letters the
// scripts use. Both are built at compile time from ranges, so each rule
// stands once.
#include <array>

#include "strings_internal.h"

namespace {

struct byte_range {
    uint8_t first;
    uint8_t last;
};

// One shift of a run of letters to the other case.
struct case_run {
    uint8_t first;
    uint8_t last;
    uint8_t to;
};

// Control codes print as something visible in either case: a few have
// look-alike symbols, the rest become "?", and NUL becomes a space.
constexpr void map_control_codes(std::array<uint8_t, 256>& table)
{
    for (int c = 1; c < 32; ++c)
        table[c] = '?';
    table[0] = 0x20;
    table[7] = 0x95;
    table[15] = 0xA4;
    table[20] = 0xB6;
    table[21] = 0xA7;
}

template <size_t N>
constexpr std::array<uint8_t, 256> make_case_table(const case_run (&runs)[N])
{
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = (uint8_t)c;
    map_control_codes(table);
    for (const case_run& run : runs)
        for (int c = run.first; c <= run.last; ++c)
            table[c] = (uint8_t)(run.to + (c - run.first));
    return table;
}

constexpr case_run to_lower_runs[] = {
    {0x41, 0x5A, 0x61}, {0x8A, 0x8A, 0x9A}, {0x8C, 0x8C, 0x9C}, {0x8E, 0x8E, 0x9E},
    {0x9F, 0x9F, 0xFF}, {0xC0, 0xD6, 0xE0}, {0xD8, 0xDE, 0xF8},
};
constexpr case_run to_upper_runs[] = {
    {0x61, 0x7A, 0x41}, {0x9A, 0x9A, 0x8A}, {0x9C, 0x9C, 0x8C}, {0x9E, 0x9E, 0x8E},
    {0xFF, 0xFF, 0x9F}, {0xE0, 0xF6, 0xC0}, {0xF8, 0xFE, 0xD8},
};

// The letters of the alpha class; alnum adds the digits.
constexpr byte_range alpha_ranges[] = {
    {0x41, 0x5A}, {0x61, 0x7A}, {0xC0, 0xD6}, {0xD9, 0xDD}, {0xE0, 0xF6}, {0xF9, 0xFD}, {0xFF, 0xFF},
};
constexpr byte_range lower_ranges[] = {
    {0x61, 0x7A}, {0x9A, 0x9A}, {0x9C, 0x9C}, {0x9E, 0x9E}, {0xE0, 0xF6}, {0xF8, 0xFF},
};
constexpr byte_range upper_ranges[] = {
    {0x41, 0x5A}, {0x8A, 0x8A}, {0x8C, 0x8C}, {0x8E, 0x8E}, {0xC0, 0xD6}, {0xD8, 0xDD},
};
constexpr byte_range symbol_ranges[] = {
    {0x21, 0x2F}, {0x3A, 0x40}, {0x5B, 0x60}, {0x7B, 0xBF}, {0xC6, 0xC6}, {0xD0, 0xD0},
    {0xD7, 0xD8}, {0xDE, 0xDF}, {0xE6, 0xE6}, {0xF7, 0xF8}, {0xFE, 0xFE},
};
constexpr byte_range digit_ranges[] = {{0x30, 0x39}};
constexpr byte_range octal_ranges[] = {{0x30, 0x37}};
constexpr byte_range binary_ranges[] = {{0x30, 0x31}};
constexpr byte_range hex_ranges[] = {{0x30, 0x39}, {0x41, 0x46}, {0x61, 0x66}};
constexpr byte_range space_ranges[] = {{0x20, 0x20}};

template <size_t N>
constexpr void add_class(std::array<uint16_t, 256>& table, const byte_range (&ranges)[N], uint16_t cls)
{
    for (const byte_range& r : ranges)
        for (int c = r.first; c <= r.last; ++c)
            table[c] |= cls;
}

constexpr std::array<uint16_t, 256> make_class_table()
{
    std::array<uint16_t, 256> table{};
    add_class(table, alpha_ranges, CLASS_ALPHA | CLASS_ALNUM);
    add_class(table, digit_ranges, CLASS_DIGIT | CLASS_ALNUM);
    add_class(table, lower_ranges, CLASS_LOWER);
    add_class(table, upper_ranges, CLASS_UPPER);
    add_class(table, symbol_ranges, CLASS_SYMBOL);
    add_class(table, octal_ranges, CLASS_OCTAL);
    add_class(table, binary_ranges, CLASS_BINARY);
    add_class(table, hex_ranges, CLASS_HEX);
    add_class(table, space_ranges, CLASS_SPACE);
    return table;
}

} // namespace

extern const std::array<uint8_t, 256> lower_table = make_case_table(to_lower_runs);
extern const std::array<uint8_t, 256> upper_table = make_case_table(to_upper_runs);
extern const std::array<uint16_t, 256> char_classes = make_class_table();
