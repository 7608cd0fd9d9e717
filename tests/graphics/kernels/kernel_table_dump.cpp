// Prints every slot of every kernel table and every registered kernel name,
// in an order that does not depend on how the tables or the registry are
// declared, so two builds can be compared with diff:
//   slot <table> <row> <column> <names standing for the slot's kernel>
//   name <name> <first slot holding its kernel>
// The placeholder prints as "placeholder", an empty slot as "null".
#include <stdio.h>

#include <map>
#include <set>
#include <string>

#include "graphics/kernels/tables/kernel_registry.h"
#include "graphics/kernels/tables/kernel_tables.h"

int main()
{
    using kernel = void (*)();
    std::map<kernel, std::set<std::string>> names_of;
    for (const kernel_name_entry& e : kernel_registry())
        names_of[e.kernel].insert(e.name);

    std::map<kernel, std::string> first_slot;
    for (int32_t t = 0; t < static_cast<int32_t>(kernel_table_id::count); ++t) {
        const auto id = static_cast<kernel_table_id>(t);
        const kernel_table_info& info = kernel_table_describe(id);
        for (int32_t row = 0; row < info.rows; ++row)
            for (int32_t column = 0; column < info.columns; ++column) {
                const kernel k = kernel_slot(id, row, column);
                std::string text;
                if (k == nullptr)
                    text = "null";
                else if (k == kernel_placeholder)
                    text = "placeholder";
                else if (names_of.count(k) == 0)
                    text = "unnamed";
                else
                    for (const std::string& n : names_of[k])
                        text += (text.empty() ? "" : ",") + n;
                printf("slot %s %d %d %s\n", info.name, row, column, text.c_str());
                const std::string where =
                    std::string(info.name) + " " + std::to_string(row) + " " + std::to_string(column);
                if (k != nullptr)
                    first_slot.emplace(k, where);
            }
    }
    std::set<std::pair<std::string, kernel>> sorted;
    for (const kernel_name_entry& e : kernel_registry())
        sorted.emplace(e.name, e.kernel);
    for (const auto& [name, k] : sorted) {
        const char* where = k == kernel_placeholder ? "placeholder"
                            : first_slot.count(k)   ? first_slot[k].c_str()
                                                    : "nowhere";
        printf("name %s %s\n", name.c_str(), where);
    }
    return 0;
}
