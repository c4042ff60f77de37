// A shaping proxy on the loopback: a slow phone line in front of the site server, for everything
// the browser sends, the service worker's fetches included (which the browser's own throttling
// does not slow). One link shared by all connections: bytes queue for the line's rate each way,
// then travel half the round trip; a new connection waits one round trip before its first byte.
//
// node web/tools/shape.mjs --to PORT [--port 8082] [--down 1600] [--up 750] [--rtt 150]
import fs from 'node:fs';
import net from 'node:net';
import { fileURLToPath } from 'node:url';

const PIECE = 1460; // bytes a packet carries

// One direction of the line: `send(socket, bytes)` delivers once the bytes have gone through.
function line(kbps, delayMs, sent = null) {
  let free = 0; // when the line has sent everything queued so far
  return (socket, bytes) => {
    for (let at = 0; at < bytes.length; at += PIECE) {
      const piece = bytes.subarray(at, at + PIECE);
      const now = performance.now();
      free = Math.max(free, now) + (piece.length * 8) / kbps; // kbit/s is bits per ms
      const arrive = free + delayMs;
      socket.shaped = (socket.shaped ?? Promise.resolve()).then(
        () =>
          new Promise((resolve) => {
            setTimeout(
              () => {
                if (!socket.destroyed) {
                  socket.write(piece);
                  sent?.(piece.length);
                }
                resolve();
              },
              Math.max(0, arrive - performance.now()),
            );
          }),
      );
    }
  };
}

// `sent(bytes)` hears of every piece as it reaches the browser.
export function createShaper({
  to,
  host = '127.0.0.1',
  downKbps = 1600,
  upKbps = 750,
  rttMs = 150,
  sent = null,
}) {
  const down = line(downKbps, rttMs / 2, sent);
  const up = line(upKbps, rttMs / 2);
  const sockets = new Set();
  const server = net.createServer((client) => {
    const upstream = net.connect(to, host);
    client.setNoDelay(true);
    upstream.setNoDelay(true);
    sockets.add(client).add(upstream);
    const opened = new Promise((r) => setTimeout(r, rttMs));
    client.on('data', (b) => opened.then(() => up(upstream, b)));
    upstream.on('data', (b) => down(client, b));
    const close = (socket) => () => {
      (socket.shaped ?? Promise.resolve()).then(() => socket.end());
    };
    client.on('end', close(upstream));
    upstream.on('end', close(client));
    for (const s of [client, upstream]) {
      s.on('error', () => {
        client.destroy();
        upstream.destroy();
      });
      s.on('close', () => sockets.delete(s));
    }
  });
  server.closeAll = () => {
    for (const s of sockets) s.destroy();
    server.close();
  };
  return server;
}

function main(argv) {
  const arg = (name, fallback) => {
    const i = argv.indexOf(name);
    return i >= 0 && i + 1 < argv.length ? Number(argv[i + 1]) : fallback;
  };
  const to = arg('--to', NaN);
  if (!(to > 0)) {
    console.error('usage: shape.mjs --to PORT [--port 8082] [--down KBPS] [--up KBPS] [--rtt MS]');
    process.exit(2);
  }
  const port = arg('--port', 8082);
  const options = { to, downKbps: arg('--down', 1600), upKbps: arg('--up', 750), rttMs: arg('--rtt', 150) };
  createShaper(options).listen(port, '127.0.0.1', () =>
    console.log(
      `http://127.0.0.1:${port}/ shaped to ${options.downKbps}/${options.upKbps} kbit/s, ${options.rttMs} ms round trip`,
    ),
  );
}

if (process.argv[1] && fs.realpathSync(process.argv[1]) === fileURLToPath(import.meta.url))
  main(process.argv.slice(2));
