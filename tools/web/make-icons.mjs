// The page's icons, drawn from the show's own logo: the native program's picture of the title
// (headless, at a fixed moment, so every build draws the same icons), the logo's dots cut out
// and shrunk, at the monitor's 4:3, onto black squares of the sizes a web app manifest names.
//   node tools/web/make-icons.mjs VYNDEMO FOLDER   (writes FOLDER/icon-192.png, icon-512.png)
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { readPng, writePng } from "./png.mjs";

const sizes = [192, 512];
const logoRows = 14 * 16;    // the logo lies in the first 14 text rows
const fill = 0.84;           // of the icon's width
const rowsTall = 540 / 400;  // a dot of the text mode is this much taller than wide at 4:3

// The title once its first drawing is done, in the colours of that moment.
function titlePicture(vyndemo) {
  const folder = mkdtempSync(join(tmpdir(), "vyndemo-icons-"));
  try {
    const file = join(folder, "title.png");
    execFileSync(vyndemo, ["--headless", "--keys", "wait 2", "--png", file], { stdio: ["ignore", "ignore", "inherit"] });
    return readPng(readFileSync(file));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The smallest box around the dots that are not black in the logo's rows.
function logoBox(picture) {
  let left = picture.width, right = -1, top = logoRows, bottom = -1;
  for (let y = 0; y < logoRows; ++y)
    for (let x = 0; x < picture.width; ++x) {
      const i = 3 * (y * picture.width + x);
      if (picture.rgb[i] | picture.rgb[i + 1] | picture.rgb[i + 2]) {
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
    }
  if (right < 0) throw new Error("the title shows no logo");
  return { x: left, y: top, width: right - left + 1, height: bottom - top + 1 };
}

// How much of source dots [from, from + 1) each target dot covers, for a box filter: target
// dot j spans [j / scale, (j + 1) / scale) of the source.
function weights(count, scale) {
  const spans = [];
  for (let j = 0; j < count; ++j) {
    const a = j / scale, b = (j + 1) / scale, parts = [];
    for (let i = Math.floor(a); i < b; ++i) parts.push([i, Math.min(b, i + 1) - Math.max(a, i)]);
    spans.push(parts);
  }
  return spans;
}

function icon(picture, box, size) {
  const scale = (size * fill) / box.width;
  const width = Math.round(box.width * scale), height = Math.round(box.height * rowsTall * scale);
  const columns = weights(width, scale), rows = weights(height, scale * rowsTall);
  const rgb = Buffer.alloc(size * size * 3);
  const left = Math.floor((size - width) / 2), top = Math.floor((size - height) / 2);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const sum = [0, 0, 0];
      let area = 0;
      for (const [sy, wy] of rows[y])
        for (const [sx, wx] of columns[x]) {
          const i = 3 * ((box.y + sy) * picture.width + box.x + sx), w = wx * wy;
          for (let k = 0; k < 3; ++k) sum[k] += w * picture.rgb[i + k];
          area += w;
        }
      const o = 3 * ((top + y) * size + left + x);
      for (let k = 0; k < 3; ++k) rgb[o + k] = Math.round(sum[k] / area);
    }
  return writePng({ width: size, height: size, rgb });
}

const [vyndemo, folder] = process.argv.slice(2);
if (!vyndemo || !folder) {
  console.error("usage: make-icons.mjs VYNDEMO FOLDER");
  process.exit(2);
}
const picture = titlePicture(vyndemo);
const box = logoBox(picture);
for (const size of sizes) writeFileSync(join(folder, `icon-${size}.png`), icon(picture, box, size));
