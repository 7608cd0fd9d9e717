// The put families that have landed: each one's kernel for a row and variant
// is one instantiation of the put walk with that row's pixel rule
// (put/rule_families.h).
//   put8     8-bit: key copy, ghost table, copy
//   put16    opaque RGB565: fx_solid copies and ghost, then the blend modes
//   put16a   RGB565 with global alpha, every row a blend mode
//   put32    opaque 0xAARRGGBB: fx_solid copies and ghost, then the blend modes
//   put32a   0xAARRGGBB with global alpha, every row a blend mode
//   put32p   a source with its own alpha channel: every row a blend mode
//            weighted by it, and the ghost in row 0
//   put32pa  a source with its own alpha channel at a global alpha
#pragma once

#include "put/put_lane_rules.h"
#include "put/put_weighted_lanes.h"
#include "put/put_walk.h"
#include "put/rule_families.h"

struct put_walks {
    static constexpr kernel_kind kind = kernel_kind::put;
    template <typename Rule, bool Mirrored>
    static constexpr put_kernel one = put_walk<Rule, Mirrored>;
    template <template <bool> class Rule, bool Mirrored>
    static constexpr put_kernel by_dst_alpha = put_walk_by_dst_alpha<Rule, Mirrored>;
};

using put8_family = family8_of<put_walks>;
using put16_family = family16_of<put_walks>;
using put16a_family = family16a_of<put_walks>;
using put32_family = family32_of<put_walks>;
using put32a_family = family32a_of<put_walks>;
using put32p_family = family32p_of<put_walks>;
using put32pa_family = family32pa_of<put_walks>;
