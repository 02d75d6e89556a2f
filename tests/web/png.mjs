// Just enough PNG reading for comparing the browser's screenshots: 8-bit RGB or RGBA, not interlaced.
import { inflateSync } from "node:zlib";

export function decodePng(buffer) {
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString("latin1", pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) throw new Error("unsupported PNG");
      channels = colour === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// Mean difference of the colour channels, 0 (same) to 255.
export function meanDifference(first, second) {
  if (first.width !== second.width || first.height !== second.height) throw new Error("sizes differ");
  let sum = 0;
  for (let i = 0; i < first.width * first.height; i++)
    for (let k = 0; k < 3; k++)
      sum += Math.abs(first.pixels[i * first.channels + k] - second.pixels[i * second.channels + k]);
  return sum / (first.width * first.height * 3);
}

// The part of a picture inside a rectangle of its pixels.
export function crop(image, { x, y, width, height }) {
  const [left, top, w, h] = [x, y, width, height].map(Math.round);
  const pixels = Buffer.alloc(w * h * image.channels);
  for (let row = 0; row < h; row++) {
    const from = ((top + row) * image.width + left) * image.channels;
    image.pixels.copy(pixels, row * w * image.channels, from, from + w * image.channels);
  }
  return { width: w, height: h, channels: image.channels, pixels };
}
