// The span families that have landed: each one's kernel for a row and
// variant is one instantiation of the span walk with the row's pixel rule,
// the same rule the put kernel of that slot applies (put/rule_families.h).
// Span tables have no mirrored variants: the dispatcher mirrors by where a
// row starts sampling and the signs of its steps.
//   span8    8-bit: key copy, ghost table, copy
//   span16   opaque RGB565
//   span16a  RGB565 with global alpha
//   span32   opaque 0xAARRGGBB
//   span32a  0xAARRGGBB with global alpha
//   span32p  a source with its own alpha channel, and the ghost in row 0
//   span32pa a source with its own alpha channel at a global alpha
#pragma once

#include "put/put_lane_rules.h" // the rules' lanes, which span rows draw with
#include "put/put_weighted_lanes.h"
#include "put/rule_families.h"
#include "span/span_walk.h"

struct span_walks {
    static constexpr kernel_kind kind = kernel_kind::span;
    template <typename Rule, bool>
    static constexpr span_kernel one = span_walk<Rule>;
    template <template <bool> class Rule, bool>
    static constexpr span_kernel by_dst_alpha = span_walk_by_dst_alpha<Rule>;
};

using span8_family = family8_of<span_walks>;
using span16_family = family16_of<span_walks>;
using span16a_family = family16a_of<span_walks>;
using span32_family = family32_of<span_walks>;
using span32a_family = family32a_of<span_walks>;
using span32p_family = family32p_of<span_walks>;
using span32pa_family = family32pa_of<span_walks>;
