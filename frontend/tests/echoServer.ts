import { createServer, type IncomingHttpHeaders, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';

// What the server received for one request.
export interface EchoedRequest {
  method: string;
  url: string;
  headers: IncomingHttpHeaders;
  body: string;
}

export interface EchoServer {
  origin: string;
  // Newest last.
  received: EchoedRequest[];
  close: () => Promise<void>;
}

// Answers every request with a JSON description of the request itself; except /redirect, a 302
// to /echo, and /silent, which takes the request and never answers.
export async function startEchoServer(): Promise<EchoServer> {
  const received: EchoedRequest[] = [];
  const server: Server = createServer((request, response) => {
    const chunks: Buffer[] = [];
    request.on('data', (chunk: Buffer) => chunks.push(chunk));
    request.on('end', () => {
      const echoed: EchoedRequest = {
        method: request.method ?? '',
        url: request.url ?? '',
        headers: request.headers,
        body: Buffer.concat(chunks).toString('utf8'),
      };
      received.push(echoed);
      if (echoed.url === '/silent') return;
      if (echoed.url === '/redirect') {
        response.writeHead(302, { Location: '/echo', 'Content-Type': 'text/plain' });
        response.end('redirecting');
        return;
      }
      response.writeHead(200, { 'Content-Type': 'application/json' });
      response.end(JSON.stringify(echoed));
    });
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as AddressInfo;
  return {
    origin: `http://127.0.0.1:${port}`,
    received,
    close: () =>
      new Promise<void>((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
