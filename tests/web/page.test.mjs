// The web page in Chromium, as its visitors meet it: it loads without an error, draws the PC's
// screen exactly as the native program's PNG of the same moment, takes the keyboard's keys and
// a phone's taps, fills any screen with the largest 4:3 picture, opens without a network after
// the first visit, can be installed, sends only what changes, and leaves nobody out.
//   VYNDEMO=build/release/src/app/vyndemo node --test tests/web/
// VYN_WEB names the built page (build/web by default); VYN_SHOTS, a folder for screenshots.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";
import { readPng } from "../../tools/web/png.mjs";
import { serve } from "../../tools/web/serve.mjs";
import {
  barKeys, closestMatch, closestOnScreen, keysRead, launchOptions, nativeMoment, openPage, setUp, shoot, vyndemo, waitForKeys,
  webFolder,
} from "./support.mjs";

const axeScript = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const builtFiles = ["icon-192.png", "icon-512.png", "index.html", "manifest.webmanifest", "sw.js", "vyndemo.js", "vyndemo.wasm"];

let rig;
before(async () => {
  assert.ok(vyndemo, "VYNDEMO names the native program");
  rig = await setUp();
});
after(async () => { await rig?.tearDown(); });

const tapKey = (page, name, options) => page.getByRole("button", { name, exact: true }).tap(options);
const tapPicture = (page) => page.locator("#screen").tap();

// Taps "next" in every timed wait until the menu is back and reads its keys.
async function tapToTheMenu(page, limit = 300000) {
  const started = Date.now();
  const atTheMenu = () => page.evaluate(() => document.title === "vyndemo: menu" && VynPage.stats.keysContext === "menu");
  while (!(await atTheMenu())) {
    assert.ok(Date.now() - started < limit, `the menu did not come back: ${await page.title()}, keys of "${await keysRead(page)}"`);
    if ((await keysRead(page)) === "timed") await tapKey(page, "next", { timeout: 1000 }).catch(() => {});
    await page.waitForTimeout(150);
  }
}

test("make web writes its few files: the page, the show, the manifest, the icons and the worker", () => {
  const files = readdirSync(webFolder).sort();
  assert.deepEqual(files, builtFiles);
  const gzipped = files.reduce((sum, f) => sum + gzipSync(readFileSync(join(webFolder, f)), { level: 9 }).length, 0);
  console.log(`vyndemo: everything make web writes is ${(gzipped / 1000).toFixed(0)} kB gzipped`);
  assert.ok(gzipped <= 350000, `${gzipped} bytes gzipped`);
  // The worker keeps every other file, under a version made from them.
  const worker = readFileSync(join(webFolder, "sw.js"), "utf8");
  assert.match(worker, /const version = "[0-9a-f]{16}";/);
  const kept = JSON.parse(worker.match(/const files = (\[.*\]);/)[1]);
  assert.deepEqual(kept.filter((f) => f !== "./").sort(), files.filter((f) => f !== "sw.js"));
});

test("the title loads without an error and the first picture comes quickly", async () => {
  const { context, page, problems } = await openPage(rig);
  await page.waitForFunction(() => VynPage.stats.frames > 0);
  const firstFrame = await page.evaluate(() => VynPage.stats.firstFrameAt);
  console.log(`vyndemo: first picture ${firstFrame.toFixed(0)} ms after the page began loading`);
  await waitForKeys(page, "title");
  await page.waitForTimeout(2000);
  await shoot(page, "title");
  assert.deepEqual(problems, []);
  assert.equal(await page.title(), "vyndemo: title");
  assert.equal(await page.locator("#screen").getAttribute("aria-label"), "The PC's screen: title");
  await context.close();
});

