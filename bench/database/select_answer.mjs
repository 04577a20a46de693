// The host's share of opening a large project: a 10,000-row DBSelect of request summaries over the
// browser-mode carrier, from Node. The rows are seeded the same way on every run, so the answer's
// digest shows whether two builds answer byte for byte alike. Run by hand:
//   node bench/database/select_answer.mjs [path/to/lumotern-web]
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { median, nodeCaller, percentile, startHost } from '../lib/lumotern.mjs';

const REQUESTS = 10_000;
const RUNS = 31;
const PROJECT = 'bench-project';
const QUERY =
  'SELECT id, collection_id, project_id, name, method, url, created_at FROM requests WHERE project_id = $1';
// The stored forms a created_at column meets: the engine's own, with a fraction, with an offset.
const CREATED = ['2026-03-01 09:30:05', '2026-03-01T09:30:05.25Z', '2026-03-01 11:30:05+02:00'];

function seedStatements() {
  const statements = [
    { query: 'INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', args: [PROJECT, 'Bench', '', ''] },
  ];
  for (let i = 0; i < REQUESTS; i++) {
    statements.push({
      query: 'INSERT INTO requests (id, project_id, collection_id, name, method, url, created_at) VALUES ($1, $2, $3, $4, $5, $6, $7)',
      args: [`request-${i}`, PROJECT, i < 2000 ? null : `folder-${i % 200}`, `orders "${i}"`, 'GET',
        `{{baseUrl}}/orders/${i}?page=${i % 7}`, CREATED[i % CREATED.length]],
    });
  }
  return statements;
}

// The answer's text as it arrives, not parsed, so its bytes can be compared across builds.
async function rawSelect(host, id) {
  const response = await fetch(`${host.origin}/bridge`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', 'X-Lumotern-Token': host.token },
    body: JSON.stringify({ id, op: 'DBSelect', args: [QUERY, [PROJECT]] }),
  });
  return response.text();
}

// The host's own time on the processor, all its threads together, in nanoseconds: the round trip
// also holds Node's share, which the host cannot change.
function hostProcess(origin) {
  const port = new URL(origin).port;
  const listing = execFileSync('ss', ['-Hltnp', `sport = :${port}`]).toString();
  const pid = /pid=(\d+)/.exec(listing)?.[1];
  if (pid === undefined) throw new Error(`no process listens on port ${port}`);
  return pid;
}

function cpuNanoseconds(pid) {
  let total = 0;
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    total += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
  }
  return total;
}

const host = await startHost();
try {
  await nodeCaller(host.origin, host.token)('DBBatch', [seedStatements()]);
  const first = await rawSelect(host, 0);
  if (JSON.parse(first).result.length !== REQUESTS) throw new Error(`expected ${REQUESTS} rows`);
  const pid = hostProcess(host.origin);
  const times = [];
  const cpuBefore = cpuNanoseconds(pid);
  for (let i = 1; i <= RUNS; i++) {
    const start = performance.now();
    const answer = await rawSelect(host, 0);
    times.push(performance.now() - start);
    if (answer !== first) throw new Error('the answer changed between calls');
  }
  const hostCpu = (cpuNanoseconds(pid) - cpuBefore) / RUNS / 1e6;
  const digest = createHash('sha256').update(first).digest('hex').slice(0, 16);
  console.log(
    `DBSelect ${REQUESTS} rows (${(first.length / 1e6).toFixed(2)} MB, sha256 ${digest}): ` +
      `median ${median(times).toFixed(1)} ms, p90 ${percentile(times, 90).toFixed(1)} ms, ` +
      `min ${Math.min(...times).toFixed(1)} ms, host processor time ${hostCpu.toFixed(1)} ms a call (${RUNS} runs; load average ${loadavg().map((l) => l.toFixed(2)).join(' ')})`,
  );
} finally {
  await host.stop();
}
