// Compares a target drawn by a real scaled or rotated renderer with the span
// geometry model and the span rules: every pixel the model writes must hold
// the rule's result for the sample the model takes, and every other pixel
// must be as it was. Where the 16.16 position of a sample lies within a hair
// of a pixel edge (float rounding the landing rules leave open) the
// neighbouring sample is accepted too, and a sample the model places outside
// the source (its first or last, by a margin) may be clamped into the source
// or its pixel left out.
#pragma once

#include <string>

#include "reference_span_geometry.h"

namespace harness {

std::string check_span_draw(const ref::put_mode& mode, const ref::span_geometry& geometry, const ref::picture& src,
                            const ref::picture& before, const ref::picture& after);

} // namespace harness