test("the menu on the canvas is the native program's, dot for dot, at rest it sends only what blinks, and its keys work", async () => {
  const menu = nativeMoment(rig, "menu", "menu", "wait 15");
  const company = nativeMoment(rig, "company", "menu", "wait 15 key 4 wait 15");
  const { context, page, problems } = await openPage(rig, "#menu");
  assert.equal(await closestMatch(page, menu), 0);
  await shoot(page, "menu");

  // Waiting at the menu, the page draws only the cells that blink: in three seconds far fewer
  // dots than one whole picture (720 x 540), and no frame of the whole.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const stats = () => page.evaluate(() => ({ ...VynPage.stats }));
  const [busyBefore, before] = [await busy(), await stats()];
  await page.waitForTimeout(3000);
  const [busyAfter, now] = [await busy(), await stats()];
  console.log(`vyndemo: the page at the menu used ${((busyAfter - busyBefore) / 3 * 100).toFixed(1)} % of a core on its main thread`);
  const frames = now.frames - before.frames, dots = now.dots - before.dots;
  assert.ok(frames > 0, "what blinks is drawn");
  assert.ok(dots < (720 * 540) / 8, `${dots} dots in ${frames} frames`);

  await page.keyboard.press("4");
  assert.equal(await closestMatch(page, company), 0);
  await shoot(page, "company");
  assert.equal(await page.title(), "vyndemo: company");
  assert.deepEqual(problems, []);
  await context.close();
});

test("the speaker reaches the page's sound after the first key", async () => {
  const { context, page, problems } = await openPage(rig, "#closing");
  assert.equal(await page.evaluate(() => VynPage.stats.samplesSent), 0);
  await page.keyboard.press("Shift");
  await page.waitForFunction(() => VynPage.stats.samplesPlayed > 0, null, { timeout: 10000 });
  await page.waitForTimeout(4000);
  await shoot(page, "closing");
  assert.ok(await page.evaluate(() => VynPage.stats.samplesSent > 48000));
  assert.deepEqual(problems, []);
  await context.close();
});

test("the PanelSight viewer runs in the page: its menu and a report as natively", async () => {
  const steps = [["", "panel"], ["key x wait 10", "second-panel"], ["key x wait 10", "viewer-menu"], ["key b wait 10", "report-b"]];
  const { context, page, problems } = await openPage(rig, "#viewer");
  let keys = "wait 10";
  for (const [step, name] of steps) {
    if (step) {
      keys += ` ${step}`;
      await page.keyboard.press(step.split(" ")[1]);
    }
    assert.equal(await closestMatch(page, nativeMoment(rig, name, "viewer", keys)), 0, name);
    await shoot(page, name);
  }
  assert.deepEqual(problems, []);
  await context.close();
});

test("PanelSight opens the visitor's own test: the page begins again with the viewer on it, and a file that is no test gets its line", async () => {
  const csv = 'Cell,Song A,"Song, B"\r\nPerformer,X,Y\r\nCategory,GOLD,current\r\nM25-34,5,4B\r\nF35-49,,3\r\n';
  // The native program on the same file, from a folder that holds it.
  const own = mkdtempSync(join(tmpdir(), "vyndemo-own-test-"));
  writeFileSync(join(own, "My test.csv"), csv);
  const pictures = ["own-test-a.png", "own-test-b.png"];
  for (const [png, keys] of [[pictures[0], "wait 1"], [pictures[1], "wait 1.115"]])
    execFileSync(resolve(vyndemo), ["--headless", "--aspect", "--program", "PNLS.EXE My test.csv", "--keys", keys, "--png", join(rig.folder, png)],
                 { cwd: own, stdio: ["ignore", "ignore", "inherit"] });
  rmSync(own, { recursive: true, force: true });

  const { context, page, problems } = await openPage(rig, "#viewer");
  const openYourTest = page.getByRole("button", { name: "Open your test", exact: true });
  await waitForKeys(page, "panel");
  assert.equal(await openYourTest.isVisible(), false, "offered only at PanelSight's menu");
  await page.keyboard.press("x");
  await page.keyboard.press("x");
  await waitForKeys(page, "viewer-menu");
  assert.equal(await openYourTest.isVisible(), true);
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), openYourTest.click()]);
  await Promise.all([page.waitForEvent("load"), chooser.setFiles({ name: "My test.csv", mimeType: "text/csv", buffer: Buffer.from(csv) })]);
  assert.match(page.url(), /#test$/);
  await waitForKeys(page, "viewer-menu");
  assert.equal(await closestMatch(page, pictures), 0, "the viewer's menu on the visitor's test, as natively");
  await shoot(page, "own-test");

  const [again] = await Promise.all([page.waitForEvent("filechooser"), openYourTest.click()]);
  await Promise.all([page.waitForEvent("load"), again.setFiles({ name: "bad.txt", mimeType: "text/plain", buffer: Buffer.from("nothing here\n") })]);
  await page.waitForFunction(() => VynPage.stats.ended !== undefined, null, { timeout: 20000 });
  assert.equal(await page.evaluate(() => VynPage.stats.ended), 1);
  await page.getByRole("button", { name: "Text", exact: true }).click();
  const listed = await page.evaluate(() => [...document.querySelectorAll("#lines li")].map((li) => li.textContent));
  assert.ok(listed.includes('[0:00.0] PNLS: bad.txt line 1, column 1: "nothing" is not TEST, SONG, WAVE or R'), JSON.stringify(listed));
  assert.equal(await page.getByRole("button", { name: "See it again", exact: true }).isVisible(), true);
  assert.deepEqual(problems, []);
  await context.close();
});

