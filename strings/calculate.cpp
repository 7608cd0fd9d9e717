// The expression evaluator. Precedence, lowest first, every level left to
// right: ^ | & (one level); << >>; + -; * / %; unary + - ! not; then a
// number, pi, sqrt of a primary or a parenthesised expression.
#include "calculate.h"

#include <math.h>

namespace {

// Token kinds and postfix entry kinds share one numbering.
enum calc_kind : int32_t {
    CALC_END = 1,
    CALC_ERROR = 2,
    CALC_NUMBER = 3,
    CALC_OPEN = 4,
    CALC_CLOSE = 5,
    // Each binary precedence level matches a contiguous run of these values (6-7, 8-10, 11-12,
    // 13-15), so reordering them changes which operators share a level.
    CALC_PLUS = 6,
    CALC_MINUS = 7,
    CALC_MULTIPLY = 8,
    CALC_DIVIDE = 9,
    CALC_REMAINDER = 10,
    CALC_SHIFT_LEFT = 11,
    CALC_SHIFT_RIGHT = 12,
    CALC_XOR = 13,
    CALC_OR = 14,
    CALC_AND = 15,
    CALC_NOT = 16,
    CALC_SQRT = 17,
    // Only the parser produces this kind, for a unary minus; the tokenizer never does.
    CALC_NEGATE = 18
};

// calc_state after a finished evaluation.
constexpr int32_t CALC_SUCCESS = 3;

// "pi" stands for this decimal, not for the nearest double to pi.
constexpr double CALC_PI = 3.14159265359;

// One postfix entry; value is read only for CALC_NUMBER.
struct calc_entry {
    int32_t kind;
    double value;
};

struct calc_word {
    const char* text;
    int32_t kind;
};

// A word must match an entry exactly after lowercasing, so "PI" and "Mod" work but "pie" fails;
// "pi" comes back as a number token.
constexpr calc_word calc_words[] = {
    {"mod", CALC_REMAINDER}, {"not", CALC_NOT},   {"xor", CALC_XOR},   {"or", CALC_OR},
    {"and", CALC_AND},       {"sqrt", CALC_SQRT}, {"pi", CALC_NUMBER},
};

// Filled by the parser in evaluation order; only the first calc_count entries are valid.
calc_entry calc_list[CALC_LIST_SIZE];
int32_t calc_count;
int32_t calc_state; // current token kind; the outcome once finished
const char* calc_cursor;
double calc_number; // the last number token; the result after success
// Raised by calc_enter and lowered by its caller once that operand is parsed.
int32_t calc_depth;

void calc_fail()
{
    // The error is sticky: calc_next and calc_append do nothing afterwards, so the parser unwinds
    // without checking after every call.
    calc_state = CALC_ERROR;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool is_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Numbers accumulate in extended precision and are kept as doubles.
void calc_read_number()
{
    long double value = 0;
    // A "0x" with no hex digit after it fails; "0x1F" gives 31.
    if (calc_cursor[0] == '0' && (calc_cursor[1] == 'x' || calc_cursor[1] == 'X')) {
        calc_cursor += 2;
        if (hex_value(*calc_cursor) < 0)
            return calc_fail();
        for (int d; (d = hex_value(*calc_cursor)) >= 0; ++calc_cursor)
            value = value * 16 + d;
    } else {
        for (; is_digit(*calc_cursor); ++calc_cursor)
            value = value * 10 + (*calc_cursor - '0');
        // ".5" is accepted, but "5." fails because a digit must follow the point; "2.25" adds 2/10
        // then 5/100 to 2.
        if (*calc_cursor == '.') {
            ++calc_cursor;
            if (!is_digit(*calc_cursor))
                return calc_fail();
            long double scale = 1;
            for (; is_digit(*calc_cursor); ++calc_cursor) {
                scale *= 10;
                value += (*calc_cursor - '0') / scale;
            }
        }
    }
    calc_number = (double)value;
    calc_state = CALC_NUMBER;
}

void calc_read_word()
{
    char word[32];
    int length = 0;
    // Only ASCII letters get here, so OR-ing 0x20 lowercases them.
    for (; length < 31 && is_letter(*calc_cursor); ++calc_cursor)
        word[length++] = (char)(*calc_cursor | 0x20);
    word[length] = 0;
    for (const calc_word& w : calc_words) {
        int i = 0;
        while (w.text[i] && w.text[i] == word[i])
            ++i;
        // Both strings end at the same index, so the whole word matched.
        if (w.text[i] == 0 && word[i] == 0) {
            calc_state = w.kind;
            if (w.kind == CALC_NUMBER)
                calc_number = CALC_PI;
            return;
        }
    }
    calc_fail();
}

// Operators of one or two characters; the second is optional for & ^ |
// and required for << and >>.
struct calc_symbol {
    char first;
    char second;
    bool second_required;
    int32_t kind;
};

constexpr calc_symbol calc_symbols[] = {
    // clang-format off
    {'!', 0, false, CALC_NOT},      {'%', 0, false, CALC_REMAINDER}, {'&', '&', false, CALC_AND},
    {'(', 0, false, CALC_OPEN},     {')', 0, false, CALC_CLOSE},     {'*', 0, false, CALC_MULTIPLY},
    {'+', 0, false, CALC_PLUS},     {'-', 0, false, CALC_MINUS},     {'/', 0, false, CALC_DIVIDE},
    {'^', '^', false, CALC_XOR},    {'|', '|', false, CALC_OR},      {'<', '<', true, CALC_SHIFT_LEFT},
    {'>', '>', true, CALC_SHIFT_RIGHT},
    // clang-format on
};

void calc_next()
{
    if (calc_state == CALC_ERROR)
        return;
    while (*calc_cursor == ' ')
        ++calc_cursor;
    char c = *calc_cursor;
    if (c == 0) {
        calc_state = CALC_END;
        return;
    }
    for (const calc_symbol& sym : calc_symbols) {
        if (c != sym.first)
            continue;
        ++calc_cursor;
        // For & ^ | the doubled form is the same operator ("&&" is "&"); a lone < or > fails.
        if (sym.second != 0 && *calc_cursor == sym.second)
            ++calc_cursor;
        else if (sym.second_required)
            return calc_fail();
        calc_state = sym.kind;
        return;
    }
    // A leading point starts a number, as in ".5".
    if (is_digit(c) || c == '.')
        return calc_read_number();
    if (is_letter(c))
        return calc_read_word();
    calc_fail();
}

void calc_append(int32_t kind, double value = 0)
{
    if (calc_state == CALC_ERROR)
        return;
    // The list overflows rather than truncating: 33 numbers joined by 32 operators need 65 entries
    // and fail.
    if (calc_count >= CALC_LIST_SIZE)
        return calc_fail();
    calc_list[calc_count].kind = kind;
    calc_list[calc_count].value = value;
    ++calc_count;
}

// A parenthesis, a unary operator and a square root each nest one level:
// the bound counts what the text nests, not the parser's own call frames.
bool calc_enter()
{
    if (++calc_depth > CALC_MAX_DEPTH) {
        calc_fail();
        return false;
    }
    return true;
}

void calc_expression();

void calc_primary()
{
    // A missing ")" fails the whole evaluation.
    if (calc_state == CALC_OPEN) {
        if (!calc_enter())
            return;
        calc_next();
        calc_expression();
        if (calc_state == CALC_CLOSE)
            calc_next();
        else
            calc_fail();
        --calc_depth;
    } else if (calc_state == CALC_SQRT) {
        if (!calc_enter())
            return;
        calc_next();
        calc_primary();
        calc_append(CALC_SQRT);
        --calc_depth;
    } else if (calc_state == CALC_NUMBER) {
        calc_append(CALC_NUMBER, calc_number);
        calc_next();
    } else {
        calc_fail();
    }
}

void calc_unary()
{
    // Leading pluses are dropped and do not count toward the depth.
    while (calc_state == CALC_PLUS)
        calc_next();
    // Unary operators bind tighter than any binary one: "-2 * 3" becomes 2 NEG 3 *.
    if (calc_state == CALC_NOT || calc_state == CALC_MINUS) {
        if (!calc_enter())
            return;
        int32_t kind = calc_state == CALC_NOT ? CALC_NOT : CALC_NEGATE;
        calc_next();
        calc_unary();
        calc_append(kind);
        --calc_depth;
    } else {
        calc_primary();
    }
}

// One binary level: operands from `operand`, operators from [first, last].
void calc_binary_level(void (*operand)(), int32_t first, int32_t last)
{
    // Each operator is appended right after its right operand, which makes the level
    // left-associative: "8-3-2" becomes 8 3 - 2 - and gives 3.
    operand();
    while (calc_state >= first && calc_state <= last) {
        int32_t kind = calc_state;
        calc_next();
        operand();
        calc_append(kind);
    }
}

void calc_term()
{
    calc_binary_level(calc_unary, CALC_MULTIPLY, CALC_REMAINDER);
}

void calc_additive()
{
    calc_binary_level(calc_term, CALC_PLUS, CALC_MINUS);
}

void calc_shift()
{
    calc_binary_level(calc_additive, CALC_SHIFT_LEFT, CALC_SHIFT_RIGHT);
}

void calc_expression()
{
    // ^ | & share this lowest level, so "4 | 1 & 2" is (4|1)&2 = 0.
    calc_binary_level(calc_shift, CALC_XOR, CALC_AND);
}

// Runs the postfix list; false on any error.
bool calc_run(double* result)
{
    // Every entry pushes at most one value, so a stack as large as the list cannot overflow.
    double stack[CALC_LIST_SIZE];
    int top = 0;
    for (int i = 0; i < calc_count; ++i) {
        const calc_entry& e = calc_list[i];
        if (e.kind == CALC_NUMBER) {
            stack[top++] = e.value;
            continue;
        }
        bool unary = e.kind == CALC_NOT || e.kind == CALC_SQRT || e.kind == CALC_NEGATE;
        if (top < (unary ? 1 : 2))
            return false;
        // For a unary operator x and right are the same top value; a binary one writes into the
        // lower value and pops one.
        double& x = stack[unary ? top - 1 : top - 2];
        double right = stack[top - 1];
        // Integer operators work on 32-bit truncations, but + - * / stay in doubles, so "7/2*2"
        // gives 7, not 6.
        int32_t a = calc_to_int32(x);
        int32_t b = calc_to_int32(right);
        switch (e.kind) {
        case CALC_PLUS: x = x + right; break;
        case CALC_MINUS: x = x - right; break;
        case CALC_MULTIPLY: x = x * right; break;
        case CALC_DIVIDE:
            if (right == 0)
                return false;
            x = x / right;
            break;
        case CALC_REMAINDER:
            // The divisor is checked after truncation, so "5 % 0.5" fails; the sign follows the
            // dividend, so "-7 % 3" is -1.
            if (b == 0)
                return false;
            // The one quotient that overflows: its remainder is 0.
            x = (b == -1) ? 0 : a % b;
            break;
        // Only the low five bits of the count are used: "1 << 33" gives 2. Shifting as unsigned
        // keeps the left shift defined for any bits.
        case CALC_SHIFT_LEFT: x = (int32_t)((uint32_t)a << (b & 31)); break;
        case CALC_SHIFT_RIGHT: x = a >> (b & 31); break;
        case CALC_XOR: x = a ^ b; break;
        case CALC_OR: x = a | b; break;
        case CALC_AND: x = a & b; break;
        case CALC_NOT: x = ~a; break;
        case CALC_SQRT:
            // Negative values, NaN and values of 2^31 or more fail.
            if (!(x >= 0 && x < 2147483648.0))
                return false;
            x = sqrt(x);
            break;
        case CALC_NEGATE: x = -x; break;
        default: return false;
        }
        if (!unary)
            --top;
    }
    // Exactly one value must remain as the result.
    if (top != 1)
        return false;
    *result = stack[0];
    return true;
}

} // namespace

int32_t calc_to_int32(double value)
{
    // Bounds one past each end keep every value that truncates into range: -2147483648.9 gives
    // -2147483648. NaN fails both comparisons.
    if (value > -2147483649.0 && value < 2147483648.0)
        return (int32_t)value;
    return (int32_t)0x80000000u;
}

bool calc_evaluate(const char* text, int32_t* result)
{
    // The globals persist between calls; resetting calc_state also clears a previous error, which
    // calc_next would otherwise keep.
    calc_state = 0;
    calc_count = 0;
    calc_depth = 0;
    calc_cursor = text;
    calc_next();
    calc_expression();
    // Leftover text such as "2 3" leaves a number token here and fails.
    if (calc_state != CALC_END) {
        calc_fail();
        return false;
    }
    double value;
    if (!calc_run(&value)) {
        calc_fail();
        return false;
    }
    // calc_number keeps the unrounded double; the caller gets it truncated toward zero.
    calc_state = CALC_SUCCESS;
    calc_number = value;
    *result = calc_to_int32(value);
    return true;
}
