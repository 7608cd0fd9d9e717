#!/usr/bin/env python3
"""Checks the layering of the graphics module and of the platform library.

Graphics: a source in one layer folder may include headers of its own layer,
of the layers before it in LAYERS, and of kernels/; kernels/ includes nothing
of the module. Platform: a file includes only headers of its own folder and
of the folders before it in PLATFORM_LAYERS (by the path from the root, or an
exported header by its name), and no files include one another in a circle.
Prints every include that breaks the order and exits 1 when there is one.

    check_layers.py GRAPHICS_DIR
    check_layers.py --platform PLATFORM_DIR
"""
import os
import re
import sys

# Bottom up, as CONTRIBUTING.md lists them.
LAYERS = ["core", "resources", "color", "draw", "blit", "motion", "render", "video", "formats", "frame", "module"]
INCLUDE = re.compile(r'#include\s+"graphics/(\w+)/')

# Bottom up, as CONTRIBUTING.md lists them: the backend record sits below the
# stand-ins that call through it, the backends above what they drive.
PLATFORM_LAYERS = ["system", "backend", "display", "input", "audio", "headless", "sdl"]
ANY_INCLUDE = re.compile(r'#include\s+"([\w./]+)"')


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


def sources(top):
    for folder, _, files in os.walk(top):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(folder, name)


def stem(path):
    return os.path.splitext(path)[0]


def main_platform(platform_dir):
    rank = {layer: k for k, layer in enumerate(PLATFORM_LAYERS)}
    files = {os.path.relpath(p, platform_dir): p for p in sources(platform_dir)}
    by_name = {os.path.basename(r): r for r in files}
    bad = []
    edges = {}
    for relative, path in files.items():
        layer = relative.split(os.sep)[0]
        if layer not in rank:
            if relative.endswith((".cpp", ".h")) and os.sep in relative:
                bad.append(f"{relative}: {layer}/ is no known folder")
            continue
        with open(path, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = ANY_INCLUDE.match(line.strip())
                if not match:
                    continue
                name = match.group(1)
                if name.startswith("platform/"):
                    target = name[len("platform/"):]
                else:
                    target = by_name.get(name)
                if target is None or target not in files:
                    continue   # a system or library header
                target_layer = target.split(os.sep)[0]
                if target_layer not in rank or rank[target_layer] > rank[layer]:
                    bad.append(f"{relative}:{number}: {layer}/ includes {target_layer}/")
                if stem(target) != stem(relative):
                    edges.setdefault(stem(relative), set()).add(stem(target))
    # A header and its source are one unit; no units include one another in
    # a circle.
    state = {}

    def visit(unit, trail):
        state[unit] = 1
        for next_unit in sorted(edges.get(unit, ())):
            if state.get(next_unit) == 1:
                circle = trail[trail.index(next_unit):] + [next_unit]
                bad.append("circle: " + " -> ".join(circle))
            elif next_unit not in state:
                visit(next_unit, trail + [next_unit])
        state[unit] = 2

    for unit in sorted(edges):
        if unit not in state:
            visit(unit, [unit])
    for line in sorted(set(bad)):
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    if sys.argv[1] == "--platform":
        sys.exit(main_platform(sys.argv[2]))
    sys.exit(main(sys.argv[1]))
