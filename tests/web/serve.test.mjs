// The page's development server: whatever a request says, it answers with a status and goes
// on serving; nothing outside its folder is served; a port it cannot have is one line.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { connect, createServer } from "node:net";
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../../tools/web/serve.mjs";

const serverScript = fileURLToPath(new URL("../../tools/web/serve.mjs", import.meta.url));
let work, server, port;

before(async () => {
  work = mkdtempSync(join(tmpdir(), "vynserve-"));
  const site = join(work, "site");
  mkdirSync(site);
  writeFileSync(join(site, "index.html"), "<p>page</p>");
  writeFileSync(join(site, "style.css"), "p {}");
  writeFileSync(join(work, "secret.txt"), "outside");
  symlinkSync(join(work, "secret.txt"), join(site, "leak.txt"));
  symlinkSync("index.html", join(site, "inside.html"));
  server = await serve(site, 0);
  port = server.address().port;
});

after(() => {
  server?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// The status line of the answer to `raw`, sent as it stands.
function ask(raw) {
  return new Promise((done, fail) => {
    const socket = connect(port, "127.0.0.1", () => socket.write(raw));
    let answer = "";
    socket.on("data", (d) => (answer += d));
    socket.on("end", () => done(answer));
    socket.on("error", fail);
    socket.setTimeout(10000, () => fail(new Error(`no answer to ${JSON.stringify(raw)}`)));
  });
}

const request = (method, target) => `${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`;

test("each request is answered with its status and the server goes on", async () => {
  const cases = [
    ["GET", "/", "200", "text/html"],
    ["HEAD", "/", "200", "text/html"],
    ["GET", "/style.css", "200", "text/css"],
    ["GET", "/inside.html", "200", "text/html"],
    ["GET", "/%", "400"],
    ["GET", "/%E0%A4%A", "400"],
    ["GET", "/ok%ZZ", "400"],
    ["GET", "/a%00b", "400"],
    ["GET", "http://[", "400"],
    ["GET", "/../secret.txt", "404"],  // the address's own dots stop at the folder
    ["GET", "/..%2fsecret.txt", "403"],  // the decoded ones are refused
    ["GET", "/leak.txt", "403"],
    ["GET", "/missing.html", "404"],
    ["POST", "/", "405"],
    ["PUT", "/index.html", "405"],
    ["DELETE", "/index.html", "405"],
  ];
  for (const [method, target, status, type] of cases) {
    const answer = await ask(request(method, target));
    assert.match(answer, new RegExp(`^HTTP/1\\.1 ${status} `), `${method} ${target}: ${answer.split("\r\n")[0]}`);
    if (type) assert.match(answer, new RegExp(`Content-Type: ${type}`, "i"), `${method} ${target}`);
    if (status === "405") assert.match(answer, /Allow: GET, HEAD/i);
    if (method === "HEAD") assert.ok(answer.endsWith("\r\n\r\n"), "a HEAD answer has no body");
  }
  // Not HTTP at all.
  assert.match(await ask("\x16\x03\x01 not a request\r\n\r\n"), /^HTTP\/1\.1 400 /);
  // Still serving after all of that.
  assert.match(await ask(request("GET", "/index.html")), /^HTTP\/1\.1 200 [^]*\r\n\r\n<p>page<\/p>$/);
});

test("a port that cannot be had is one line and exit 2", async () => {
  const busy = createServer();
  await new Promise((done) => busy.listen(0, "127.0.0.1", done));
  const taken = busy.address().port;
  try {
    const cases = [
      [String(taken), `vyndemo: cannot serve ${work} on port ${taken}: the port is in use\n`],
      ["70000", "vyndemo: '70000' is not a port (0 to 65535)\n"],
      ["eighty", "vyndemo: 'eighty' is not a port (0 to 65535)\n"],
    ];
    for (const [portText, message] of cases) {
      const r = spawnSync(process.execPath, [serverScript, work, portText], { encoding: "utf8", timeout: 20000 });
      assert.equal(r.status, 2, portText);
      assert.equal(r.stderr, message, portText);
      assert.equal(r.stdout, "", portText);
    }
    const r = spawnSync(process.execPath, [serverScript, join(work, "nowhere"), "0"], { encoding: "utf8", timeout: 20000 });
    assert.equal(r.status, 2);
    assert.equal(r.stderr, `vyndemo: cannot serve ${join(work, "nowhere")} on port 0: no such folder\n`);
  } finally {
    busy.close();
  }
});
