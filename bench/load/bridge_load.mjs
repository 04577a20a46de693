// Load on the browser mode: 50 clients, each on its own keep-alive connection, make 200 bridge
// calls at once (DBSelect, DBExecute writes, MakeHttpRequest to a local server, and a few calls
// that fail on purpose). Checks that every call is answered as expected and every write landed,
// and reports calls per second, latency percentiles and the server's memory. Run by hand:
//   node bench/load/bridge_load.mjs [path/to/lumotern-web]
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const binary = resolve(process.argv[2] ?? process.env.LUMOTERN_WEB_BIN ?? join(root, 'build/lumotern-web'));
const CLIENTS = Number(process.env.LOAD_CLIENTS ?? 50);
const CALLS = Number(process.env.LOAD_CALLS ?? 200);
const TIME_LIMIT_MS = 300_000;

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

function rssKiB(pid) {
  const match = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
  return Number(match[1]);
}

async function startHost() {
  const dir = mkdtempSync(join(tmpdir(), 'lumotern-load-'));
  const token = randomBytes(32).toString('hex');
  const child = spawn(binary, ['--port', '0'], {
    env: { ...process.env, LUMOTERN_DB_PATH: join(dir, 'load.db'), LUMOTERN_WEB_TOKEN: token },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const port = await new Promise((found, failed) => {
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const match = /Lumotern is running at http:\/\/127\.0\.0\.1:(\d+)\//.exec(output);
      if (match) found(Number(match[1]));
    });
    child.once('exit', (code) => failed(new Error(`lumotern-web exited with ${code}\n${output}`)));
  });
  const stop = () =>
    new Promise((done) => {
      child.once('exit', (code) => {
        rmSync(dir, { recursive: true, force: true });
        done(code);
      });
      process.kill(child.pid, 'SIGTERM');
    });
  return { pid: child.pid, port, token, stop };
}

// The server the MakeHttpRequest calls reach: a small JSON answer.
async function startTarget() {
  const server = http.createServer((req, res) => {
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify({ path: req.url, method: req.method }));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return server;
}

function caller(port, token) {
  const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  let id = 0;
  const call = (op, args) =>
    new Promise((done, failed) => {
      const body = JSON.stringify({ id: ++id, op, args });
      const req = http.request(
        { host: '127.0.0.1', port, path: '/bridge', method: 'POST', agent,
          headers: { 'Content-Type': 'application/json', 'X-Lumotern-Token': token, 'Content-Length': Buffer.byteLength(body) } },
        (res) => {
          let text = '';
          res.setEncoding('utf8');
          res.on('data', (chunk) => (text += chunk));
          res.on('end', () => {
            try {
              done({ status: res.statusCode, answer: JSON.parse(text) });
            } catch (error) {
              failed(new Error(`unreadable answer (${res.statusCode}): ${text.slice(0, 200)}`));
            }
          });
        },
      );
      req.on('error', failed);
      req.end(body);
    });
  return { call, close: () => agent.destroy() };
}

// The i-th call of a client: what it sends and what answer is right.
function plan(client, i, targetUrl) {
  const kind = i % 10;
  if (i === CALLS - 1) {
    return { op: 'DBSelect', args: ['SELECT * FROM no_such_table', []], expectError: /no such table/ };
  }
  if (kind < 4) {
    return { op: 'DBExecute', args: ['INSERT INTO load_writes (client, seq, note) VALUES ($1, $2, $3)', [client, i, `c${client}-${i}`]],
      check: (result) => result === null, write: true };
  }
  if (kind < 7) {
    return { op: 'DBSelect', args: ['SELECT count(*) AS n FROM load_writes WHERE client = $1', [client]],
      check: (result) => Array.isArray(result) && result.length === 1 && typeof result[0].n === 'number' };
  }
  return { op: 'MakeHttpRequest', args: ['GET', `${targetUrl}/c${client}/${i}`, { Accept: 'application/json' }, '', 'none'],
    check: (result) => result.status === 200 && JSON.parse(result.body).path === `/c${client}/${i}` };
}

async function runClient(client, port, token, targetUrl, latencies, failures) {
  const { call, close } = caller(port, token);
  let writes = 0;
  try {
    for (let i = 0; i < CALLS; i++) {
      const step = plan(client, i, targetUrl);
      const started = performance.now();
      const { status, answer } = await call(step.op, step.args);
      latencies.push(performance.now() - started);
      const ok = status === 200 && answer.id === i + 1 &&
        (step.expectError ? step.expectError.test(answer.error ?? '') : answer.error === undefined && step.check(answer.result));
      if (!ok) failures.push(`client ${client} call ${i} ${step.op}: ${JSON.stringify(answer).slice(0, 200)}`);
      if (ok && step.write) writes++;
    }
  } finally {
    close();
  }
  return writes;
}

const target = await startTarget();
const targetUrl = `http://127.0.0.1:${target.address().port}`;
const host = await startHost();
const limit = setTimeout(() => {
  console.error(`not finished within ${TIME_LIMIT_MS / 1000} s`);
  process.exit(1);
}, TIME_LIMIT_MS);
try {
  const setup = caller(host.port, host.token);
  await setup.call('DBExecute', ['CREATE TABLE load_writes (client INTEGER, seq INTEGER, note TEXT, PRIMARY KEY (client, seq))', []]);
  setup.close();
  const rssStart = rssKiB(host.pid);

  const latencies = [];
  const failures = [];
  const started = performance.now();
  const writes = await Promise.all(
    Array.from({ length: CLIENTS }, (_, client) => runClient(client, host.port, host.token, targetUrl, latencies, failures)));
  const elapsed = (performance.now() - started) / 1000;
  const rssPeak = rssKiB(host.pid);

  const check = caller(host.port, host.token);
  const counted = (await check.call('DBSelect', ['SELECT count(*) AS n FROM load_writes', []])).answer.result[0].n;
  check.close();
  await new Promise((done) => setTimeout(done, 6000)); // keep-alive connections time out
  const rssAfter = rssKiB(host.pid);

  const sorted = [...latencies].sort((a, b) => a - b);
  const expectedWrites = writes.reduce((a, b) => a + b, 0);
  console.log(`${CLIENTS} clients x ${CALLS} calls: ${latencies.length} answered in ${elapsed.toFixed(2)} s, ` +
    `${(latencies.length / elapsed).toFixed(0)} calls/s`);
  console.log(`latency: p50 ${percentile(sorted, 50).toFixed(2)} ms, p99 ${percentile(sorted, 99).toFixed(2)} ms, ` +
    `max ${sorted[sorted.length - 1].toFixed(2)} ms`);
  console.log(`writes: ${expectedWrites} acknowledged, ${counted} in the database`);
  console.log(`server memory (RSS): ${(rssStart / 1024).toFixed(1)} MB before, ${(rssPeak / 1024).toFixed(1)} MB after the load, ` +
    `${(rssAfter / 1024).toFixed(1)} MB 6 s later`);
  if (failures.length) console.log(`unexpected answers: ${failures.length}\n  ${failures.slice(0, 10).join('\n  ')}`);
  const sound = failures.length === 0 && latencies.length === CLIENTS * CALLS && counted === expectedWrites;
  console.log(sound ? 'all calls answered as expected' : 'FAILED');
  process.exitCode = sound ? 0 : 1;
} finally {
  clearTimeout(limit);
  await host.stop();
  target.close();
}
