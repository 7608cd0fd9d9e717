// Names follow one rule: the family stem (kind, depth, a for global alpha, p
// for source alpha, _mmx for a render-mode-2 slot), the row name unless the
// table has one row, and the variant suffix. A plain table names every
// variant its shape has; a render-mode-2 table names its MMX slots alone.
#include "tables/kernel_registry.h"

#include <string.h>

#include <string>
#include <vector>

#include "tables/kernel_table_lines.h"

namespace {

std::string family_stem(const kernel_table_info& info)
{
    static const char* const kinds[] = {"put", "span", "tile"};
    std::string stem = std::string(kinds[static_cast<int32_t>(info.kind)]) + std::to_string(info.depth);
    if (info.source_alpha)
        stem += "p";
    if (info.global_alpha)
        stem += "a";
    return stem;
}

struct registry {
    std::vector<std::string> names;
    std::vector<kernel_name_entry> entries;
};

registry build_registry()
{
    registry r;
    std::vector<put_kernel> kernels;
    for (int32_t t = 0; t < static_cast<int32_t>(kernel_table_id::count); ++t) {
        const table_line& line = kernel_table_line(static_cast<kernel_table_id>(t));
        const bool mmx = line.info.render_mode == 2;
        const std::string stem = family_stem(line.info) + (mmx ? "_mmx" : "");
        for (int32_t row = 0; row < line.info.rows; ++row)
            for (int32_t v = 0; v < kernel_variants; ++v) {
                const auto variant = static_cast<kernel_variant>(v);
                const int32_t column = variant_column(line.shape, row, variant);
                if (column < 0)
                    continue;
                if (mmx && !overrides_slot(line.mmx_slots, line.mmx_slot_count, row, variant))
                    continue;
                const std::string row_part = line.info.rows == 1 ? "" : std::string("_") + blend_row_names[row];
                r.names.push_back(stem + row_part + kernel_variant_suffix[v]);
                kernels.push_back(line.slots[row * line.info.columns + column]);
            }
    }
    for (size_t i = 0; i < r.names.size(); ++i)
        r.entries.push_back({r.names[i].c_str(), kernels[i]});
    return r;
}

const registry& the_registry()
{
    static const registry r = build_registry();
    return r;
}

} // namespace

std::span<const kernel_name_entry> kernel_registry()
{
    return the_registry().entries;
}

void (*find_kernel(const char* name))()
{
    if (name == nullptr)
        return nullptr;
    for (const kernel_name_entry& e : kernel_registry())
        if (strcmp(e.name, name) == 0)
            return e.kernel;
    return nullptr;
}
