// The expression evaluator: its table of cases, its bounds, and random
// expressions checked against a separately written Python model.
#include <ctype.h>

#include <random>

#include <gtest/gtest.h>

#include "strings/strings_host.h"

namespace {

int32_t calculate(const std::string& text)
{
    // Long texts go to string variables of their own; the host's argument
    // area takes only short ones.
    if (text.size() > 1000)
        return host_call("calculate", {new_text(text, (int32_t)text.size() + 1)});
    return host_call("calculate", {text.c_str()});
}

std::string repeat(const std::string& piece, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

struct calc_case {
    std::string text;
    int32_t expected;
};

TEST(Calculate, Cases)
{
    const std::string huge = "1" + std::string(400, '0'); // infinite as a double
    const calc_case cases[] = {
        // clang-format off
        {"1+2*3", 7},          {"(1+2)*3", 9},         {"7/2", 3},             {"-7/2", -3},
        {"7 mod 3", 1},        {"-7 % 3", -1},         {"1 << 4", 16},         {"-16 >> 2", -4},
        {"!0", -1},            {"not 5", -6},          {"6 & 3 ^ 1", 3},       {"1 OR 2 + 3", 5},
        {"2*-3", -6},          {"2*+3", 6},            {"--2", 2},             {"sqrt 16", 4},
        {"sqrt(16)+1", 5},     {"sqrt -4", 0},         {"pi*1000", 3141},      {"0x1F", 31},
        {"0XfF", 255},         {".5*4", 2},            {"5.", 0},              {"0x", 0},
        {"1/0", 0},            {"2 3", 0},             {"2 < 3", 0},           {"1 + (2", 0},
        {"", 0},               {"1 << 2 + 1", 8},      {"1 && 3", 1},          {"5 || 2", 7},
        {"6 ^^ 3", 5},         {"6 xor 3", 5},         {"6 AnD 3", 2},         {"SQRT 9", 3},
        {"sqrt sqrt 16", 2},   {"2\t+1", 0},           {"1 $ 2", 0},           {"abc", 0},
        {"1 >> 33", 0},        {"1 << 31", MIN_INT32}, {"5 % 0", 0},           {"5 % 0.5", 0},
        {"1 / -0", 0},         {"2147483647", 2147483647}, {"2147483648", MIN_INT32},
        {"-2147483648.5", MIN_INT32}, {"-2147483649", MIN_INT32}, {"-2147483647.9", -2147483647},
        {"-2147483648 % -1", 0},    // the one overflowing remainder
        {"3000000000 | 0", MIN_INT32},                             // operands out of range
        {"sqrt 2147483647", 46340}, {"sqrt 2147483648", 0}, {"7.9", 7}, {"-7.9", -7},
        {"0.125*8", 1},        {"((2))", 2},           {"()", 0},              {"1 +", 0},
        {huge, MIN_INT32},     {"(" + huge + ")-(" + huge + ")", MIN_INT32},   // NaN
        {huge + "/" + huge, MIN_INT32}, {"sqrt " + huge, 0},       {"0-" + huge, MIN_INT32},
        {"piece", 0},          {"1 mod2", 1},          {"1modmod 2", 0},         {"\xe9", 0},
        // clang-format on
    };
    for (const calc_case& c : cases)
        EXPECT_EQ(calculate(c.text), c.expected) << "\"" << c.text << "\"";
    EXPECT_EQ(host_call("calculate", {65}), 0);  // a code is no expression
    EXPECT_EQ(host_call("calculate", {-12}), 0); // nor an unreadable offset
    EXPECT_TRUE(take_errors().empty());
}

// The postfix list holds 64 entries and nesting goes 128 levels deep (a
// parenthesis, a unary - or not and a sqrt each nest one level); past either
// the expression is an error, however long the text.
TEST(Calculate, Bounds)
{
    std::string ones_32 = "1" + repeat("+1", 31); // 63 entries
    EXPECT_EQ(calculate(ones_32), 32);
    EXPECT_EQ(calculate("-" + ones_32), 30); // 64 entries
    EXPECT_EQ(calculate(ones_32 + "+1"), 0); // 65 entries
    EXPECT_EQ(calculate(repeat("!", 63) + "0"), -1);
    EXPECT_EQ(calculate(repeat("!", 64) + "0"), 0);
    EXPECT_EQ(calculate(repeat("(", 63) + "7" + repeat(")", 63)), 7);
    EXPECT_EQ(calculate(repeat("(", 64) + "7" + repeat(")", 64)), 7);
    EXPECT_EQ(calculate(repeat("(", 128) + "7" + repeat(")", 128)), 7);
    EXPECT_EQ(calculate(repeat("(", 129) + "7" + repeat(")", 129)), 0);
    // Other nesting counts with the parentheses: one operator in front
    // leaves room for 127 of them.
    EXPECT_EQ(calculate("-" + repeat("(", 127) + "7" + repeat(")", 127)), -7);
    EXPECT_EQ(calculate("-" + repeat("(", 128) + "7" + repeat(")", 128)), 0);
    EXPECT_EQ(calculate("sqrt" + repeat("(", 127) + "49" + repeat(")", 127)), 7);
    EXPECT_EQ(calculate("sqrt" + repeat("(", 128) + "49" + repeat(")", 128)), 0);
    EXPECT_EQ(calculate(repeat("(-", 63) + "((7))" + repeat(")", 63)), -7); // 63 x 2 + 2
    EXPECT_EQ(calculate(repeat("(-", 63) + "(((7)))" + repeat(")", 63)), 0);
    // Levels are counted while nested, not in total.
    EXPECT_EQ(calculate(repeat(repeat("(", 100) + "1" + repeat(")", 100) + "+", 3) + "1"), 4);
    EXPECT_EQ(calculate(repeat("(", 100000) + "7" + repeat(")", 100000)), 0);
    EXPECT_EQ(calculate(repeat("-", 100000) + "7"), 0);
    EXPECT_EQ(calculate(repeat("sqrt ", 100000) + "7"), 0);
    EXPECT_EQ(calculate(repeat("+", 100000) + "7"), 7); // unary plus adds no entry
    EXPECT_EQ(calculate(std::string(40, 'x') + " 1"), 0);
}

// Random expression trees rendered with the fewest parentheses the
// precedence allows, some of them then damaged, each evaluated by the
// module and by the model.
class expression_writer {
public:
    explicit expression_writer(uint32_t seed) : rng(seed) {}

    std::string expression()
    {
        std::string text = node((int)(rng() % 6) + 1).text;
        if (rng() % 7 == 0)
            damage(text);
        return text;
    }

private:
    // Precedence levels: 0 xor/or/and, 1 shifts, 2 + -, 3 * / %, 4 unary,
    // 5 primary.
    struct rendered {
        std::string text;
        int level;
    };

    std::mt19937 rng;

    size_t pick(size_t n) { return rng() % n; }

    std::string gap() { return pick(2) ? " " : ""; }

    static std::string mixed_case(std::string word, uint32_t bits)
    {
        for (size_t i = 0; i < word.size(); ++i)
            if (bits >> i & 1)
                word[i] = (char)(word[i] - 'a' + 'A');
        return word;
    }

    std::string literal()
    {
        static const char* const special[] = {"0x1F",       "0Xff",       "0x7fffffff", ".5", "2.25",
                                              "0.125",      "10.75",      "pi",         "PI", "2147483647",
                                              "2147483648", "4294967295", "0"};
        switch (pick(10)) {
        case 0: return special[pick(sizeof special / sizeof special[0])];
        case 1: return std::to_string(rng() % 100000);
        default: return std::to_string(rng() % 21);
        }
    }

    // A symbol gets optional spaces; a word always has them.
    std::string spelled(const char* const* spellings, size_t count)
    {
        std::string s = spellings[pick(count)];
        if (isalpha((unsigned char)s[0]))
            return " " + mixed_case(s, rng()) + " ";
        return gap() + s + gap();
    }

    static std::string wrap(const rendered& r, bool needed) { return needed ? "(" + r.text + ")" : r.text; }

    rendered node(int depth)
    {
        if (depth == 0 || pick(5) == 0)
            return {literal(), 5};
        switch (pick(10)) {
        case 0: { // unary minus, complement or plus
            static const char* const ops[] = {"-", "!", "not", "+"};
            rendered operand = node(depth - 1);
            return {spelled(ops, 4) + wrap(operand, operand.level < 4), 4};
        }
        case 1: {
            rendered operand = node(depth - 1);
            return {(pick(2) ? "sqrt " : "SQRT") + wrap(operand, operand.level < 5 || pick(2)), 5};
        }
        case 2: {
            rendered inner = node(depth - 1);
            return {"(" + gap() + inner.text + gap() + ")", 5};
        }
        default: break;
        }
        static const char* const level_ops[4][9] = {
            {"^", "^^", "xor", "|", "||", "or", "&", "&&", "and"},
            {"<<", ">>"},
            {"+", "-"},
            {"*", "/", "%", "mod"},
        };
        static const size_t level_sizes[4] = {9, 2, 2, 4};
        int level = (int)pick(4);
        rendered left = node(depth - 1);
        rendered right = node(depth - 1);
        // Left to right: a right operand at the same level needs parentheses.
        return {wrap(left, left.level < level) + spelled(level_ops[level], level_sizes[level]) +
                    wrap(right, right.level <= level),
                level};
    }

    static bool number_char(char c) { return isdigit((unsigned char)c) || c == '.'; }

    // Deletes or inserts one character, never inside a number, so every
    // value read stays exact in binary.
    void damage(std::string& text)
    {
        static const char inserts[] = " ()+-*/%<>&|^!$#,xyq\t";
        size_t at = pick(text.size() + 1);
        bool inside_number = at > 0 && at < text.size() && number_char(text[at - 1]) && number_char(text[at]);
        if (pick(2) && at < text.size() && !number_char(text[at])) {
            bool joins = at > 0 && at + 1 < text.size() && number_char(text[at - 1]) && number_char(text[at + 1]);
            if (!joins)
                text.erase(at, 1);
        } else if (!inside_number) {
            text.insert(at, 1, inserts[pick(sizeof inserts - 1)]);
        }
    }
};

TEST(Calculate, RandomExpressionsAgreeWithPythonModel)
{
    expression_writer writer(7351);
    std::vector<std::string> expressions;
    for (int i = 0; i < 6000; ++i)
        expressions.push_back(writer.expression());
    std::vector<std::string> input;
    for (const std::string& e : expressions)
        input.push_back(hex_bytes(e));
    std::vector<std::string> lines = model_lines("calc_model.py", "", input);
    ASSERT_EQ(lines.size(), expressions.size());
    int mismatches = 0;
    size_t valid = 0;
    for (size_t i = 0; i < expressions.size(); ++i) {
        bool error = lines[i] == "E";
        valid += !error;
        int32_t expected = error ? 0 : (int32_t)std::stoll(lines[i]);
        int32_t got = calculate(expressions[i]);
        if (got != expected && ++mismatches <= 10)
            ADD_FAILURE() << "\"" << expressions[i] << "\": model " << lines[i] << ", module " << got;
    }
    EXPECT_EQ(mismatches, 0);
    // The writer must mostly produce valid expressions, or the check says little.
    EXPECT_GT(valid, expressions.size() / 2);
}

} // namespace