test("on a phone the whole show goes by taps alone: the bar offers the keys each scene reads", async () => {
  const { context, page, problems } = await openPage(rig, "", phone);
  await waitForKeys(page, "title");
  assert.deepEqual(await barKeys(page), ["any key start"]);
  await shoot(page, "phone-title");
  await tapPicture(page);  // at the title the picture is any key
  await waitForKeys(page, "timed");
  assert.deepEqual(await barKeys(page), ["Space pause", "Q quit", "next"]);
  await tapKey(page, "Space pause");
  await waitForKeys(page, "paused");
  await tapPicture(page);  // and in the pause
  await waitForKeys(page, "timed");
  await tapToTheMenu(page);
  await shoot(page, "phone-menu");
  assert.deepEqual(await barKeys(page), ["1 Duduv Eroz", "2 Tally", "3 PanelSight", "4 company", "5 prices", "Q closing"]);
  // The menu waits for its own keys: a tap on the picture is none of them.
  await tapPicture(page);
  await page.waitForTimeout(1000);
  assert.equal(await page.title(), "vyndemo: menu");

  for (const [item, scene] of [["1 Duduv Eroz", "music"], ["2 Tally", "tally"]]) {
    await tapKey(page, item);
    await page.waitForFunction((s) => document.title === "vyndemo: " + s, scene);
    await tapToTheMenu(page);
  }

  // PanelSight: its panels by taps on the picture, report B, a search typed on the phone's own
  // keyboard, and a print that the phone keeps as a download.
  await tapKey(page, "3 PanelSight");
  await waitForKeys(page, "panel");
  assert.deepEqual(await barKeys(page), ["Esc menu", "any key go on"]);
  while ((await keysRead(page)) === "panel") {
    await tapPicture(page);
    await page.waitForTimeout(1500);
  }
  await waitForKeys(page, "viewer-menu");
  await shoot(page, "phone-viewer-menu");
  await tapKey(page, "B");
  await waitForKeys(page, "sortable-report");
  assert.deepEqual(await barKeys(page), ["Up", "Down", "PgUp", "PgDn", "Home", "End", "F2 search", "F3 next", "F4 print", "F5 CSV", "Tab sort",
                                        "F1 help", "Alt-D delete", "Esc menu"]);
  await tapKey(page, "F2 search");
  await waitForKeys(page, "search");
  assert.equal(await page.evaluate(() => document.activeElement.id), "typing", "the field for the phone's keyboard has the focus");
  await page.keyboard.insertText("nora");  // as a phone's keyboard types: the field changes, no key names
  await shoot(page, "phone-search");
  await tapKey(page, "Enter find");
  await waitForKeys(page, "sortable-report");
  const found = nativeMoment(rig, "phone-found", "viewer",
                             'wait 10 key Enter wait 10 key Enter wait 10 key b wait 5 key F2 wait 1 type "nora" key Enter wait 5');
  assert.equal(await closestMatch(page, found), 0, "Nora Quill found, as natively");
  const download = page.waitForEvent("download");
  await tapKey(page, "F4 print");
  const printed = await download;
  assert.equal(printed.suggestedFilename(), "PANEL001.PRN");
  assert.match(readFileSync(await printed.path(), "latin1"), /Nora Quill/);
  await tapKey(page, "Esc menu");
  await waitForKeys(page, "viewer-menu");
  await tapKey(page, "Esc demo");
  await waitForKeys(page, "menu");

  for (const item of ["4 company", "5 prices"]) {
    await tapKey(page, item);
    await waitForKeys(page, "page");
    await tapPicture(page);  // the pages wait for any key
    await waitForKeys(page, "menu");
  }

  await tapKey(page, "Q closing");
  await waitForKeys(page, "closing");
  assert.deepEqual(await barKeys(page), ["Esc quit", "again"]);
  await tapKey(page, "Esc quit");
  await page.waitForFunction(() => VynPage.stats.ended === 0);
  assert.deepEqual(await barKeys(page), []);
  assert.ok(await page.getByRole("button", { name: "See it again" }).isVisible());
  await shoot(page, "phone-end");
  assert.deepEqual(problems, []);
  await context.close();
});

