// What the interface benchmarks share: a lumotern-web on a fresh database, bridge calls from
// Node, Debian's Chromium through Playwright, and the figures' statistics.
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const { chromium } = createRequire(join(root, 'frontend/package.json'))('@playwright/test');
export const binary = resolve(process.argv[2] ?? process.env.LUMOTERN_WEB_BIN ?? join(root, 'build/lumotern-web'));

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

export function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

export async function startHost() {
  const dir = mkdtempSync(join(tmpdir(), 'lumotern-bench-'));
  const token = randomBytes(32).toString('hex');
  const child = spawn(binary, ['--port', '0'], {
    env: { ...process.env, LUMOTERN_DB_PATH: join(dir, 'bench.db'), LUMOTERN_WEB_TOKEN: token },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const origin = await new Promise((found, failed) => {
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const match = /Lumotern is running at (http:\/\/127\.0\.0\.1:\d+)\//.exec(output);
      if (match) found(match[1]);
    });
    child.once('exit', (code) => failed(new Error(`lumotern-web exited with ${code}\n${output}`)));
  });
  const stop = () =>
    new Promise((done) => {
      child.once('exit', () => {
        rmSync(dir, { recursive: true, force: true });
        done();
      });
      process.kill(child.pid, 'SIGTERM');
    });
  return { origin, token, url: `${origin}/#token=${token}`, stop };
}

export function nodeCaller(origin, token) {
  let id = 0;
  return async (op, args) => {
    const response = await fetch(`${origin}/bridge`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Lumotern-Token': token },
      body: JSON.stringify({ id: ++id, op, args }),
    });
    const answer = await response.json();
    if (answer.error !== undefined) throw new Error(answer.error);
    return answer.result;
  };
}

export function launchChromium() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}
