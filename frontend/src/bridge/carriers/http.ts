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
function takeTokenFromPage(): string {
  const match = /(?:^#|&)token=([^&]*)/.exec(window.location.hash);
  if (match) {
    const token = decodeURIComponent(match[1]);
    window.sessionStorage.setItem(TOKEN_KEY, token);
    window.history.replaceState(window.history.state, '', window.location.pathname + window.location.search);
    return token;
  }
  return window.sessionStorage.getItem(TOKEN_KEY) ?? '';
}

function optionsFromPage(): HttpCarrierOptions {
  return { baseUrl: window.location.origin, token: takeTokenFromPage() };
}

interface Answer {
  id: number;
  result?: unknown;
  error?: string;
}

export function createHttpCarrier(): Carrier {
  const options = configured ?? optionsFromPage();
  let nextId = 1;

  async function send(op: string, args: unknown[]): Promise<unknown> {
    const id = nextId++;
    let response: Response;
    try {
      response = await fetch(`${options.baseUrl}/bridge`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Lumotern-Token': options.token },
        body: JSON.stringify({ id, op, args }),
      });
    } catch (reason) {
      throw `host unreachable: ${reason instanceof Error ? reason.message : String(reason)}`;
    }
    if (!response.ok) {
      const text = (await response.text()).trim();
      throw text === '' ? `host answered HTTP ${response.status}` : text;
    }
    const answer = (await response.json()) as Answer;
    if (typeof answer.error === 'string') throw answer.error;
    return answer.result ?? null;
  }

  return { kind: 'http', send };
}
