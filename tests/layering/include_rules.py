#!/usr/bin/env python3
"""Fails when the conversion's units include each other in a loop, or an include passes its stage by.

Usage: include_rules.py CHECKOUT

A unit is a header and the source files beside it of the same name (x.h, x.cpp): the source
of one unit including the header of another that includes the first is a loop too. Reads every
#include "convert/..." of convert/ and follows them; prints each loop it finds, as the chain of
units, and exits 1; exits 0 when there is none. An include in convert/ that does not name a
stage's header from the top ("convert/STAGE/x.h"; "../groups/x.h" would pass the stages'
include folders by) fails it too. It also prints the longest chain of includes
and the number of include links between units, the figures the layout is judged by.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"(convert/[^"]+)"', re.MULTILINE)
# Any quoted include: in convert/ each must name a stage's header from the top, so that the
# stages' include folders decide what is reachable; "../groups/x.h" would slip past them.
QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def unit_of(name):
    return name.rsplit(".", 1)[0]


def include_graph(root):
    graph = {}
    for path in sorted((root / "convert").rglob("*")):
        if path.suffix in (".h", ".cpp"):
            unit = unit_of(path.relative_to(root).as_posix())
            links = graph.setdefault(unit, [])
            for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if unit_of(name) != unit and unit_of(name) not in links:
                    links.append(unit_of(name))
    return graph


def stray_includes(root):
    stray = []
    for path in sorted((root / "convert").rglob("*")):
        if path.suffix in (".h", ".cpp"):
            for name in QUOTED.findall(path.read_text(encoding="utf-8")):
                if not name.startswith("convert/") or ".." in name:
                    stray.append(f"{path.relative_to(root).as_posix()}: #include \"{name}\"")
    return stray


def find_cycles(graph):
    cycles, state = [], {}  # state: 1 while on the current chain, 2 once done

    def visit(node, chain):
        state[node] = 1
        for child in graph.get(node, []):
            if state.get(child) == 1:
                cycles.append(chain[chain.index(child):] + [child])
            elif child not in state:
                visit(child, chain + [child])
        state[node] = 2

    for node in graph:
        if node not in state:
            visit(node, [node])
    return cycles


def longest_chain(graph):
    memo = {}

    def depth(node, seen):
        if node in memo:
            return memo[node]
        best = 1 + max((depth(c, seen | {c}) for c in graph.get(node, []) if c not in seen), default=0)
        memo[node] = best
        return best

    return max((depth(n, {n}) for n in graph), default=0)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    graph = include_graph(root)
    cycles = find_cycles(graph)
    stray = stray_includes(root)
    for line in stray:
        print("include not through its stage: " + line)
    for cycle in cycles:
        print("include loop: " + " -> ".join(cycle))
    links = sum(len(v) for v in graph.values())
    print(f"{len(graph)} units, {links} include links, longest chain {longest_chain(graph)} units, {len(cycles)} loops")
    return 1 if cycles or stray else 0


if __name__ == "__main__":
    sys.exit(main())
