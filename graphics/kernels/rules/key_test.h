// Which kernels test the color key: a source word 0 is skipped before
// anything is read of the destination.
#pragma once

template <typename Mode>
concept zero_source_neutral = requires
{
    requires Mode::zero_source_neutral;
};

// Whether a kernel skips a source word 0. A mode that a source 0 cannot
// change has one kernel for both columns: its opaque form tests nothing and
// its global-alpha form tests the key in every column.
template <typename Mode, bool Keyed, bool GlobalAlpha>
inline constexpr bool tests_key = zero_source_neutral<Mode> ? GlobalAlpha : Keyed;
