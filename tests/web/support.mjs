// What the page's tests share: the built page served from a private copy, Chromium, the native
// program's pictures of a moment, and ways to look at the page as its visitor does.
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { readPng } from "../../tools/web/png.mjs";
import { serve } from "../../tools/web/serve.mjs";

export const vyndemo = process.env.VYNDEMO;
export const webFolder = process.env.VYN_WEB ?? "build/web";
export const shots = process.env.VYN_SHOTS;
export const launchOptions = { executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", args: ["--no-sandbox", "--mute-audio"] };

// A copy of the built page served on localhost, and the browser; `pictures` is where the native
// program's PNGs go (served too, for the page to draw).
export async function setUp() {
  const folder = mkdtempSync(join(tmpdir(), "vyndemo-page-"));
  for (const f of readdirSync(webFolder)) copyFileSync(join(webFolder, f), join(folder, f));
  if (shots) mkdirSync(shots, { recursive: true });
  const server = await serve(folder);
  const browser = await chromium.launch(launchOptions);
  return {
    folder, server, browser, base: `http://127.0.0.1:${server.address().port}`,
    async tearDown() {
      await browser.close();
      server.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// A page in a context of its own (viewport, touch, screen density as `options` say), noting
// every error it reports.
export async function openPage(rig, fragment = "", options = { viewport: { width: 1024, height: 800 } }) {
  const context = await rig.browser.newContext(options);
  const page = await context.newPage();
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(String(e)));
  await page.goto(`${rig.base}/index.html${fragment}`);
  return { context, page, problems };
}

// The native program's picture of a moment, at the monitor's 4:3 and a whole multiple of it,
// as a PNG in the served folder.
export function nativePicture(rig, name, args, scale = 1) {
  execFileSync(vyndemo, ["--headless", "--aspect", "--scale", String(scale), ...args, "--png", join(rig.folder, name)],
               { stdio: ["ignore", "ignore", "inherit"] });
  return name;
}

// A moment of the native program's run, as its two pictures (the cursor's blink is a
// seventieth of a second times eight).
export function nativeMoment(rig, name, start, keys, scale = 1) {
  return [nativePicture(rig, `${name}-a.png`, ["--start", start, "--keys", keys], scale),
          nativePicture(rig, `${name}-b.png`, ["--start", start, "--keys", `${keys} wait 0.115`], scale)];
}

// How many dots of the canvas differ from the PNG (drawn unscaled into a canvas of the page);
// -1 when their sizes differ.
async function dotsDifferingFrom(page, png) {
  return page.evaluate(async (png) => {
    const image = new Image();
    image.src = png;
    await image.decode();
    const reference = new OffscreenCanvas(image.width, image.height).getContext("2d");
    reference.drawImage(image, 0, 0);
    const want = reference.getImageData(0, 0, image.width, image.height).data;
    const canvas = document.getElementById("screen");
    if (canvas.width !== image.width || canvas.height !== image.height) return -1;
    const have = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4)
      if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) ++differing;
    return differing;
  }, png);
}

// Polls until `differing` of one of the candidates is 0 or `limit` milliseconds have passed;
// returns the fewest dots that differed.
async function closest(candidates, differing, limit) {
  const started = Date.now();
  let best = Infinity;
  while (Date.now() - started < limit) {
    for (const c of candidates) {
      const d = await differing(c);
      if (d >= 0) best = Math.min(best, d);
      if (d === 0) return 0;
    }
    await new Promise((done) => setTimeout(done, 50));
  }
  return best;
}

// The fewest dots by which the canvas differed from any of the PNGs while the page ran on:
// 0 once the page showed one of them exactly.
export function closestMatch(page, pngs, limit = 30000) {
  return closest(pngs, (png) => dotsDifferingFrom(page, png), limit);
}

// The same for what the visitor sees: a screenshot of the picture's place on the screen, in
// the screen's own dots.
export function closestOnScreen(page, rig, pngs, limit = 30000) {
  const wanted = pngs.map((png) => readPng(readFileSync(join(rig.folder, png))));
  return closest(wanted, async (want) => {
    const box = await page.locator("#screen").boundingBox();
    const shot = readPng(await page.screenshot({ clip: box, scale: "device" }));
    if (shot.width !== want.width || shot.height !== want.height) return -1;
    let differing = 0;
    for (let i = 0; i < want.rgb.length; i += 3)
      if (want.rgb[i] !== shot.rgb[i] || want.rgb[i + 1] !== shot.rgb[i + 1] || want.rgb[i + 2] !== shot.rgb[i + 2]) ++differing;
    return differing;
  }, limit);
}

export async function shoot(page, name) {
  if (shots) await page.screenshot({ path: join(shots, name + ".png") });
}

// The name the show gave the keys it reads now.
export const keysRead = (page) => page.evaluate(() => VynPage.stats.keysContext);
export async function waitForKeys(page, context, timeout = 60000) {
  await page.waitForFunction((c) => VynPage.stats.keysContext === c, context, { timeout });
}

// The names of the touch keys the bar offers now.
export async function barKeys(page) {
  return page.locator("#keys button").evaluateAll((buttons) =>
    buttons.map((b) => b.getAttribute("aria-label") || [...b.children].map((part) => part.textContent).join(" ")));
}
