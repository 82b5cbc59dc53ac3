// The web page's figures, each against an anchor measured in the same run: the whole browser's
// processor time while the page waits at the menu against an empty page's (and against a page
// that only draws what blinks there, the least a faithful picture can cost), the first picture
// against an empty page's load, and what `make web` writes, gzipped.
//   make web && (cd tests/web && npm ci) && node bench/web/page-bench.mjs [build/web]
// CHROMIUM names the browser (/usr/bin/chromium by default); BENCH_SECONDS the length of each
// CPU window (10), BENCH_ROUNDS how many windows of each (3, the median is taken).
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { serve } from "../../tools/web/serve.mjs";

const { chromium } = createRequire(new URL("../../tests/web/package.json", import.meta.url))("playwright-core");
const webFolder = process.argv[2] ?? "build/web";
const seconds = Number(process.env.BENCH_SECONDS ?? 10);
const rounds = Number(process.env.BENCH_ROUNDS ?? 3);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The processor time, in seconds, of every thread of the processes this one started (the
// browser's, all of them) and of theirs.
function browserCpuSeconds() {
  const root = process.pid;
  const parents = new Map();
  for (const pid of readdirSync("/proc").filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "latin1");
      parents.set(Number(pid), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch { /* gone meanwhile */ }
  }
  const inTree = (pid) => {
    for (pid = parents.get(pid) ?? 0; pid > 1; pid = parents.get(pid) ?? 0) if (pid === root) return true;
    return false;
  };
  let nanoseconds = 0;
  for (const pid of parents.keys()) {
    if (!inTree(pid)) continue;
    try {
      for (const tid of readdirSync(`/proc/${pid}/task`))
        nanoseconds += Number(readFileSync(`/proc/${pid}/task/${tid}/schedstat`, "latin1").split(" ")[0]);
    } catch { /* gone meanwhile */ }
  }
  return nanoseconds / 1e9;
}

async function cpuShare(browser, url, ready) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(url);
  await ready(page);
  await page.waitForTimeout(2000);  // what the page set going at its start settles
  const before = browserCpuSeconds(), started = performance.now();
  await page.waitForTimeout(seconds * 1000);
  const share = (browserCpuSeconds() - before) / ((performance.now() - started) / 1000);
  await page.close();
  return share;
}

async function loadTimes(browser, url, when) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    times.push(await when(page));
    await context.close();
  }
  return median(times);
}

const folder = mkdtempSync(join(tmpdir(), "vyndemo-bench-"));
for (const f of readdirSync(webFolder)) copyFileSync(join(webFolder, f), join(folder, f));
writeFileSync(join(folder, "empty.html"), "<!doctype html><html lang=\"en\"><title>empty</title></html>\n");
// The least a page showing the menu as the PC does can cost: a picture in which only a word
// blinks (16 frames of the VGA's 70 a second on, 16 off; the PC's cursor is off in the show).
writeFileSync(join(folder, "blink.html"), `<!doctype html><html lang="en"><title>blink</title>
<canvas width="720" height="540" style="width:1066px;height:800px"></canvas><script>
const context = document.querySelector("canvas").getContext("2d", { alpha: false, willReadFrequently: true });
let phase = 0;
setInterval(() => {
  ++phase;
  context.fillStyle = phase % 2 ? "#ff5" : "#000";
  context.fillRect(72, 496, 45, 23);
}, 16000 / 70);
</script></html>\n`);
const server = await serve(folder);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", args: ["--no-sandbox", "--mute-audio"] });
try {
  const atTheMenu = (page) => page.waitForFunction(() => VynPage.stats.keysContext === "menu", null, { timeout: 60000 });
  const empty = [], blink = [], menu = [];
  for (let i = 0; i < rounds; ++i) {
    empty.push(await cpuShare(browser, `${base}/empty.html`, async () => {}));
    blink.push(await cpuShare(browser, `${base}/blink.html`, async () => {}));
    menu.push(await cpuShare(browser, `${base}/index.html#menu`, atTheMenu));
  }
  const emptyLoad = await loadTimes(browser, `${base}/empty.html`, (page) =>
    page.evaluate(() => new Promise((done) => {
      const end = () => done(performance.getEntriesByType("navigation")[0].loadEventEnd);
      if (document.readyState === "complete") setTimeout(end, 0); else addEventListener("load", () => setTimeout(end, 0));
    })));
  const firstPicture = await loadTimes(browser, `${base}/index.html`, async (page) => {
    await page.waitForFunction(() => VynPage.stats.firstFrameAt !== null);
    return page.evaluate(() => VynPage.stats.firstFrameAt);
  });
  let gzipped = 0;
  for (const f of readdirSync(webFolder)) gzipped += gzipSync(readFileSync(join(webFolder, f)), { level: 9 }).length;

  const rows = [
    ["the page at the menu, whole browser", `${(median(menu) * 100).toFixed(2)} % of a core (an empty page: ${(median(empty) * 100).toFixed(2)} %)`,
     median(menu) / median(empty), "≤ 1.5 × an empty page", 1.5],
    ["the same, against a page that draws only what blinks at the menu", `(that page: ${(median(blink) * 100).toFixed(2)} %)`,
     median(menu) / median(blink), "", 0],
    ["first picture", `${firstPicture.toFixed(0)} ms (an empty page's load: ${emptyLoad.toFixed(0)} ms)`,
     firstPicture / emptyLoad, "≤ 2.5 × an empty page's load", 2.5],
    ["everything make web writes, gzipped", `${(gzipped / 1000).toFixed(0)} kB`, gzipped / 1000, "≤ 350 kB", 350],
  ];
  console.log("| figure | measured | ratio | goal | against the goal |\n|---|---|---|---|---|");
  for (const [figure, measured, ratio, goal, limit] of rows) {
    const against = limit ? `${(ratio / limit).toFixed(2)}× (${ratio <= limit ? "met" : "missed"})` : "";
    console.log(`| ${figure} | ${measured} | ${ratio.toFixed(2)} | ${goal} | ${against} |`);
  }
} finally {
  await browser.close();
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
