import { spawn, type ChildProcess } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// A lumotern-web process with a database of its own, for tests in Node and in Chromium.
export interface LumoternWeb {
  /** The page address with the token fragment, as the executable announces it. */
  url: string;
  /** http://127.0.0.1:PORT, without a trailing slash. */
  origin: string;
  token: string;
  dbPath: string;
  pid: number;
  stop(): Promise<void>;
  /** Stops this process and starts a new one on the same database: a restart of the host. */
  restart(): Promise<LumoternWeb>;
}

const frontendDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');

// The built executable; LUMOTERN_WEB_BIN points elsewhere (e.g. a private build folder).
export function lumoternWebPath(): string {
  return process.env.LUMOTERN_WEB_BIN ?? resolve(frontendDir, '../build/lumotern-web');
}

const RUNNING_LINE = /Lumotern is running at (http:\/\/127\.0\.0\.1:\d+)\/#token=([0-9a-f]+)/;
const START_TIMEOUT_MS = 20_000;
const STOP_TIMEOUT_MS = 5_000;

function waitForExit(child: ChildProcess, timeoutMs: number): Promise<boolean> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve(true);
  return new Promise((done) => {
    const timer = setTimeout(() => done(false), timeoutMs);
    child.once('exit', () => {
      clearTimeout(timer);
      done(true);
    });
  });
}

export async function startLumoternWeb(): Promise<LumoternWeb> {
  const binary = lumoternWebPath();
  if (!existsSync(binary)) throw new Error(`lumotern-web not found at ${binary}: build the host first (make build)`);
  return launch(binary, mkdtempSync(join(tmpdir(), 'lumotern-web-')));
}

// The folder holds the database and goes with stop(); restart() hands it to the next process.
async function launch(binary: string, dir: string): Promise<LumoternWeb> {
  const dbPath = join(dir, 'lumotern.db');
  const token = randomBytes(32).toString('hex');
  const child = spawn(binary, ['--port', '0'], {
    env: { ...process.env, LUMOTERN_DB_PATH: dbPath, LUMOTERN_WEB_TOKEN: token },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const pid = child.pid;
  if (pid === undefined) throw new Error(`could not start ${binary}`);

  async function end(): Promise<void> {
    if (child.exitCode === null && child.signalCode === null) {
      process.kill(pid!, 'SIGTERM');
      if (!(await waitForExit(child, STOP_TIMEOUT_MS))) {
        process.kill(pid!, 'SIGKILL');
        await waitForExit(child, STOP_TIMEOUT_MS);
      }
    }
  }

  async function stop(): Promise<void> {
    await end();
    rmSync(dir, { recursive: true, force: true });
  }

  async function restart(): Promise<LumoternWeb> {
    await end();
    return launch(binary, dir);
  }

  let output = '';
  try {
    const origin = await new Promise<string>((found, failed) => {
      const timer = setTimeout(() => failed(new Error(`lumotern-web did not start in time:\n${output}`)), START_TIMEOUT_MS);
      child.stdout!.on('data', (chunk: Buffer) => {
        output += chunk.toString();
        const match = RUNNING_LINE.exec(output);
        if (match) {
          clearTimeout(timer);
          found(match[1]);
        }
      });
      child.stderr!.on('data', (chunk: Buffer) => {
        output += chunk.toString();
      });
      child.once('exit', (code) => {
        clearTimeout(timer);
        failed(new Error(`lumotern-web exited with ${code}:\n${output}`));
      });
    });
    return { url: `${origin}/#token=${token}`, origin, token, dbPath, pid, stop, restart };
  } catch (error) {
    await stop();
    throw error;
  }
}
