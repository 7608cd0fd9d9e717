// libFuzzer target for the expression evaluator: any bytes, ended by a NUL,
// must evaluate or fail without a crash, however long or deep.
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "calculate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    int32_t result = 0;
    if (!calc_evaluate(text.c_str(), &result) && result != 0)
        __builtin_trap(); // a failed evaluation leaves the result alone
    return 0;
}