test("the picture fills the largest 4:3 area at every size, and is the PC's dots exactly at whole multiples", async () => {
  const sizes = [
    { name: "phone", options: phone, barBelow: true },
    { name: "laptop", options: { viewport: { width: 1280, height: 800 } } },
    { name: "wide", options: { viewport: { width: 2560, height: 1080 } }, multiple: 2 },
    { name: "dense", options: { viewport: { width: 720, height: 540 }, deviceScaleFactor: 2 }, multiple: 2 },
  ];
  const doubled = nativeMoment(rig, "menu-doubled", "menu", "wait 15", 2);
  for (const size of sizes) {
    const { context, page, problems } = await openPage(rig, "#menu", size.options);
    await waitForKeys(page, "menu");
    const { width, height } = size.options.viewport;
    const picture = await page.locator("#screen").boundingBox(), bar = await page.locator("#bar").boundingBox();
    if (size.barBelow) {
      // Tall and narrow: the picture as wide as the screen, the keys under it.
      assert.equal(picture.width, width, size.name);
      assert.ok(Math.abs(picture.height - (width * 3) / 4) <= 0.5, `${size.name}: ${JSON.stringify(picture)}`);
      assert.ok(bar.y >= picture.y + picture.height - 0.5 && bar.y + bar.height <= height, `${size.name}: ${JSON.stringify(bar)}`);
    } else {
      // Wide: the largest 4:3 of the whole screen, centred, the keys over its lower edge
      // fading when unused.
      const w = Math.min(width, (height * 4) / 3);
      assert.ok(Math.abs(picture.width - w) <= 1 && Math.abs(picture.height - (w * 3) / 4) <= 1, `${size.name}: ${JSON.stringify(picture)}`);
      assert.ok(Math.abs(picture.x - (width - picture.width) / 2) <= 1 && Math.abs(picture.y - (height - picture.height) / 2) <= 1);
      await page.waitForFunction(() => getComputedStyle(document.getElementById("bar")).opacity === "0");
    }
    if (size.multiple) {
      assert.equal(await page.evaluate(() => VynPage.pictureScale()), size.multiple);
      assert.equal(await closestOnScreen(page, rig, doubled), 0, `${size.name}: the screen shows the PC's dots, each 2 x 2`);
    }
    await shoot(page, "size-" + size.name);
    assert.deepEqual(problems, []);
    await context.close();
  }
});

test("after the first visit the page opens with no network, and a new build replaces its files", async () => {
  const folder = mkdtempSync(join(tmpdir(), "vyndemo-offline-"));
  for (const f of readdirSync(webFolder)) copyFileSync(join(webFolder, f), join(folder, f));
  // A server of its own whose port stays the page's: the kept files belong to the origin.
  let server = await serve(folder);
  const port = server.address().port;
  const stop = () => new Promise((done) => { server.closeAllConnections(); server.close(done); });
  const context = await rig.browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${port}/index.html`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    const cached = () => page.evaluate(async () => {
      const names = await caches.keys();
      const kept = await Promise.all(names.map(async (n) => (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname)));
      return { names, kept };
    });
    const first = await cached();
    assert.equal(first.names.length, 1);
    assert.deepEqual(first.kept[0].sort(), ["/", ...builtFiles.filter((f) => f !== "sw.js").map((f) => "/" + f)].sort());

    await stop();
    await context.setOffline(true);
    await page.reload();
    await waitForKeys(page, "title");
    assert.equal(await page.title(), "vyndemo: title");

    // A new build: its worker fetches the new files together and drops the old ones.
    const html = readFileSync(join(folder, "index.html"), "utf8").replace("<title>", "<!-- the next build -->\n<title>");
    writeFileSync(join(folder, "index.html"), html);
    const worker = readFileSync(join(folder, "sw.js"), "utf8").replace(/const version = "[0-9a-f]+"/, 'const version = "0123456789abcdef"');
    writeFileSync(join(folder, "sw.js"), worker);
    await context.setOffline(false);
    server = await serve(folder, port);
    await page.reload();
    for (const started = Date.now(); ;) {
      const now = await cached();
      if (now.names.join() === "vyndemo-0123456789abcdef" && now.kept[0].length === first.kept[0].length) break;
      assert.ok(Date.now() - started < 30000, `the new build's files are not kept alone: ${JSON.stringify(now)}`);
      await page.waitForTimeout(200);
    }
    await stop();
    await context.setOffline(true);
    await page.reload();
    await waitForKeys(page, "title");
    assert.match(await page.content(), /the next build/);
  } finally {
    await context.close();
    if (server.listening) await stop();
    rmSync(folder, { recursive: true, force: true });
  }
});

