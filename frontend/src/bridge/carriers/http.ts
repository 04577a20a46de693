import type { Carrier } from './types';

export interface HttpCarrierOptions {
  baseUrl: string;
  token: string;
}

const TOKEN_KEY = 'lumotern.webToken';

let configured: HttpCarrierOptions | null = null;

// For code running outside the served page (tests in Node/jsdom): where the host is and its token.
export function configureHttpCarrier(options: HttpCarrierOptions): void {
  configured = { baseUrl: options.baseUrl.replace(/\/+$/, ''), token: options.token };
}

// The page is opened as http://127.0.0.1:PORT/#token=TOKEN. The token moves to session storage
// and leaves the address bar, so it is not bookmarked, shared or kept in history.
function captureTokenFromPage(): void {
  if (typeof window === 'undefined') return;
  const match = /(?:^#|&)token=([^&]*)/.exec(window.location.hash);
  if (!match) return;
  window.sessionStorage.setItem(TOKEN_KEY, decodeURIComponent(match[1]));
  window.history.replaceState(window.history.state, '', window.location.pathname + window.location.search);
}

// As early as the bridge is loaded, before anything renders.
captureTokenFromPage();

function currentOptions(): HttpCarrierOptions {
  if (configured) return configured;
  return { baseUrl: window.location.origin, token: window.sessionStorage.getItem(TOKEN_KEY) ?? '' };
}

interface Answer {
  id: number;
  result?: unknown;
  error?: string;
}

// A large answer is taken as a blob: the browser then gathers its bytes away from the page's
// thread, where reading it as JSON decodes every piece as it arrives (for a 20 MB response, about
// half of the page's work and 150 ms of the wait).
const BLOB_ANSWER_BYTES = 1024 * 1024;

async function readAnswer(response: Response): Promise<Answer> {
  if (Number(response.headers.get('Content-Length')) > BLOB_ANSWER_BYTES) {
    return JSON.parse(await (await response.blob()).text()) as Answer;
  }
  return (await response.json()) as Answer;
}

export function createHttpCarrier(): Carrier {
  let nextId = 1;

  async function send(op: string, args: unknown[]): Promise<unknown> {
    const { baseUrl, token } = currentOptions();
    const id = nextId++;
    let response: Response;
    try {
      response = await fetch(`${baseUrl}/bridge`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Lumotern-Token': token },
        body: JSON.stringify({ id, op, args }),
      });
    } catch (reason) {
      throw `host unreachable: ${reason instanceof Error ? reason.message : String(reason)}`;
    }
    if (!response.ok) {
      const text = (await response.text()).trim();
      throw text === '' ? `host answered HTTP ${response.status}` : text;
    }
    const answer = await readAnswer(response);
    if (typeof answer.error === 'string') throw answer.error;
    return answer.result ?? null;
  }

  return { kind: 'http', send };
}
