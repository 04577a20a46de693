import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';

export interface FixedResponse {
  contentType: string;
  body: string | Buffer;
}

export interface ResponseServer {
  origin: string;
  close: () => Promise<void>;
}

// Answers each path with its fixed response, anything else with 404.
export async function startResponseServer(routes: Record<string, FixedResponse>): Promise<ResponseServer> {
  const server: Server = createServer((request, response) => {
    const route = routes[request.url ?? ''];
    if (!route) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('missing');
      return;
    }
    const body = typeof route.body === 'string' ? Buffer.from(route.body) : route.body;
    response.writeHead(200, { 'Content-Type': route.contentType, 'Content-Length': body.length });
    response.end(body);
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as AddressInfo;
  return {
    origin: `http://127.0.0.1:${port}`,
    close: () => new Promise((resolve) => server.close(() => resolve())),
  };
}

// A port on which nothing listens: taken from the system, then let go.
export async function closedPort(): Promise<number> {
  const server = createServer();
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as AddressInfo;
  await new Promise((resolve) => server.close(resolve));
  return port;
}
