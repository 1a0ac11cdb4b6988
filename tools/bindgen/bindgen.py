#!/usr/bin/env python3
"""The binding generator.

  bindgen.py bind HEADER -o OUT --root ROOT -- FLAGS   type tables, Lua thunks, patch slots
  bindgen.py slots SOURCE -o OUT --root ROOT -- FLAGS  the source with the slot test inserted

Every public member of an exported class must bind; a diagnostic or an unbindable member stops
the build with the file and the reason.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model  # noqa: E402
import emit  # noqa: E402


def write_depfile(tu, out, root):
    # The project's headers that the file includes: their annotations change what is emitted.
    # The file itself too: ninja takes an empty list as no record and runs the step again.
    deps = sorted({os.path.realpath(i.include.name) for i in tu.get_includes()
                   if os.path.realpath(i.include.name).startswith(root + os.sep)} |
                  {os.path.realpath(tu.spelling)})
    text = out.replace(" ", "\\ ") + ": " + " ".join(d.replace(" ", "\\ ") for d in deps) + "\n"
    with open(out + ".d", "w") as f:
        f.write(text)


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("mode", choices=["bind", "slots"])
    ap.add_argument("file")
    ap.add_argument("-o", "--out", required=True)
    ap.add_argument("--root", required=True)
    flags = []
    if "--" in argv:
        flags = [f for f in argv[argv.index("--") + 1:] if f not in ("-I/usr/include", "-I")]
        argv = argv[:argv.index("--")]
    a = ap.parse_args(argv)
    a.flags = list(dict.fromkeys(flags))
    path = os.path.realpath(a.file)
    try:
        tu = model.parse(path, a.flags)
        if a.mode == "bind":
            text = emit.bindings(tu, path, os.path.realpath(a.root))
        else:
            text = emit.slots(tu, path, os.path.realpath(a.root))
    except model.BindError as e:
        print(f"bindgen: {e}", file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(a.out), exist_ok=True)
    write_depfile(tu, a.out, os.path.realpath(a.root))
    old = open(a.out).read() if os.path.exists(a.out) else None
    if old != text:
        tmp = a.out + ".tmp"
        with open(tmp, "w") as f:
            f.write(text)
        os.replace(tmp, a.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
