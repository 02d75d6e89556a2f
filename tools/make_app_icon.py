"""The desktop icon harness/package/tolva.png: the medallion of the logo scene (Resources/Image/logo.png),
cut square and box-filtered down to 256 x 256. Plain zlib, so it runs where no imaging module is.

    make_app_icon.py
"""

import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "Resources", "Image", "logo.png")
TARGET = os.path.join(ROOT, "harness", "package", "tolva.png")
# The medallion and its laurels in the logo picture, and the icon's size.
CUT_X, CUT_Y, CUT = 110, 260, 320
SIZE = 256


def read_png(path):
    data = open(path, "rb").read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "only 8-bit RGB or RGBA pictures"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def write_png(path, size, pixels):
    raw = b"".join(b"\0" + bytes(row) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    _, _, channels, rows = read_png(SOURCE)
    scale = CUT / SIZE
    icon = []
    for y in range(SIZE):
        row = bytearray()
        y0, y1 = CUT_Y + int(y * scale), CUT_Y + max(int(y * scale) + 1, int((y + 1) * scale))
        for x in range(SIZE):
            x0, x1 = CUT_X + int(x * scale), CUT_X + max(int(x * scale) + 1, int((x + 1) * scale))
            total, n = [0, 0, 0], 0
            for sy in range(y0, y1):
                for sx in range(x0, x1):
                    for k in range(3):
                        total[k] += rows[sy][sx * channels + k]
                    n += 1
            # A round icon: the corners outside the medallion's circle are left clear.
            dx, dy = x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5
            alpha = 255 if dx * dx + dy * dy <= (SIZE / 2) ** 2 else 0
            row += bytes([t // n for t in total] + [alpha])
        icon.append(row)
    os.makedirs(os.path.dirname(TARGET), exist_ok=True)
    write_png(TARGET, SIZE, icon)


if __name__ == "__main__":
    main()
