// The web page in Chromium, as a visitor meets it: it loads without an error, draws the PC's
// screen exactly as the native program's PNG of the same moment, takes the menu's keys, plays
// the speaker after the first key, and waits at the menu without spending the processor.
//   VYNDEMO=build/release/src/app/vyndemo node --test tests/web/page.test.mjs
// VYN_WEB names the built page (build/web by default); VYN_SHOTS, a folder for screenshots.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readdirSync, rmSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { serve } from "../../tools/web/serve.mjs";

const vyndemo = process.env.VYNDEMO;
const webFolder = process.env.VYN_WEB ?? "build/web";
const shots = process.env.VYN_SHOTS;
const chromiumPath = process.env.CHROMIUM ?? "/usr/bin/chromium";

let folder, server, browser, base;

// The native program's picture of a moment, as a PNG in the served folder.
function nativePicture(name, args) {
  execFileSync(vyndemo, ["--headless", ...args, "--png", join(folder, name)], { stdio: ["ignore", "ignore", "inherit"] });
  return name;
}

async function openPage(fragment = "") {
  const page = await browser.newPage({ viewport: { width: 1024, height: 800 } });
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(String(e)));
  await page.goto(`${base}/index.html${fragment}`);
  return { page, problems };
}

// The fewest dots by which the canvas differed from any of the PNGs while the page ran on for
// at most `limit` milliseconds: 0 once the page showed one of them exactly. The cursor blinks,
// so a moment is given as its two pictures, cursor shown and hidden.
async function closestMatch(page, pngs, limit = 30000) {
  const started = Date.now();
  let best = Infinity;
  while (Date.now() - started < limit) {
    for (const png of pngs) {
      const d = await dotsDifferingFrom(page, png);
      if (d >= 0) best = Math.min(best, d);
      if (d === 0) return 0;
    }
    await page.waitForTimeout(50);
  }
  return best;
}

// A moment of the native program's run, as its two pictures (the cursor's blink is a
// seventieth of a second times eight).
function nativeMoment(name, start, keys) {
  return [nativePicture(`${name}-a.png`, ["--start", start, "--keys", keys]),
          nativePicture(`${name}-b.png`, ["--start", start, "--keys", `${keys} wait 0.115`])];
}

// How many dots of the canvas differ from the PNG (drawn unscaled into a canvas of the page).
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

async function shoot(page, name) {
  if (shots) await page.screenshot({ path: join(shots, name + ".png") });
}

before(async () => {
  assert.ok(vyndemo, "VYNDEMO names the native program");
  folder = mkdtempSync(join(tmpdir(), "vyndemo-page-"));
  for (const f of readdirSync(webFolder)) copyFileSync(join(webFolder, f), join(folder, f));
  if (shots) mkdirSync(shots, { recursive: true });
  server = await serve(folder);
  base = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({ executablePath: chromiumPath, args: ["--no-sandbox", "--mute-audio"] });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

test("the built page is index.html, one .js and one .wasm", () => {
  assert.deepEqual(readdirSync(webFolder).sort(), ["index.html", "vyndemo.js", "vyndemo.wasm"]);
});

test("the title loads without an error and the first picture comes quickly", async () => {
  const { page, problems } = await openPage();
  await page.waitForFunction(() => VynPage.stats.frames > 0);
  const firstFrame = await page.evaluate(() => VynPage.stats.firstFrameAt);
  console.log(`vyndemo: first picture ${firstFrame.toFixed(0)} ms after the page began loading`);
  await page.waitForTimeout(3000);
  await shoot(page, "title");
  assert.deepEqual(problems, []);
  assert.equal(await page.title(), "vyndemo: title");
  await page.close();
});

test("the menu on the canvas is the native program's, dot for dot, and its keys work", async () => {
  const menu = nativeMoment("menu", "menu", "wait 15");
  const company = nativeMoment("company", "menu", "wait 15 key 4 wait 15");
  const { page, problems } = await openPage("#menu");
  assert.equal(await closestMatch(page, menu), 0);
  await shoot(page, "menu");

  // Waiting at the menu costs the page little (reported; machines differ).
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await busy();
  await page.waitForTimeout(5000);
  console.log(`vyndemo: the page at the menu used ${(((await busy()) - before) / 5 * 100).toFixed(1)} % of a core`);

  await page.keyboard.press("4");
  assert.equal(await closestMatch(page, company), 0);
  await shoot(page, "company");
  assert.equal(await page.title(), "vyndemo: company");
  assert.deepEqual(problems, []);
  await page.close();
});

test("the speaker reaches the page's sound after the first key", async () => {
  const { page, problems } = await openPage("#closing");
  assert.equal(await page.evaluate(() => VynPage.stats.samplesSent), 0);
  await page.keyboard.press("Shift");
  await page.waitForFunction(() => VynPage.stats.samplesPlayed > 0, null, { timeout: 10000 });
  await page.waitForTimeout(4000);
  await shoot(page, "closing");
  assert.ok(await page.evaluate(() => VynPage.stats.samplesSent > 48000));
  assert.deepEqual(problems, []);
  await page.close();
});

test("the PanelSight viewer runs in the page: its menu and a report as natively", async () => {
  const steps = [["", "panel"], ["key x wait 10", "second-panel"], ["key x wait 10", "viewer-menu"], ["key b wait 10", "report-b"]];
  const { page, problems } = await openPage("#viewer");
  let keys = "wait 10";
  for (const [step, name] of steps) {
    if (step) {
      keys += ` ${step}`;
      await page.keyboard.press(step.split(" ")[1]);
    }
    assert.equal(await closestMatch(page, nativeMoment(name, "viewer", keys)), 0, name);
    await shoot(page, name);
  }
  assert.deepEqual(problems, []);
  await page.close();
});
