// The maths module loaded once into the stand-in host for every test of
// this program, and a call helper for argument lists built at run time.
#pragma once

#include <stdint.h>

#include <vector>

int32_t call_math(const char* name, const std::vector<int32_t>& args);
