// Which kernel sits in which slot of every table, written from the naming
// rule and the lists of MMX slots rather than from the table definitions:
// each expected name is built here and looked up in the registry.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "graphics/kernels/tables/kernel_registry.h"
#include "graphics/kernels/tables/kernel_tables.h"

namespace {

// This table is indexed by table row, and mode_names[row] forms the middle of every non-8-bit
// kernel name. For example, row 13 gives "put16_orblend".
const char* const mode_names[30] = {
    // clang-format off
    "solid", "additiveblend", "subtractiveblend", "multiplyblend", "averageblend", "screenblend",
    "rblend", "gblend", "bblend", "rgblend", "rbblend", "gbblend", "andblend", "orblend", "xorblend",
    "invert", "rinvert", "ginvert", "binvert", "rginvert", "rbinvert", "gbinvert", "grayscale", "rscale",
    // clang-format on
    "gscale", "bscale", "rgscale", "rbscale", "gbscale", "tint"};

// Rows 13 and 14 have no no-key kernel of their own. The name rules give the keyed name in their
// no-key columns too, and the landed list skips their "_nokey" names.
bool never_keyed(int row)
{
    return row == 13 || row == 14;
} // orblend, xorblend

// The name stem of each table's family ("put16a", "tile32_mmx", ...) and of
// the plain twin of a render-mode-2 table.
struct table_facts {
    kernel_table_id id;
    const char* stem;       // family prefix of the table's own kernels
    const char* plain_stem; // the plain twin's prefix (same for plain tables)
    // expected_name uses stem and id only for the slots that holds_mmx marks, and plain_stem and
    // plain for every other slot of a render-mode-2 table.
    kernel_table_id plain;  // the plain twin (itself for plain tables)
};

using id = kernel_table_id;
// tile_mmx_32p and tile_mmx_32pa carry plain stems, and holds_mmx is false for them. So every one
// of their slots expects a tile32p or tile32pa kernel.
const table_facts tables[] = {
    {id::put_8, "put8", "put8", id::put_8},
    {id::put_mmx_8, "put8_mmx", "put8", id::put_8},
    {id::put_16, "put16", "put16", id::put_16},
    {id::put_16a, "put16a", "put16a", id::put_16a},
    {id::put_32, "put32", "put32", id::put_32},
    {id::put_32a, "put32a", "put32a", id::put_32a},
    {id::put_32p, "put32p", "put32p", id::put_32p},
    {id::put_32pa, "put32pa", "put32pa", id::put_32pa},
    {id::put_mmx_16, "put16_mmx", "put16", id::put_16},
    {id::put_mmx_16a, "put16a_mmx", "put16a", id::put_16a},
    {id::put_mmx_32, "put32_mmx", "put32", id::put_32},
    {id::put_mmx_32a, "put32a_mmx", "put32a", id::put_32a},
    {id::span_8, "span8", "span8", id::span_8},
    {id::span_16, "span16", "span16", id::span_16},
    {id::span_16a, "span16a", "span16a", id::span_16a},
    {id::span_32, "span32", "span32", id::span_32},
    {id::span_32a, "span32a", "span32a", id::span_32a},
    {id::span_32p, "span32p", "span32p", id::span_32p},
    {id::span_32pa, "span32pa", "span32pa", id::span_32pa},
    {id::tile_8, "tile8", "tile8", id::tile_8},
    {id::tile_16, "tile16", "tile16", id::tile_16},
    {id::tile_16a, "tile16a", "tile16a", id::tile_16a},
    {id::tile_32, "tile32", "tile32", id::tile_32},
    {id::tile_32a, "tile32a", "tile32a", id::tile_32a},
    {id::tile_32p, "tile32p", "tile32p", id::tile_32p},
    {id::tile_32pa, "tile32pa", "tile32pa", id::tile_32pa},
    {id::tile_mmx_8, "tile8_mmx", "tile8", id::tile_8},
    {id::tile_mmx_16, "tile16_mmx", "tile16", id::tile_16},
    {id::tile_mmx_16a, "tile16a_mmx", "tile16a", id::tile_16a},
    {id::tile_mmx_32, "tile32_mmx", "tile32", id::tile_32},
    {id::tile_mmx_32a, "tile32a_mmx", "tile32a", id::tile_32a},
    {id::tile_mmx_32p, "tile32p", "tile32p", id::tile_32p},
    {id::tile_mmx_32pa, "tile32pa", "tile32pa", id::tile_32pa},
};

// In these tables the no-key columns expect the keyed name, because put_or_span_name adds no
// "_nokey" for them.
bool is_source_alpha(id t)
{
    return t == id::put_32p || t == id::put_32pa || t == id::span_32p || t == id::span_32pa;
}

// Only these tables expect kernels in the ghost columns, and only in row 0. Every other ghost slot
// must be null.
bool has_ghost_row(id t)
{
    return t == id::put_16 || t == id::put_32 || t == id::put_32p || t == id::put_mmx_16 || t == id::put_mmx_32 ||
           t == id::span_16 || t == id::span_32 || t == id::span_32p;
}

// Put and span slots: "" for an empty slot.
std::string put_or_span_name(const std::string& stem, id table, bool put, bool eight, int row, int column)
{
    // Columns come in groups of four: 0–3 keyed, 4–7 ghost, 8–11 no key. In put tables the odd
    // columns are mirrored, while span names never take "_hmirror". For example, put16 row 1
    // column 9 is group 2 and odd, giving "put16_additiveblend_nokey_hmirror".
    const bool mirrored = put && (column & 1);
    const std::string mirror = mirrored ? "_hmirror" : "";
    const int group = column / 4; // 0 key, 1 ghost, 2 no key
    // 8-bit tables have a single row, so the mode name is left out. For example, put8 column 5
    // gives "put8_ghost_hmirror".
    if (eight) {
        static const char* const group_suffix[3] = {"", "_ghost", "_nokey"};
        return stem + group_suffix[group] + mirror;
    }
    const std::string mode = stem + "_" + mode_names[row];
    if (group == 1)
        return row == 0 && has_ghost_row(table) ? mode + "_ghost" + mirror : "";
    if (group == 2 && !never_keyed(row) && !is_source_alpha(table))
        return mode + "_nokey" + mirror;
    return mode + mirror;
}

std::string tile_name(const std::string& stem, int row, int column)
{
    // rfind at position 0 is a prefix test, so it matches both tile8 and tile8_mmx. Column 0 is
    // the keyed kernel and column 1 is the no-key one.
    if (stem.rfind("tile8", 0) == 0)
        return column == 0 ? stem : stem + "_nokey";
    const std::string mode = stem + "_" + mode_names[row];
    // For never-keyed rows, column 1 expects the keyed kernel, the same one as column 0.
    return column == 1 && !never_keyed(row) ? mode + "_nokey" : mode;
}

// The render-mode-2 slots that hold an MMX kernel.
bool holds_mmx(id t, int row, int column)
{
    // Columns 8 and up exist only in the 12-column put tables. Tile tables have at most two
    // columns, so their cases test column directly.
    const bool nokey = column >= 8;
    switch (t) {
    case id::put_mmx_8:
    case id::put_mmx_16a:
    case id::tile_mmx_8:
    case id::tile_mmx_16: return true;
    case id::put_mmx_16:
        // In row 0, only the unmirrored keyed columns 0 and 2 take MMX kernels. Its mirrored,
        // ghost and no-key slots expect put16's kernels.
        if (row == 0)
            return column == 0 || column == 2;
        if (row == 4)
            return false;
        if ((row >= 6 && row <= 11) || row == 15)
            return !nokey;
        return true;
    case id::put_mmx_32:
    // Row 1 is MMX in every column, while rows 2, 3 and 5 are MMX only in the no-key columns 8–11.
    case id::put_mmx_32a: return row == 1 || (nokey && (row == 2 || row == 3 || row == 5));
    case id::tile_mmx_16a: return row < 9 || row > 11;
    case id::tile_mmx_32:
        // In the keyed column only rows 12–14 are MMX. In the no-key column every row is MMX
        // except 3, 4 and 6–11.
        if (column == 0)
            return row >= 12 && row <= 14;
        return !(row == 3 || row == 4 || (row >= 6 && row <= 11));
    // Only the no-key column is MMX, and not in rows 13 and 14, whose one kernel is keyed.
    case id::tile_mmx_32a: return column == 1 && !never_keyed(row);
    default: return false;
    }
}

std::string expected_name(const table_facts& f, int row, int column)
{
    const kernel_table_info& info = kernel_table_describe(f.id);
    const bool mmx = holds_mmx(f.id, row, column);
    const std::string stem = mmx ? f.stem : f.plain_stem;
    // Passing the plain twin for non-MMX slots makes has_ghost_row and is_source_alpha judge the
    // table whose kernel is expected.
    const id table = mmx ? f.id : f.plain;
    if (info.kind == kernel_kind::tile)
        return tile_name(stem, row, column);
    return put_or_span_name(stem, table, info.kind == kernel_kind::put, info.depth == 8, row, column);
}

TEST(KernelTables, EverySlotHoldsTheKernelItsNameRuleGives)
{
    // placed gathers every expected name so that the registry loop below can report declared
    // kernels that no slot expects.
    std::set<std::string> placed;
    for (const table_facts& f : tables) {
        const kernel_table_info& info = kernel_table_describe(f.id);
        for (int row = 0; row < info.rows; ++row)
            for (int column = 0; column < info.columns; ++column) {
                const std::string name = expected_name(f, row, column);
                SCOPED_TRACE(std::string(info.name) + " row " + std::to_string(row) + " column " +
                             std::to_string(column) + " expects " + (name.empty() ? "(empty)" : name));
                auto slot = kernel_slot(f.id, row, column);
                if (name.empty()) {
                    EXPECT_EQ(slot, nullptr);
                    continue;
                }
                auto kernel = find_kernel(name.c_str());
                // The assert ends the test at the first expected name the registry lacks, rather
                // than comparing the slot with nullptr.
                ASSERT_NE(kernel, nullptr) << "no kernel is declared under that name";
                EXPECT_EQ(slot, kernel);
                placed.insert(name);
            }
    }
    // Every declared name stands in some slot of its own table or, for the
    // plain names, of the table it serves.
    for (const kernel_name_entry& e : kernel_registry()) {
        const std::string name = e.name;
        // A registry name missing from placed means no slot of any table in the list expects it.
        EXPECT_TRUE(placed.count(name)) << name << " is declared but its slot names another kernel";
    }
}

TEST(KernelTables, RegistryHasOneNonNullKernelPerName)
{
    std::set<std::string> names;
    for (const kernel_name_entry& e : kernel_registry()) {
        EXPECT_NE(e.kernel, nullptr) << e.name;
        // insert returns false in second when the name was already seen, which flags a duplicate
        // entry.
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
    }
    // A name that no entry declares must look up as nullptr.
    EXPECT_EQ(find_kernel("put16_no_such_mode"), nullptr);
}

TEST(KernelTables, ShapesAndPositionsOutsideThem)
{
    struct shape_case {
        id table;
        int32_t rows, columns, depth;
    };
    // Each case checks that the last in-range slot is filled and that one past either edge, or -1
    // in either index, gives nullptr. tile_mmx_32pa has a single column.
    const shape_case cases[] = {
        {id::put_8, 1, 12, 8}, {id::put_mmx_32a, 30, 12, 32}, {id::span_16a, 30, 12, 16},
        {id::tile_8, 1, 2, 8}, {id::tile_32, 30, 2, 32},      {id::tile_mmx_32pa, 30, 1, 32},
    };
    for (const shape_case& c : cases) {
        const kernel_table_info& info = kernel_table_describe(c.table);
        SCOPED_TRACE(info.name);
        EXPECT_EQ(info.rows, c.rows);
        EXPECT_EQ(info.columns, c.columns);
        EXPECT_EQ(info.depth, c.depth);
        EXPECT_NE(kernel_slot(c.table, c.rows - 1, c.columns - 1), nullptr);
        EXPECT_EQ(kernel_slot(c.table, c.rows, 0), nullptr);
        EXPECT_EQ(kernel_slot(c.table, 0, c.columns), nullptr);
        EXPECT_EQ(kernel_slot(c.table, -1, 0), nullptr);
        EXPECT_EQ(kernel_slot(c.table, 0, -1), nullptr);
    }
    // id::count, one past the last table id, also gives nullptr.
    EXPECT_EQ(kernel_slot(id::count, 0, 0), nullptr);
}

// The landed kernels are real: distinct from the placeholder and from each
// other. Besides fx_solid and 8 bits: every blend row of the opaque 16- and
// 32-bit tables, every row of the global-alpha 16-bit table and of the
// weighted 32-bit tables.
TEST(KernelTables, LandedKernelsAreDistinctFromThePlaceholder)
{
    // These 18 names are the 8-bit slots and the fx_solid slots of put16 and put32, six each.
    std::vector<std::string> landed = {"put8", "put8_hmirror", "put8_ghost", "put8_ghost_hmirror", "put8_nokey",
                                       // clang-format off
                                       "put8_nokey_hmirror", "put16_solid", "put16_solid_hmirror", "put16_solid_ghost",
                                       "put16_solid_ghost_hmirror", "put16_solid_nokey", "put16_solid_nokey_hmirror",
                                       "put32_solid", "put32_solid_hmirror", "put32_solid_ghost",
                                       // clang-format on
                                       "put32_solid_ghost_hmirror", "put32_solid_nokey", "put32_solid_nokey_hmirror"};
    const struct {
        const char* stem;
        int first_row;
    } blend_families[] = {{"put16", 1}, {"put16a", 0}, {"put32", 1}};
    // put16 and put32 start at row 1 because their solid names are already listed, and put16a
    // starts at row 0. A row adds four names, while rows 13 and 14 add two.
    for (const auto& family : blend_families)
        for (int row = family.first_row; row < 30; ++row)
            for (const char* key : {"", "_nokey"}) {
                if (never_keyed(row) && *key)
                    continue; // one kernel serves both columns
                for (const char* mirror : {"", "_hmirror"})
                    landed.push_back(std::string(family.stem) + "_" + mode_names[row] + key + mirror);
            }
    // put16 covers rows 1–29: 27×4 + 2×2 = 112. put32 gives the same 112. put16a covers rows 0–29:
    // 28×4 + 2×2 = 116.
    EXPECT_EQ(landed.size(), 18u + 112u + 116u + 112u);
    // The weighted 32-bit families: global alpha in every row, source alpha
    // (no key kernels of their own) with the ghost pair, and both.
    for (int row = 0; row < 30; ++row)
        for (const char* mirror : {"", "_hmirror"}) {
            const std::string mode = std::string("_") + mode_names[row] + mirror;
            landed.push_back("put32a" + mode);
            // Per row and mirror, put32a adds one name, or two with its no-key name, and put32p
            // and put32pa add one each. The no-key name is skipped for rows 13 and 14.
            if (!never_keyed(row))
                landed.push_back(std::string("put32a_") + mode_names[row] + "_nokey" + mirror);
            landed.push_back("put32p" + mode);
            landed.push_back("put32pa" + mode);
        }
    landed.push_back("put32p_solid_ghost");
    landed.push_back("put32p_solid_ghost_hmirror");
    // Each landed name must resolve to a distinct function pointer. The never-keyed "_nokey" names
    // are left out above so that their shared kernel does not count as a duplicate.
    std::set<void (*)()> seen;
    for (const std::string& name : landed) {
        auto k = find_kernel(name.c_str());
        EXPECT_NE(k, nullptr) << name;
        EXPECT_NE(k, &kernel_placeholder) << name;
        EXPECT_TRUE(seen.insert(k).second) << name << " shares its kernel";
    }
}

} // namespace
