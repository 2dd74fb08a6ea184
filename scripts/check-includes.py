#!/usr/bin/env python3
"""Reads the #include lines of the libraries and fails on one that points up a layer or into
another library's internal headers. The layers, bottom up: platform, the game's rules engine (which
draws nothing and stands on the platform alone), picture, the widget library's text, environment and
objects parts and its own files, halloffame, the rest of the game. A library's public headers
live below its include/ folder (src/gui/include/gui/objects/objects.h is "gui/objects/objects.h");
a public header that includes one of its library's headers outside include/ is reported too, as
another program could not compile it. Prints the counts (0 when the build graph and the include
graph agree)."""
import pathlib
import re
import sys

LAYERS = ["platform", "game/engine", "picture", "gui/text", "gui/environment", "gui/objects", "gui", "halloffame", "game"]
# Headers only their own library may include.
INTERNAL = re.compile(r"(^platform/(backend[a-z_]*|internal|testing)\.h$)|(_internal\.h$)|(_state\.h$)")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# A header above a layer that libraries below it may still include: the game's texts are
# header-only on the platform's language functions, and the Hall of Fame's screens and the saved
# game's messages show them too.
SHARED_DOWN = {"game/text.h": ("halloffame", "game/engine")}


def layer_of(path):
    parts = path.split("/")
    for name in ("/".join(parts[:2]), parts[0]):
        if name in LAYERS and name != path:
            return LAYERS.index(name)
    return None


def name_of(path):
    """The text another file includes a header by: below include/ for a public header."""
    return path.split("/include/", 1)[1] if "/include/" in path else path


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    sources = sorted(source for source in root.rglob("*") if source.suffix in (".h", ".cpp"))
    public = {name_of(source.relative_to(root).as_posix()) for source in sources
              if "/include/" in source.relative_to(root).as_posix()}
    upward, internal, unreachable = [], [], []
    for source in sources:
        path = source.relative_to(root).as_posix()
        own = name_of(path)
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
            where = f"{root / path}:{number}: {target}"
            same_library = own.split("/")[0] == target.split("/")[0]
            if any(own.startswith(part + "/") for part in SHARED_DOWN.get(target, ())):
                continue
            if target_layer > own_layer:
                upward.append(where)
            elif not same_library and INTERNAL.search(target):
                internal.append(where)
            elif same_library and own in public and target not in public:
                unreachable.append(where)
    for where in upward:
        print(f"upward include: {where}")
    for where in internal:
        print(f"include of another library's internals: {where}")
    for where in unreachable:
        print(f"public header includes a header outside its include root: {where}")
    print(f"upward includes: {len(upward)}; includes of other libraries' internals: {len(internal)}; "
          f"public headers including internal ones: {len(unreachable)}")
    return 1 if upward or internal or unreachable else 0


if __name__ == "__main__":
    sys.exit(main())
