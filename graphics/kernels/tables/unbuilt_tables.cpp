// The tables of the families whose kernels have not landed: every slot their
// shape has holds kernel_placeholder. When a family lands, its table moves to
// a source file of its own in put/, span/ or tile/ with its family type.
#include "mmx/mmx_slots.h"
#include "tables/kernel_families.h"

void kernel_placeholder() {}

namespace {
using k = kernel_kind;
using put32a_family = unbuilt_family<k::put, 32, true, false>;
using put32p_family = unbuilt_family<k::put, 32, false, true>;
using put32pa_family = unbuilt_family<k::put, 32, true, true>;
using span8_family = unbuilt_family<k::span, 8, false, false>;
using span16_family = unbuilt_family<k::span, 16, false, false>;
using span16a_family = unbuilt_family<k::span, 16, true, false>;
using span32_family = unbuilt_family<k::span, 32, false, false>;
using span32a_family = unbuilt_family<k::span, 32, true, false>;
using span32p_family = unbuilt_family<k::span, 32, false, true>;
using span32pa_family = unbuilt_family<k::span, 32, true, true>;
}  // namespace

constexpr put_rows put_table_32a = make_family_table<put32a_family>();
constexpr put_rows put_table_32p = make_family_table<put32p_family>();
constexpr put_rows put_table_32pa = make_family_table<put32pa_family>();
constexpr put_rows put_table_mmx_32a = make_mmx_table<mmx_family_of<put32a_family, put32a_mmx_slots>>(put_table_32a);

constexpr span_row span_table_8 = make_family_table<span8_family>();
constexpr span_rows span_table_16 = make_family_table<span16_family>();
constexpr span_rows span_table_16a = make_family_table<span16a_family>();
constexpr span_rows span_table_32 = make_family_table<span32_family>();
constexpr span_rows span_table_32a = make_family_table<span32a_family>();
constexpr span_rows span_table_32p = make_family_table<span32p_family>();
constexpr span_rows span_table_32pa = make_family_table<span32pa_family>();
