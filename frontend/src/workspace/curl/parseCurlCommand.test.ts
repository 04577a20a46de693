import { CurlParseError } from './CurlParseError';
import { parseCurlCommand } from './parseCurlCommand';
import type { CurlAuth, ParsedCurlRequest } from './ParsedCurlRequest';
import { tokenizeCurlCommand } from './tokenizeCurlCommand';

const NO_AUTH: CurlAuth = { auth_type: 'none', auth_data: {} };

const CHROME_BASH = `curl 'https://api.example.com/v1/items?page=2&sort=name' \\
  -H 'accept: application/json, text/plain, */*' \\
  -H 'accept-language: en-US,en;q=0.9' \\
  -H 'authorization: Bearer eyJhbGciOi.abc.def' \\
  -H 'content-type: application/json' \\
  -H 'cookie: session=abc123; theme=dark' \\
  -H 'origin: https://app.example.com' \\
  -H 'user-agent: Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36' \\
  --data-raw '{"name":"Lamp","tags":["a","b"]}' \\
  --compressed`;

// The browser switches to ANSI-C quoting when a value holds an apostrophe, "!" or a line break.
const CHROME_BASH_ANSI_C = `curl 'https://api.example.com/v1/notes' \\
  -H 'content-type: application/json' \\
  --data-raw $'{"text":"it\\'s done!\\nnext line","tab":"a\\tb","accent":"caf\\u00e9"}' \\
  --compressed`;

const CHROME_CMD = [
  'curl ^"https://api.example.com/v1/items?q=caf^%^C3^%^A9^&limit=10^" ^',
  '  -H ^"accept: application/json, text/plain, */*^" ^',
  '  -H ^"content-type: application/json^" ^',
  '  -H ^"cookie: session=abc123; theme=dark^" ^',
  '  -H ^"user-agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36^" ^',
  '  --data-raw ^"^{^\\^"name^\\^":^\\^"Lamp ^& Shade^\\^",^\\^"note^\\^":^\\^"50^% off^',
  '',
  'line two^\\^",^\\^"path^\\^":^\\^"C:^\\^\\^\\^\\tmp^\\^"^}^" ^',
  '  --compressed',
].join('\r\n');

const FIREFOX_BASH =
  "curl 'https://api.example.com/v1/items' -X POST -H 'User-Agent: Mozilla/5.0 (X11; Linux x86_64; rv:121.0) Gecko/20100101 Firefox/121.0' " +
  "-H 'Accept: */*' -H 'Accept-Language: en-US,en;q=0.5' -H 'Accept-Encoding: gzip, deflate, br' " +
  "-H 'Content-Type: application/x-www-form-urlencoded; charset=UTF-8' -H 'Origin: https://app.example.com' " +
  "-H 'Connection: keep-alive' --data-raw 'name=Lamp+Shade&price=12%2C50'";

const FIREFOX_CMD =
  'curl "https://api.example.com/v1/items?page=3" -H "User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:121.0) Gecko/20100101 Firefox/121.0" ' +
  '-H "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8" -H "Accept-Language: en-US,en;q=0.5" --compressed';

const HAND_WRITTEN_CMD = [
  'curl "https://api.example.com/v1/items" ^',
  '  -X PUT ^',
  '  -H "Content-Type: application/json" ^',
  '  -d "{\\"name\\":\\"Lamp\\",\\"dir\\":\\"C:\\\\\\\\tmp\\"}"',
].join('\r\n');

const POWERSHELL = [
  'curl.exe `',
  '  -X PUT `',
  '  -H "Content-Type: application/json" `',
  `  -d '{"name":"Lamp","dir":"C:\\\\tmp"}' \``,
  '  https://api.example.com/v1/items',
].join('\r\n');

const BASH_TWIN = `curl 'https://api.example.com/v1/items' \\
  -X PUT \\
  -H 'Content-Type: application/json' \\
  -d '{"name":"Lamp","dir":"C:\\\\tmp"}'`;

interface Case {
  name: string;
  command: string;
  expected: Partial<ParsedCurlRequest>;
}

