#!/usr/bin/env python3
"""Small pixel and text helpers for run.sh; standard library only, pixels read through convert.

  pix.py count IMG X Y W H RRGGBB [TOL]   pixels of the region within TOL of the colour
  pix.py diff IMG1 IMG2 X Y W H [TOL]     pixels of the region that differ by more than TOL
  pix.py dark IMG X Y W H [LEVEL]         pixels of the region darker than LEVEL (0..255)
  pix.py answer                           reads OCR text on stdin, prints the answer of the
                                          first readable falling example (one per line)
"""
import re
import subprocess
import sys


def region(img, x, y, w, h):
    raw = subprocess.run(
        ["convert", img, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
        check=True,
        capture_output=True,
    ).stdout
    return [tuple(raw[i : i + 3]) for i in range(0, len(raw) - 2, 3)]


def near(a, b, tol):
    return max(abs(p - q) for p, q in zip(a, b)) <= tol


def cmd_count(img, x, y, w, h, colour, tol="40"):
    want = tuple(int(colour.lstrip("#")[i : i + 2], 16) for i in (0, 2, 4))
    return sum(near(p, want, int(tol)) for p in region(img, x, y, w, h))


def cmd_diff(img1, img2, x, y, w, h, tol="24"):
    a, b = region(img1, x, y, w, h), region(img2, x, y, w, h)
    if len(a) != len(b):
        return max(len(a), len(b))
    return sum(not near(p, q, int(tol)) for p, q in zip(a, b))


def cmd_dark(img, x, y, w, h, level="100"):
    return sum(sum(p) < 3 * int(level) for p in region(img, x, y, w, h))


EXAMPLE = re.compile(r"^(\d{1,2})([-+*/])(\d{1,2})$")


def cmd_answer():
    # Sums and differences first: OCR reads them most surely.
    found = []
    for line in sys.stdin.read().split():
        m = EXAMPLE.match(line.strip())
        if not m:
            continue
        a, op, b = int(m.group(1)), m.group(2), int(m.group(3))
        if op == "+":
            v = a + b
        elif op == "-":
            v = a - b
        elif op == "*":
            v = a * b
        else:
            if b == 0 or a % b:
                continue
            v = a // b
        # Every example of the game has a whole answer from 1 to 49.
        if 0 < v < 50:
            found.append((op not in "+-", line, v))
    if not found:
        return None
    found.sort(key=lambda t: t[0])
    return f"{found[0][2]} {found[0][1]}"


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    name, args = argv[1], argv[2:]
    if name == "answer":
        out = cmd_answer()
        if out is None:
            return 1
        print(out)
        return 0
    fn = {"count": cmd_count, "diff": cmd_diff, "dark": cmd_dark}.get(name)
    if fn is None:
        sys.exit(__doc__)
    try:
        print(fn(*args))
    except subprocess.CalledProcessError as err:
        sys.exit(f"pix.py: cannot read the picture: {err.cmd[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
