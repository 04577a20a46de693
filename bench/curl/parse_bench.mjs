// Parse time of 1 MB cURL commands of several shapes; CPU time is the figure that holds on a busy machine. Run by hand:
//   node bench/curl/parse_bench.mjs
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const { rolldown } = createRequire(join(root, 'frontend/package.json'))('rolldown');
const REPEATS = 7;
const MB = 1024 * 1024;

async function loadParser() {
  const bundle = await rolldown({ input: join(root, 'frontend/src/workspace/curl/parseCurlCommand.ts'), logLevel: 'silent' });
  const { output } = await bundle.generate({ format: 'esm' });
  const dir = mkdtempSync(join(tmpdir(), 'curl-bench-'));
  const file = join(dir, 'parser.mjs');
  writeFileSync(file, output[0].code);
  try {
    return await import(pathToFileURL(file).href);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Whole repetitions of the unit, about 1 MB in all.
function fill(unit) {
  return unit.repeat(Math.ceil(MB / unit.length));
}

const shapes = {
  'JSON body in single quotes': `curl 'https://api.example.com/items' -H 'Content-Type: application/json' --data-raw '[${fill('{"name":"lamp","n":1},').slice(0, -1)}]'`,
  'ANSI-C quoted body': `curl https://api.example.com/ --data-raw $'${fill("it\\'s\\n\\u00e9 ")}'`,
  '20 000 headers': 'curl https://api.example.com/ ' + fill("-H 'X-Header-Name: some header value 0123' "),
  'query of 60 000 parameters': `curl 'https://api.example.com/search?${fill('key=val%20ue+x&')}'`,
  'form body of 60 000 -d parts': "curl -H 'Content-Type: application/x-www-form-urlencoded' https://api.example.com/ " + fill("-d 'a=b%20c' "),
  'cmd caret form': 'curl ^"https://api.example.com/^" ^\n  --data-raw ^"' + fill('^{^\\^"a^\\^":1^}') + '^"',
  'unclosed quote (error)': `curl https://api.example.com/ -d '${fill('x')}`,
  'garbage after curl': 'curl ' + fill('\\ "a b" \'c\' d\\\n'),
};

const { parseCurlCommand } = await loadParser();
console.log(`cURL parse of 1 MB commands, median of ${REPEATS} runs (Node ${process.version})`);
for (const [name, command] of Object.entries(shapes)) {
  const times = [];
  const cpuTimes = [];
  let outcome = '';
  for (let i = 0; i < REPEATS; i++) {
    const cpuStart = process.cpuUsage();
    const start = performance.now();
    try {
      const parsed = parseCurlCommand(command);
      outcome = `${parsed.method} ${parsed.bodyType}, ${parsed.headers.length} headers, ${parsed.params.length} params`;
    } catch (error) {
      outcome = `${error.name}: ${error.message}`;
    }
    times.push(performance.now() - start);
    const cpu = process.cpuUsage(cpuStart);
    cpuTimes.push((cpu.user + cpu.system) / 1000);
  }
  times.sort((a, b) => a - b);
  cpuTimes.sort((a, b) => a - b);
  const size = (command.length / MB).toFixed(2);
  console.log(`${name.padEnd(32)} ${size} MB  wall median ${times[REPEATS >> 1].toFixed(1)} ms (max ${times.at(-1).toFixed(1)})  CPU median ${cpuTimes[REPEATS >> 1].toFixed(1)} ms  (${outcome})`);
}