const cases: Case[] = [
  {
    name: 'Chromium copy for bash',
    command: CHROME_BASH,
    expected: {
      method: 'POST',
      url: 'https://api.example.com/v1/items',
      params: [
        { key: 'page', value: '2' },
        { key: 'sort', value: 'name' },
      ],
      headers: [
        { key: 'accept', value: 'application/json, text/plain, */*' },
        { key: 'accept-language', value: 'en-US,en;q=0.9' },
        { key: 'content-type', value: 'application/json' },
        { key: 'cookie', value: 'session=abc123; theme=dark' },
        { key: 'origin', value: 'https://app.example.com' },
        {
          key: 'user-agent',
          value: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36',
        },
      ],
      body: '{"name":"Lamp","tags":["a","b"]}',
      bodyType: 'json',
      auth: { auth_type: 'bearer', auth_data: { token: 'eyJhbGciOi.abc.def' } },
      warnings: [],
    },
  },
  {
    name: 'Chromium copy for bash with ANSI-C quoting',
    command: CHROME_BASH_ANSI_C,
    expected: {
      method: 'POST',
      body: '{"text":"it\'s done!\nnext line","tab":"a\tb","accent":"café"}',
      bodyType: 'json',
      warnings: [],
    },
  },
  {
    name: 'Chromium copy for cmd with caret escapes',
    command: CHROME_CMD,
    expected: {
      method: 'POST',
      url: 'https://api.example.com/v1/items',
      params: [
        { key: 'q', value: 'café' },
        { key: 'limit', value: '10' },
      ],
      headers: [
        { key: 'accept', value: 'application/json, text/plain, */*' },
        { key: 'content-type', value: 'application/json' },
        { key: 'cookie', value: 'session=abc123; theme=dark' },
        {
          key: 'user-agent',
          value: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36',
        },
      ],
      body: '{"name":"Lamp & Shade","note":"50% off\nline two","path":"C:\\\\tmp"}',
      bodyType: 'json',
      auth: NO_AUTH,
      warnings: [],
    },
  },
  {
    name: 'Firefox copy for bash with a form body',
    command: FIREFOX_BASH,
    expected: {
      method: 'POST',
      url: 'https://api.example.com/v1/items',
      params: [],
      bodyType: 'x-www-form-urlencoded',
      body: JSON.stringify([
        { key: 'name', value: 'Lamp Shade', is_active: 1 },
        { key: 'price', value: '12,50', is_active: 1 },
      ]),
      warnings: [],
    },
  },
  {
    name: 'Firefox copy for cmd',
    command: FIREFOX_CMD,
    expected: {
      method: 'GET',
      url: 'https://api.example.com/v1/items',
      params: [{ key: 'page', value: '3' }],
      headers: [
        { key: 'User-Agent', value: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:121.0) Gecko/20100101 Firefox/121.0' },
        { key: 'Accept', value: 'text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8' },
        { key: 'Accept-Language', value: 'en-US,en;q=0.5' },
      ],
      bodyType: 'none',
      body: '',
      warnings: [],
    },
  },
  {
    name: '-u with user and password',
    command: 'curl -u alice:s3cr:et https://api.example.com/me',
    expected: { method: 'GET', auth: { auth_type: 'basic', auth_data: { username: 'alice', password: 's3cr:et' } }, headers: [] },
  },
  {
    name: '-u with a user name only',
    command: 'curl --user alice https://api.example.com/me',
    expected: { auth: { auth_type: 'basic', auth_data: { username: 'alice', password: '' } } },
  },
  {
    name: '-u loses against an Authorization Bearer header wherever it stands',
    command: "curl -u alice:pw https://api.example.com/me -H 'Authorization: Bearer  tok123 '",
    expected: { auth: { auth_type: 'bearer', auth_data: { token: 'tok123' } }, headers: [] },
  },
  {
    name: 'a Basic header with unpadded base64 becomes credentials',
    command: "curl https://api.example.com/me -H 'authorization: basic YWxpY2U6czNj cmV0'",
    expected: { auth: { auth_type: 'basic', auth_data: { username: 'alice', password: 's3cret' } }, headers: [] },
  },
  {
    name: '-u replaces credentials from a Basic header',
    command: "curl https://api.example.com/me -H 'Authorization: Basic YWxpY2U6czNjcmV0' -u bob:pw",
    expected: { auth: { auth_type: 'basic', auth_data: { username: 'bob', password: 'pw' } }, headers: [] },
  },
  {
    name: 'Authorization headers that are not credentials stay',
    command:
      "curl https://api.example.com/me -H 'Authorization: Basic !!!' -H 'Authorization: Basic bm9jb2xvbg==' -H 'Authorization: Token abc' -H 'Authorization: Bearer   '",
    expected: {
      auth: NO_AUTH,
      headers: [
        { key: 'Authorization', value: 'Basic !!!' },
        { key: 'Authorization', value: 'Basic bm9jb2xvbg==' },
        { key: 'Authorization', value: 'Token abc' },
        { key: 'Authorization', value: 'Bearer   ' },
      ],
    },
  },
  {
    name: '--oauth2-bearer beats -u',
    command: 'curl --oauth2-bearer abc -u alice:pw https://api.example.com/me',
    expected: { auth: { auth_type: 'bearer', auth_data: { token: 'abc' } } },
  },
  {
    name: '--json adds Content-Type and Accept',
    command: `curl --json '{"name":"Lamp"}' https://api.example.com/items`,
    expected: {
      method: 'POST',
      body: '{"name":"Lamp"}',
      bodyType: 'json',
      headers: [
        { key: 'Content-Type', value: 'application/json' },
        { key: 'Accept', value: 'application/json' },
      ],
    },
  },
  {
    name: '--json keeps given Content-Type and Accept headers and ignores data',
    command: `curl -H 'accept: text/plain' -H 'CONTENT-TYPE: application/vnd.api+json' -d a=1 --json '[1]' https://api.example.com/items`,
    expected: {
      body: '[1]',
      bodyType: 'json',
      headers: [
        { key: 'accept', value: 'text/plain' },
        { key: 'CONTENT-TYPE', value: 'application/vnd.api+json' },
      ],
    },
  },
  {
    name: '-F with text and file parts',
    command: "curl -F 'name=Lamp' -F 'photo=@/home/me/lamp.png;type=image/png' -F flag --form-string 'note=@not-a-file' https://api.example.com/upload",
    expected: {
      method: 'POST',
      bodyType: 'form-data',
      body: JSON.stringify([
        { key: 'name', value: 'Lamp', type: 'text', is_active: 1 },
        { key: 'photo', value: '/home/me/lamp.png;type=image/png', type: 'file', is_active: 1 },
        { key: 'flag', value: '', type: 'text', is_active: 1 },
        { key: 'note', value: '@not-a-file', type: 'text', is_active: 1 },
      ]),
    },
  },
  {
    name: '-G turns data into query parameters',
    command: "curl -G -d 'q=lamp shade' -d 'page=2' --data-urlencode 'tag=a+b' 'https://api.example.com/search?lang=en'",
    expected: {
      method: 'GET',
      params: [
        { key: 'lang', value: 'en' },
        { key: 'q', value: 'lamp shade' },
        { key: 'page', value: '2' },
        { key: 'tag', value: 'a+b' },
      ],
      body: '',
      bodyType: 'none',
    },
  },
  {
    name: '-I with data keeps the body',
    command: "curl -I -d 'a=1' https://api.example.com/items",
    expected: { method: 'HEAD', body: 'a=1', bodyType: 'raw' },
  },
  {
    name: '-X get is upper-cased and the last -X wins',
    command: 'curl -X DELETE -X get https://api.example.com/items',
    expected: { method: 'GET' },
  },
  {
    name: 'an unknown option before the URL lets its value become the URL',
    command: 'curl --max-redirs 5 https://api.example.com/items',
    expected: { url: '5', params: [], warnings: ['--max-redirs is not supported and was ignored.'] },
  },
  {
    name: 'a Markdown link URL',
    command: "curl '[https://api.example.com/items?a=1](HTTPS://API.example.com/items?a=2#top)'",
    expected: { url: 'https://api.example.com/items', params: [{ key: 'a', value: '2' }] },
  },
  {
    name: 'a URL starting with a variable reference',
    command: "curl '{{baseUrl}}/users?page=2&q=a+b%26c#frag'",
    expected: {
      url: '{{baseUrl}}/users',
      params: [
        { key: 'page', value: '2' },
        { key: 'q', value: 'a b&c' },
      ],
    },
  },
  {
    name: 'a host and port without a scheme',
    command: 'curl localhost:3000/api/items?x=1#top',
    expected: { url: 'localhost:3000/api/items', params: [{ key: 'x', value: '1' }] },
  },
  {
    name: 'percent escapes and plus signs in the query, and URL normalisation',
    command: "curl 'HTTPS://Example.COM?q=caf%C3%A9+au+lait&tag=a%2Bb&empty&=v'",
    expected: {
      url: 'https://example.com/',
      params: [
        { key: 'q', value: 'café au lait' },
        { key: 'tag', value: 'a+b' },
        { key: 'empty', value: '' },
        { key: '', value: 'v' },
      ],
    },
  },
  {
    name: 'a copied prompt, curl.exe in capitals and --url replacing a bare URL',
    command: '$ CURL.EXE https://first.example.com --url=https://second.example.com/x later',
    expected: { url: 'https://second.example.com/x' },
  },
  {
    name: 'attached option forms',
    command: "curl -XPATCH '-HX-Trace: 1' -Hnocolon -dname=x -d 'b=2' https://api.example.com/items",
    expected: { method: 'PATCH', headers: [{ key: 'X-Trace', value: '1' }], body: 'name=x&b=2', bodyType: 'raw', warnings: [] },
  },
  {
    name: 'an attached form part',
    command: 'curl -Fa=b https://api.example.com/items',
    expected: { bodyType: 'form-data', body: JSON.stringify([{ key: 'a', value: 'b', type: 'text', is_active: 1 }]) },
  },
  {
    name: 'cookies, user agent and referer become headers in command order',
    command: "curl -A 'agent/1' -b 'a=1; b=2' -b @jar.txt -e https://from.example.com https://api.example.com/",
    expected: {
      headers: [
        { key: 'User-Agent', value: 'agent/1' },
        { key: 'Cookie', value: 'a=1; b=2' },
        { key: 'Referer', value: 'https://from.example.com' },
      ],
      warnings: ['Cookie file references are not read during import.'],
    },
  },
  {
    name: 'transport and unsupported options warn; silent flags do not',
    command: 'curl -sSLkfgiv --compressed -x http://proxy:8080 --max-time=10 -o out.json --http2 -i https://api.example.com/',
    expected: {
      method: 'GET',
      url: 'https://api.example.com/',
      warnings: [
        '-sSLkfgiv is not supported and was ignored.',
        '-x is a transport option and was not imported.',
        '--max-time is a transport option and was not imported.',
        '-o is a transport option and was not imported.',
        '--http2 is not supported and was ignored.',
      ],
    },
  },
  {
    name: 'a header value keeps trailing blanks, a header without a colon warns',
    command: "curl -H 'X-Pad:   padded  ' -H ':leading' -H 'broken' --header 'Y:' https://api.example.com/",
    expected: {
      headers: [
        { key: 'X-Pad', value: 'padded  ' },
        { key: 'Y', value: '' },
      ],
      warnings: ['A header without a colon was ignored.', 'A header without a colon was ignored.'],
    },
  },
  {
    name: '-d with a file reference stays as text without a warning; --data-binary warns',
    command: 'curl -d @body.json https://api.example.com/a',
    expected: { body: '@body.json', bodyType: 'raw', warnings: [] },
  },
  {
    name: '--data-binary with a file reference',
    command: 'curl --data-binary @body.bin https://api.example.com/a',
    expected: { body: '@body.bin', bodyType: 'raw', warnings: ['File references are kept as text and are not read during import.'] },
  },
  {
    name: 'data with a form Content-Type becomes rows',
    command: "curl -H 'Content-Type: Application/X-WWW-Form-Urlencoded' -d 'a=1&b=x%20y' -d 'c' https://api.example.com/a",
    expected: {
      bodyType: 'x-www-form-urlencoded',
      body: JSON.stringify([
        { key: 'a', value: '1', is_active: 1 },
        { key: 'b', value: 'x y', is_active: 1 },
        { key: 'c', value: '', is_active: 1 },
      ]),
    },
  },
  {
    name: '--data-urlencode content is taken as written after the name',
    command: "curl -d 'a=1' --data-urlencode 'msg=50% & more+' --data-urlencode 'bare value' https://api.example.com/a",
    expected: {
      method: 'POST',
      bodyType: 'x-www-form-urlencoded',
      body: JSON.stringify([
        { key: 'a', value: '1', is_active: 1 },
        { key: 'msg', value: '50% & more+', is_active: 1 },
        { key: 'bare value', value: '', is_active: 1 },
      ]),
    },
  },
  {
    name: 'data that is JSON of any kind, or sent with a JSON content type, is JSON',
    command: 'curl -d 123 https://api.example.com/a',
    expected: { body: '123', bodyType: 'json' },
  },
  {
    name: 'data with a JSON content type that is not JSON',
    command: "curl -H 'content-type: application/merge-patch+json' -d '{broken' https://api.example.com/a",
    expected: { body: '{broken', bodyType: 'json' },
  },
  {
    name: 'other data is raw',
    command: "curl -d 'hello there' https://api.example.com/a",
    expected: { method: 'POST', body: 'hello there', bodyType: 'raw' },
  },
  {
    name: 'a token starting with a backslash before -- loses it; equals splits long options',
    command: "curl '\\--data=a=b' https://api.example.com/a",
    expected: { body: 'a=b', bodyType: 'raw' },
  },
];