test("the page can be installed, with icons drawn from the show's own logo", async () => {
  // A browser with a profile of its own: nothing installs from a private window.
  const profile = mkdtempSync(join(tmpdir(), "vyndemo-profile-"));
  const context = await chromium.launchPersistentContext(profile, launchOptions);
  try {
    const page = await context.newPage();
    await page.goto(`${rig.base}/index.html`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    const cdp = await context.newCDPSession(page);
    assert.deepEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
  // The logo's colour bands on black: black corners, and the brightest colours of the lit dots
  // the logo's own (red, light red, yellow, light green, light cyan, light magenta).
  const logo = new Set(["aa0000", "ff5555", "ffff55", "55ff55", "55ffff", "ff55ff"]);
  const manifest = JSON.parse(readFileSync(join(webFolder, "manifest.webmanifest"), "utf8"));
  for (const icon of manifest.icons) {
    const png = readPng(readFileSync(join(webFolder, icon.src)));
    assert.equal(`${png.width}x${png.height}`, icon.sizes);
    const counts = new Map();
    for (let i = 0; i < png.rgb.length; i += 3) {
      const hex = [...png.rgb.subarray(i, i + 3)].map((v) => v.toString(16).padStart(2, "0")).join("");
      counts.set(hex, (counts.get(hex) ?? 0) + 1);
    }
    assert.equal(png.rgb.subarray(0, 3).join(), "0,0,0");
    const lit = [...counts].filter(([hex]) => hex !== "000000").sort((a, b) => b[1] - a[1]).slice(0, 6).map(([hex]) => hex);
    assert.deepEqual(new Set(lit), logo, `${icon.src}: ${lit}`);
  }
});

// What axe-core finds wrong with the page as it is now.
async function axeViolations(page) {
  await page.addScriptTag({ path: axeScript });
  const result = await page.evaluate(() => axe.run(document));
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
}

test("everyone can reach it: named buttons, visible focus, the canvas's role and label, and no violation axe-core finds", async () => {
  // A keyboard and a mouse: the keys over the picture.
  const desk = await openPage(rig);
  await waitForKeys(desk.page, "title");
  assert.equal(await desk.page.locator("#screen").getAttribute("role"), "img");
  assert.deepEqual(await axeViolations(desk.page), [], "at the title");
  await desk.page.keyboard.press("Tab");
  const focus = await desk.page.evaluate(() => {
    const e = document.activeElement, style = getComputedStyle(e);
    return { tag: e.tagName, visible: e.matches(":focus-visible"), outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
  });
  assert.deepEqual([focus.tag, focus.visible, focus.outline], ["BUTTON", true, "solid"]);
  assert.ok(focus.width >= 2, `outline ${focus.width}px`);
  assert.deepEqual(desk.problems, []);
  await desk.context.close();

  // A phone: the keys under the picture, the search field, the end.
  const { context, page, problems } = await openPage(rig, "#viewer", phone);
  await waitForKeys(page, "panel");
  assert.deepEqual(await axeViolations(page), [], "at the viewer's panel");
  while ((await keysRead(page)) === "panel") {
    await tapPicture(page);
    await page.waitForTimeout(1500);
  }
  await tapKey(page, "A");
  await waitForKeys(page, "report");
  await tapKey(page, "F2 search");
  await waitForKeys(page, "search");
  assert.deepEqual(await axeViolations(page), [], "searching");
  await tapKey(page, "Esc cancel");
  await waitForKeys(page, "report");
  await tapKey(page, "Esc menu");
  await waitForKeys(page, "viewer-menu");
  await tapKey(page, "Esc demo");
  await waitForKeys(page, "menu");
  await tapKey(page, "Q closing");
  await waitForKeys(page, "closing");
  await tapKey(page, "Esc quit");
  await page.waitForFunction(() => VynPage.stats.ended === 0);
  assert.deepEqual(await axeViolations(page), [], "at the end");
  assert.deepEqual(problems, []);
  await context.close();
});

test("the show's text reaches a polite live region once, and the Text view lists it with its times beside or under the picture", async () => {
  const { context, page, problems } = await openPage(rig, "#menu");
  const items = ["* VYN INFORMATION MENU *", "1.  VYN Duduv Eroz", "2.  Tally Perceptual Test", "3.  VYN PanelSight",
                 "4.  Who's VYN Research?", "5.  How much does it cost?"];
  const said = () => page.evaluate(() => [...document.querySelectorAll("#said p")].map((p) => p.textContent));
  await page.waitForFunction(() => document.getElementById("said").textContent.includes("5.  How much does it cost?"), null,
                             { timeout: 20000 });
  assert.equal(await page.getAttribute("#said", "aria-live"), "polite");
  const announced = await said();
  assert.equal(announced[0], "Scene: Information menu");
  let at = 0;
  for (const item of items) {
    at = announced.indexOf(item, at);
    assert.ok(at >= 0, `${item} in ${JSON.stringify(announced)}`);
  }
  // Told once, not at every frame: nothing more comes while the menu waits.
  await page.evaluate(() => {
    window.saidSince = [];
    new MutationObserver((changes) => { for (const c of changes) for (const n of c.addedNodes) window.saidSince.push(n.textContent); })
      .observe(document.getElementById("said"), { childList: true });
  });
  await page.waitForTimeout(2000);
  assert.deepEqual(await page.evaluate(() => window.saidSince), []);

  // The Text view: hidden until asked for, then every line so far with its time, beside the
  // picture in a wide window.
  assert.equal(await page.isVisible("#text"), false);
  await page.setViewportSize({ width: 1600, height: 800 });
  await page.getByRole("button", { name: "Text", exact: true }).click();
  assert.equal(await page.getAttribute("#show-text", "aria-expanded"), "true");
  const listed = await page.evaluate(() => [...document.querySelectorAll("#lines li")].map((li) => li.textContent));
  assert.equal(listed[0], "[0:00.0] Scene: Information menu");
  for (const item of items) assert.ok(listed.some((l) => /^\[\d+:\d\d\.\d\] /.test(l) && l.endsWith(" " + item)), item);
  const boxes = await page.evaluate(() => Object.fromEntries(["screen", "text", "bar"].map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return [id, { left: r.left, right: r.right, top: r.top, bottom: r.bottom }];
  })));
  assert.ok(boxes.screen.right <= boxes.text.left && boxes.bar.right <= boxes.text.left, JSON.stringify(boxes));
  assert.deepEqual(await axeViolations(page), [], "with the Text view open");
  // The keys still reach the show, and what it writes follows in both.
  await page.keyboard.press("4");
  await page.waitForFunction(() => document.getElementById("lines").textContent.includes("ABOUT VYN RESEARCH INC."), null,
                             { timeout: 20000 });
  await shoot(page, "text-beside");
  // In a narrow window, under the picture and its keys.
  await page.setViewportSize({ width: 800, height: 800 });
  await page.waitForTimeout(300);
  const under = await page.evaluate(() => ["screen", "text", "bar"].map((id) => document.getElementById(id).getBoundingClientRect().bottom));
  const textTop = await page.evaluate(() => document.getElementById("text").getBoundingClientRect().top);
  assert.ok(under[0] <= textTop && under[2] <= textTop + 1, `${under} ${textTop}`);
  await shoot(page, "text-under");
  assert.deepEqual(problems, []);
  await context.close();
});
