// Bytes as lower-case hex, the form the Python models take and print.
#pragma once

#include <stdio.h>

#include <string>

inline std::string hex_of(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        char h[3];
        snprintf(h, sizeof h, "%02x", c);
        out += h;
    }
    return out;
}
