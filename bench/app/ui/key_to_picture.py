"""Summarises the runs of key_to_picture.sh: per window manager and action, cold and warm
min / median / max over the sessions, their ratios to the anchor's, and the targets."""
import glob
import os
import statistics
import sys
from collections import defaultdict

COLD_MS = 50      # every action cold: at most this ...
COLD_RATIO = 2.0  # ... and at most this many times the anchor's cold swap
WARM_RATIO = 1.5  # warm: at most this many times the anchor's warm swap
FIRST_NEW_GAME = 1.2  # the first new (or ended) game of an exercise against its later ones


def read(path):
    """Cold (first) and warm (later) figures per label of one session."""
    cold, warm, seen = {}, defaultdict(list), set()
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) != 2 or parts[1] == "none":
                continue
            label, ms = parts[0], float(parts[1])
            if label in seen:
                warm[label].append(ms)
            else:
                seen.add(label)
                cold[label] = ms
    return cold, warm


def spread(values):
    return (min(values), statistics.median(values), max(values)) if values else None


def text(s):
    return "%.1f / %.1f / %.1f" % s if s else "—"


def main(folder):
    failures = 0
    for wm in ("bare", "openbox"):
        anchor_cold, anchor_warm = [], []
        cold, warm, order = defaultdict(list), defaultdict(list), []
        for path in sorted(glob.glob(os.path.join(folder, "anchor-%s-*.txt" % wm))):
            c, w = read(path)
            anchor_cold += [c["swap"]] if "swap" in c else []
            anchor_warm += w.get("swap", [])
        for path in sorted(glob.glob(os.path.join(folder, "trainer-%s-*.txt" % wm))):
            c, w = read(path)
            for label, ms in c.items():
                if label not in order:
                    order.append(label)
                cold[label].append(ms)
            for label, values in w.items():
                # A session's median, so that each session weighs the same.
                warm[label].append(statistics.median(values))
        if not anchor_cold or not order:
            print("%s: not measured" % wm)
            failures += 1
            continue
        ac, aw = spread(anchor_cold), spread(anchor_warm)
        print("== %s, %d sessions (ms, min / median / max)" % (wm, len(cold[order[0]])))
        print("%-22s %-22s %-22s" % ("anchor: page swap", text(ac), text(aw)))
        print("%-22s %-22s %-8s %-22s %-8s %s" % ("action", "cold", "x anchor", "warm",
                                                  "x anchor", "targets"))
        for label in order:
            c, w = spread(cold[label]), spread(warm[label])
            rc = c[1] / ac[1]
            rw = w[1] / aw[1] if w else None
            misses = []
            if c[1] > COLD_MS:
                misses.append("cold > %d ms" % COLD_MS)
            if rc > COLD_RATIO:
                misses.append("cold > %.1fx" % COLD_RATIO)
            if rw is not None and rw > WARM_RATIO:
                misses.append("warm > %.1fx" % WARM_RATIO)
            if label.startswith(("new_game", "end_game")) and w and c[1] > FIRST_NEW_GAME * w[1]:
                misses.append("first > %.1fx later" % FIRST_NEW_GAME)
            failures += bool(misses)
            print("%-22s %-22s %-8s %-22s %-8s %s" % (
                label, text(c), "%.2f" % rc, text(w), "%.2f" % rw if rw else "—",
                "met" if not misses else "not met: " + ", ".join(misses)))
        print()
    print("key to picture: %s" % ("every target met" if not failures else
                                  "%d figures miss their targets" % failures))


if __name__ == "__main__":
    main(sys.argv[1])
