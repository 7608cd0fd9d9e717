// The tables of the families whose kernels have not landed: every slot their
// shape has holds kernel_placeholder. When a family lands, its table moves to
// a source file of its own in put/, span/ or tile/ with its family type.
#include "mmx/mmx_slots.h"
#include "tables/kernel_families.h"

void kernel_placeholder() {}

namespace {
using k = kernel_kind;
using tile8_family = unbuilt_family<k::tile, 8, false, false>;
using tile16_family = unbuilt_family<k::tile, 16, false, false>;
using tile16a_family = unbuilt_family<k::tile, 16, true, false>;
using tile32_family = unbuilt_family<k::tile, 32, false, false>;
using tile32a_family = unbuilt_family<k::tile, 32, true, false>;
using tile32p_family = unbuilt_family<k::tile, 32, false, true>;
using tile32pa_family = unbuilt_family<k::tile, 32, true, true>;
}  // namespace

constexpr tile_row tile_table_8 = make_family_table<tile8_family>();
constexpr tile_rows tile_table_16 = make_family_table<tile16_family>();
constexpr tile_rows tile_table_16a = make_family_table<tile16a_family>();
constexpr tile_rows tile_table_32 = make_family_table<tile32_family>();
constexpr tile_rows tile_table_32a = make_family_table<tile32a_family>();
constexpr tile_column tile_table_32p = make_family_table<tile32p_family>();
constexpr tile_column tile_table_32pa = make_family_table<tile32pa_family>();
constexpr tile_row tile_table_mmx_8 = make_mmx_table<mmx_family_of<tile8_family, tile8_mmx_slots>>(tile_table_8);
constexpr tile_rows tile_table_mmx_16 = make_mmx_table<mmx_family_of<tile16_family, tile16_mmx_slots>>(tile_table_16);
constexpr tile_rows tile_table_mmx_16a =
    make_mmx_table<mmx_family_of<tile16a_family, tile16a_mmx_slots>>(tile_table_16a);
constexpr tile_rows tile_table_mmx_32 = make_mmx_table<mmx_family_of<tile32_family, tile32_mmx_slots>>(tile_table_32);
constexpr tile_rows tile_table_mmx_32a =
    make_mmx_table<mmx_family_of<tile32a_family, tile32a_mmx_slots>>(tile_table_32a);
constexpr tile_column tile_table_mmx_32p = make_mmx_table<mmx_family_of<tile32p_family, no_mmx_slots>>(tile_table_32p);
constexpr tile_column tile_table_mmx_32pa =
    make_mmx_table<mmx_family_of<tile32pa_family, no_mmx_slots>>(tile_table_32pa);
