#!/usr/bin/env python3
"""Reads the #include lines of the libraries and fails on one that points up a layer or into
another library's internal headers. The layers, bottom up: platform, picture, the widget library's
text, environment and objects parts and its own files, halloffame, game. Prints the count of upward includes (0 when the build graph and the include graph agree)."""
import pathlib
import re
import sys

LAYERS = ["platform", "picture", "gui/text", "gui/environment", "gui/objects", "gui", "halloffame", "game"]
# Headers only their own library may include.
INTERNAL = re.compile(r"(^platform/(backend|internal|testing)\.h$)|(_internal\.h$)|(^gui/objects/gui_state\.h$)")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    parts = path.split("/")
    for name in ("/".join(parts[:2]), parts[0]):
        if name in LAYERS and name != path:
            return LAYERS.index(name)
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    upward, internal = [], []
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        own = source.relative_to(root).as_posix()
        own_layer = layer_of(own)
        if own_layer is None:
            continue
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            target_layer = layer_of(target)
            if target_layer is None:
                continue
            where = f"{root / own}:{number}: {target}"
            if target_layer > own_layer:
                upward.append(where)
            elif own.split("/")[0] != target.split("/")[0] and INTERNAL.search(target):
                internal.append(where)
    for where in upward:
        print(f"upward include: {where}")
    for where in internal:
        print(f"include of another library's internals: {where}")
    print(f"upward includes: {len(upward)}; includes of other libraries' internals: {len(internal)}")
    return 1 if upward or internal else 0


if __name__ == "__main__":
    sys.exit(main())
