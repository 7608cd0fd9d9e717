// The expression evaluator behind `calculate`: a tokenizer, a
// recursive-descent parser that writes the expression in postfix order into
// a fixed list, and a stack machine on doubles. Its working storage is module
// global, so it is not reentrant (the host calls handlers one at a time).
#pragma once

#include <stdint.h>

// The postfix list's size and the deepest nesting of parentheses, unary
// operators and square roots; an expression past either is an error.
constexpr int CALC_LIST_SIZE = 64;
constexpr int CALC_MAX_DEPTH = 128;

// Evaluates the NUL-terminated text. True with *result set on success;
// false for any error in the text or in the evaluation.
bool calc_evaluate(const char* text, int32_t* result);

// A double truncated toward zero to 32 bits; NaN and values whose truncation
// leaves the 32-bit range give -2147483648.
int32_t calc_to_int32(double value);
