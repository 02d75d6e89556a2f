"""Compares two folders of PNG pictures pixel by pixel: every picture in the first must be in the second,
the same size, with the same pixels. Prints one line per difference and exits 1 when there is any.
    /usr/bin/python3 tools/compare_pictures.py BEFORE_DIR AFTER_DIR"""

import pathlib
import sys

import cairo


def pixels(path):
    surface = cairo.ImageSurface.create_from_png(str(path))
    return surface.get_width(), surface.get_height(), surface.get_stride(), bytes(surface.get_data())


def differing(a, b):
    (w, h, stride, pa), (w2, h2, stride2, pb) = a, b
    if (w, h) != (w2, h2):
        return None
    count = 0
    for y in range(h):
        ra, rb = pa[y * stride:y * stride + w * 4], pb[y * stride2:y * stride2 + w * 4]
        if ra != rb:
            count += sum(1 for x in range(w) if ra[x * 4:x * 4 + 4] != rb[x * 4:x * 4 + 4])
    return count


def main(before, after):
    before, after = pathlib.Path(before), pathlib.Path(after)
    names = sorted(p.relative_to(before) for p in before.rglob("*.png"))
    faults = 0
    for name in names:
        other = after / name
        if not other.exists():
            print(f"missing: {name}")
            faults += 1
            continue
        n = differing(pixels(before / name), pixels(other))
        if n is None:
            print(f"size differs: {name}")
            faults += 1
        elif n:
            print(f"{n} pixels differ: {name}")
            faults += 1
    print(f"{len(names)} pictures compared, {faults} differ")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
