// PNG images as RGBA for the browser test: decoding (8-bit RGB and RGBA, non-interlaced, as
// the movarix tool and the browser's screenshots write them) and comparison.
import {inflateSync} from 'node:zlib';

export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG file');
  let offset = 8;
  let width = 0,
    height = 0,
    depth = 0,
    type = 0,
    interlace = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const kind = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      [depth, type] = [body[8], body[9]];
      interlace = body[12];
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const channels = {2: 3, 6: 4}[type];
  if (depth !== 8 || !channels || interlace !== 0)
    throw new Error(`unsupported PNG (depth ${depth}, type ${type})`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = up[i];
      const c = i >= channels ? up[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a),
          pb = Math.abs(p - b),
          pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0, j = 0; i < width * height; ++i, j += channels) {
    rgba[i * 4] = pixels[j];
    rgba[i * 4 + 1] = pixels[j + 1];
    rgba[i * 4 + 2] = pixels[j + 2];
    rgba[i * 4 + 3] = channels === 4 ? pixels[j + 3] : 255;
  }
  return {width, height, rgba};
}

/** `image` laid over an opaque background colour: what a page shows where it is transparent. */
export function over(image, [r, g, b]) {
  const rgba = Buffer.from(image.rgba);
  for (let i = 0; i < rgba.length; i += 4) {
    if (rgba[i + 3] === 0) [rgba[i], rgba[i + 1], rgba[i + 2]] = [r, g, b];
    rgba[i + 3] = 255;
  }
  return {...image, rgba};
}

/** "" when both images have the same size and pixels, else where they first differ. */
export function difference(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  }
  let count = 0,
    first = '';
  for (let i = 0; i < actual.rgba.length; i += 4) {
    if (actual.rgba.compare(expected.rgba, i, i + 4, i, i + 4) !== 0) {
      if (count++ === 0) {
        const p = i / 4;
        first = `(${p % actual.width}, ${Math.floor(p / actual.width)}) is ${[
          ...actual.rgba.subarray(i, i + 4),
        ]}, expected ${[...expected.rgba.subarray(i, i + 4)]}`;
      }
    }
  }
  return count === 0 ? '' : `${count} pixels differ, first ${first}`;
}

/** The w x h pixels of `image` at (x, y). */
export function crop(image, x, y, w, h) {
  const rgba = Buffer.alloc(w * h * 4);
  for (let row = 0; row < h; ++row) {
    image.rgba.copy(
      rgba,
      row * w * 4,
      ((y + row) * image.width + x) * 4,
      ((y + row) * image.width + x + w) * 4,
    );
  }
  return {width: w, height: h, rgba};
}

/** `image` with every pixel drawn as n x n pixels. */
export function enlarge(image, n) {
  const width = image.width * n,
    height = image.height * n;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const from = (Math.floor(y / n) * image.width + Math.floor(x / n)) * 4;
      image.rgba.copy(rgba, (y * width + x) * 4, from, from + 4);
    }
  }
  return {width, height, rgba};
}
