#!/usr/bin/env python3
"""A model of `calculate`, written from its rules alone, to check the module.

Reads a file of expressions, one per line as hex bytes, and prints one line
per expression: the integer result, or E when the expression is an error
(the module answers 0 for those).

Rules modelled: tokens (spaces only are skipped; & ^ | may be doubled; << and
>> are required pairs; words of letters, any case: mod not xor or and sqrt
pi; numbers decimal with an optional fraction, or 0x hex), the grammar
(lowest first: ^ | & on one level, << >>, + -, * / %, unary + - !, then
number, sqrt primary or parenthesised expression; all left-associative), a
bound of 64 postfix entries (numbers and operators, unary ones included) and
of 128 nesting levels (each parenthesis, unary - or not, and sqrt one level), and evaluation on doubles with the
integer operators on operands truncated to 32 bits (out of range or NaN
gives -2**31).
"""
import math
import sys
from fractions import Fraction

MAX_ENTRIES = 64
MAX_DEPTH = 128
PI_VALUE = float("3.14159265359")
INT_MIN = -2 ** 31


class CalcError(Exception):
    pass


def tokenize(text):
    tokens = []
    i = 0
    n = len(text)
    while True:
        while i < n and text[i] == 0x20:
            i += 1
        if i == n:
            tokens.append(("end",))
            return tokens
        c = chr(text[i])
        if c in "&^|":
            i += 2 if i + 1 < n and chr(text[i + 1]) == c else 1
            tokens.append(("op", {"&": "and", "^": "xor", "|": "or"}[c]))
        elif c in "<>":
            if not (i + 1 < n and chr(text[i + 1]) == c):
                raise CalcError()
            i += 2
            tokens.append(("op", "shl" if c == "<" else "shr"))
        elif c in "!%()*+-/":
            i += 1
            tokens.append(("op", {"!": "not", "%": "mod", "(": "(", ")": ")", "*": "*",
                                  "+": "+", "-": "-", "/": "/"}[c]))
        elif c.isascii() and (c.isdigit() or c == "."):
            value, i = read_number(text, i)
            tokens.append(("num", value))
        elif c.isascii() and c.isalpha():
            j = i
            while j < n and j - i < 31 and chr(text[j]).isascii() and chr(text[j]).isalpha():
                j += 1
            word = text[i:j].decode("ascii").lower()
            i = j
            if word == "pi":
                tokens.append(("num", PI_VALUE))
            elif word in ("mod", "not", "xor", "or", "and", "sqrt"):
                tokens.append(("op", word))
            else:
                raise CalcError()
        else:
            raise CalcError()


def read_number(text, i):
    n = len(text)
    hexdigits = "0123456789abcdefABCDEF"
    if text[i:i + 2] in (b"0x", b"0X"):
        i += 2
        j = i
        while j < n and chr(text[j]) in hexdigits:
            j += 1
        if j == i:
            raise CalcError()
        return float(int(text[i:j], 16)), j
    j = i
    while j < n and chr(text[j]) in "0123456789":
        j += 1
    value = Fraction(int(text[i:j]) if j > i else 0)
    if j < n and chr(text[j]) == ".":
        k = j + 1
        while k < n and chr(text[k]) in "0123456789":
            k += 1
        if k == j + 1:
            raise CalcError()
        value += Fraction(int(text[j + 1:k]), 10 ** (k - j - 1))
        j = k
    return float(value), j


class Parser:
    LEVELS = [("and", "or", "xor"), ("shl", "shr"), ("+", "-"), ("*", "/", "mod")]

    def __init__(self, tokens):
        self.tokens = tokens
        self.pos = 0
        self.entries = 0
        self.depth = 0

    def peek(self):
        return self.tokens[self.pos]

    def is_op(self, *names):
        t = self.peek()
        return t[0] == "op" and t[1] in names

    def count(self):
        self.entries += 1
        if self.entries > MAX_ENTRIES:
            raise CalcError()

    def enter(self):
        self.depth += 1
        if self.depth > MAX_DEPTH:
            raise CalcError()

    def level(self, k):
        if k == len(self.LEVELS):
            return self.unary()
        node = self.level(k + 1)
        while self.is_op(*self.LEVELS[k]):
            op = self.peek()[1]
            self.pos += 1
            right = self.level(k + 1)
            self.count()
            node = (op, node, right)
        return node

    def unary(self):
        while self.is_op("+"):
            self.pos += 1
        if self.is_op("not", "-"):
            op = "not" if self.peek()[1] == "not" else "neg"
            self.pos += 1
            self.enter()
            node = (op, self.unary())
            self.depth -= 1
            self.count()
        else:
            node = self.primary()
        return node

    def primary(self):
        t = self.peek()
        if t == ("op", "("):
            self.pos += 1
            self.enter()
            node = self.level(0)
            self.depth -= 1
            if not self.is_op(")"):
                raise CalcError()
            self.pos += 1
        elif t == ("op", "sqrt"):
            self.pos += 1
            self.enter()
            node = ("sqrt", self.primary())
            self.depth -= 1
            self.count()
        elif t[0] == "num":
            self.pos += 1
            self.count()
            node = ("num", t[1])
        else:
            raise CalcError()
        return node


def to_int32(v):
    if math.isnan(v) or not (-2147483649.0 < v < 2147483648.0):
        return INT_MIN
    return int(v)


def wrap32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v & 0x80000000 else v


def evaluate(node):
    kind = node[0]
    if kind == "num":
        return node[1]
    if kind in ("neg", "not", "sqrt"):
        x = evaluate(node[1])
        if kind == "neg":
            return -x
        if kind == "not":
            return float(~to_int32(x))
        if not (0 <= x < 2147483648.0):
            raise CalcError()
        return math.sqrt(x)
    left = evaluate(node[1])
    right = evaluate(node[2])
    if kind == "+":
        return left + right
    if kind == "-":
        return left - right
    if kind == "*":
        return left * right
    if kind == "/":
        if right == 0:
            raise CalcError()
        return left / right
    a, b = to_int32(left), to_int32(right)
    if kind == "mod":
        if b == 0:
            raise CalcError()
        r = abs(a) % abs(b)
        return float(-r if a < 0 else r)
    if kind == "shl":
        return float(wrap32(a << (b & 31)))
    if kind == "shr":
        return float(a >> (b & 31))
    if kind == "xor":
        return float(a ^ b)
    if kind == "or":
        return float(a | b)
    return float(a & b)


def calculate(text):
    tokens = tokenize(text)
    parser = Parser(tokens)
    tree = parser.level(0)
    if parser.peek() != ("end",):
        raise CalcError()
    return to_int32(evaluate(tree))


def main():
    sys.setrecursionlimit(10000)
    with open(sys.argv[1]) as f:
        for line in f:
            line = line.strip()
            text = b"" if line == "-" else bytes.fromhex(line)
            try:
                print(calculate(text))
            except CalcError:
                print("E")


if __name__ == "__main__":
    main()
