// Serves a folder on this machine's loopback address, for trying the web page here (make
// web-serve) and for its tests. It is not a server for others: it listens on 127.0.0.1 only,
// and has none of what serving a page to the world takes (TLS, compression, caching, limits).
//   node tools/web/serve.mjs FOLDER [PORT]   (port 0: any free one; the address is printed)
// Only GET and HEAD are served; a request it cannot read is 400 and the server goes on.
import { createServer } from "node:http";
import { readFile, realpath } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".png": "image/png",
  ".svg": "image/svg+xml", ".ico": "image/x-icon", ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

function inside(root, file) { return file === root || file.startsWith(root + sep); }

// The file an address names, or a status: 400 for an address that cannot be read, 403 for
// one that leads outside the folder (by its dots or through a symlink), 404 for nothing there.
async function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, "http://localhost").pathname);
  } catch {
    return 400;
  }
  if (path.includes("\0")) return 400;
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (!inside(root, file)) return 403;
  try {
    return inside(root, await realpath(file)) ? file : 403;
  } catch {
    return 404;
  }
}

export function serve(folder, port = 0) {
  // The folder itself through its symlinks, so that a link inside it is judged by where it leads.
  const root = realpath(resolve(folder));
  const server = createServer(async (request, response) => {
    try {
      if (request.method !== "GET" && request.method !== "HEAD") {
        response.writeHead(405, { Allow: "GET, HEAD" }).end();
        return;
      }
      const found = await fileFor(await root, request.url ?? "");
      if (typeof found === "number") {
        response.writeHead(found).end();
        return;
      }
      const body = await readFile(found);
      // A HEAD request gets the headers alone: node leaves its body out.
      response.writeHead(200, {
        "Content-Type": types[extname(found)] || "application/octet-stream", "Content-Length": body.length, "Cache-Control": "no-store",
      });
      response.end(body);
    } catch {
      if (!response.headersSent) response.writeHead(404);
      response.end();
    }
  });
  // A request that is not HTTP at all: 400, and the connection closed.
  server.on("clientError", (error, socket) => {
    if (socket.writable && !socket.writableEnded) socket.end("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
    else socket.destroy();
  });
  return new Promise((done, fail) => {
    root.then(() => {
      server.once("error", fail);
      server.listen(port, "127.0.0.1", () => {
        server.off("error", fail);
        done(server);
      });
    }, fail);
  });
}

function reason(error) {
  if (error.code === "EADDRINUSE") return "the port is in use";
  if (error.code === "EACCES") return "no permission to listen on that port";
  if (error.code === "ENOENT") return "no such folder";
  if (error.code === "ENOTDIR") return "not a folder";
  return error.message;
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const [folder, portText = "8000"] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const port = /^[0-9]{1,5}$/.test(portText) ? Number(portText) : NaN;
  if (!(port <= 65535)) {
    console.error(`vyndemo: '${portText}' is not a port (0 to 65535)`);
    process.exit(2);
  }
  try {
    const server = await serve(folder, port);
    console.log(`vyndemo: serving ${folder} at http://127.0.0.1:${server.address().port}/ for this machine only (Ctrl-C stops)`);
  } catch (error) {
    console.error(`vyndemo: cannot serve ${folder} on port ${port}: ${reason(error)}`);
    process.exit(2);
  }
}