describe('parseCurlCommand', () => {
  it.each(cases)('$name', ({ command, expected }) => {
    expect(parseCurlCommand(command)).toMatchObject(expected);
  });

  it('parses commands for cmd and PowerShell like the same command for bash', () => {
    const bash = parseCurlCommand(BASH_TWIN);
    expect(bash).toMatchObject({ method: 'PUT', body: '{"name":"Lamp","dir":"C:\\\\tmp"}', bodyType: 'json' });
    expect(parseCurlCommand(HAND_WRITTEN_CMD)).toEqual(bash);
    expect(parseCurlCommand(POWERSHELL)).toEqual(bash);
  });

  const failures: [string, string][] = [
    ['', 'Paste a cURL command to import.'],
    [' \\\n \t\u00a0^\r\n`\n', 'Paste a cURL command to import.'],
    ["curl 'https://x.example.com", 'The cURL command contains an unclosed quote.'],
    ['curl -d "{\\"a\\":1}', 'The cURL command contains an unclosed quote.'],
    ["curl $'it\\'s", 'The cURL command contains an unclosed quote.'],
    ['wget https://x.example.com', 'The text must begin with curl.'],
    ['$', 'The text must begin with curl.'],
    ['$ $ curl https://x.example.com', 'The text must begin with curl.'],
    ['curlx https://x.example.com', 'The text must begin with curl.'],
    ['curl https://x.example.com -H', '-H requires a value.'],
    ['curl https://x.example.com --header', '--header requires a value.'],
    ['curl https://x.example.com --proxy', '--proxy requires a value.'],
    ['curl -s', 'No URL was found in the cURL command.'],
    ["curl -d '' https://x.example.com", 'No URL was found in the cURL command.'],
    ["curl '?a=1'", 'The cURL URL is invalid.'],
    ["curl '#top'", 'The cURL URL is invalid.'],
    ['curl --url= -s', 'The cURL URL is invalid.'],
  ];
  it.each(failures)('fails on %j with %j', (command, message) => {
    let caught: unknown;
    try {
      parseCurlCommand(command);
    } catch (error) {
      caught = error;
    }
    expect(caught).toBeInstanceOf(CurlParseError);
    expect((caught as CurlParseError).name).toBe('CurlParseError');
    expect((caught as CurlParseError).message).toBe(message);
  });
});

describe('tokenizeCurlCommand', () => {
  it.each([
    ['curl a"b c"\'d e\'f', ['curl', 'ab cd ef']],
    ['curl "" \'\' x', ['curl', 'x']],
    ['curl "a\\n\\r\\t\\"\\\\\\q"', ['curl', 'a\n\r\t"\\q']],
    ["curl 'a\\nb' a\\ b c\\", ['curl', 'a\\nb', 'a b', 'c\\']],
    ['curl\u00a0a\u2003b\u3000c', ['curl', 'a', 'b', 'c']],
    ["curl 'line\\\nbreak' \"caret^\r\nx\"", ['curl', 'line break', 'caret x']],
    ["curl $'\\x41\\101\\u00e9\\U0001F600\\q' price$5", ['curl', 'AAé😀\\q', 'price$5']],
  ])('splits %j', (command, tokens) => {
    expect(tokenizeCurlCommand(command)).toEqual(tokens);
  });
});
