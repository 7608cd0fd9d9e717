// The strings module loaded once into the stand-in host for every test of
// this program, with helpers for argument lists built at run time and for
// texts holding any bytes.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "host/host_api.h"

constexpr int32_t MIN_INT32 = (int32_t)0x80000000u;

// Calls name with 1 to 5 arguments given at run time.
int32_t call_strings(const char* name, const std::vector<host_arg>& args);

// A fresh string variable holding bytes (any but NUL) with room for capacity
// bytes, the NUL included; returns its offset.
int32_t new_text(const std::string& bytes, int32_t capacity = 256);

// The NUL-terminated bytes at an offset.
std::string text_at(int32_t offset);

// The errors recorded since the last call, then forgotten.
std::vector<host_error> take_errors();

// The stack index of the host's script stack.
int32_t stack_level();

// A call as text for failure messages: name("text" 12 ...).
std::string describe_call(const char* function, const std::vector<host_arg>& args);

// Bytes as hex digits, "-" for none (the models read one text per field).
std::string hex_bytes(const std::string& bytes);

// Runs a Python model below tests/strings on a file of input lines:
// `script [command] file`; returns its output lines.
std::vector<std::string> model_lines(const char* script, const std::string& command,
                                     const std::vector<std::string>& input);
