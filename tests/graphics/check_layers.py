#!/usr/bin/env python3
"""Checks the graphics module's layering: a source in one layer folder may
include headers of its own layer, of the layers before it in LAYERS, and of
kernels/; kernels/ includes nothing of the module. Prints every include that
breaks the order and exits 1 when there is one.

    check_layers.py GRAPHICS_DIR
"""
import os
import re
import sys

# Bottom up, as CONTRIBUTING.md lists them.
LAYERS = ["core", "resources", "color", "draw", "blit", "motion", "render", "video", "formats", "frame", "module"]
INCLUDE = re.compile(r'#include\s+"graphics/(\w+)/')


def main(graphics_dir):
    rank = {layer: k for k, layer in enumerate(LAYERS)}
    bad = []
    for folder, _, files in os.walk(graphics_dir):
        relative = os.path.relpath(folder, graphics_dir).split(os.sep)[0]
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line.strip())
                    if not match:
                        continue
                    target = match.group(1)
                    if relative == "kernels":
                        ok = False   # kernels include their own folders by relative path only
                    elif target == "kernels":
                        ok = True
                    else:
                        ok = relative in rank and target in rank and rank[target] <= rank[relative]
                    if not ok:
                        bad.append(f"{os.path.relpath(path, graphics_dir)}:{number}: {relative}/ includes {target}/")
                    if relative not in rank and relative != "kernels":
                        bad.append(f"{os.path.relpath(path, graphics_dir)}: {relative}/ is no known layer")
    for line in sorted(set(bad)):
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
