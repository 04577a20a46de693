// A local server answering /N with a JSON array of about N MB, and a project whose requests ask
// for each size through {{baseUrl}}: shared by the send and response benchmarks.
import { randomUUID } from 'node:crypto';
import { createServer } from 'node:http';

function jsonOfSize(bytes) {
  const item = JSON.stringify({ id: 0, name: 'item name', tags: ['a', 'b'], price: 12.5 });
  const count = Math.ceil(bytes / (item.length + 1));
  return Buffer.from(`[${new Array(count).fill(item).join(',')}]`);
}

export async function startJsonServer(sizesMb) {
  const bodies = new Map(sizesMb.map((mb) => [`/${mb}`, jsonOfSize(mb * 1024 * 1024)]));
  const server = createServer((request, response) => {
    const body = bodies.get(request.url ?? '') ?? Buffer.from('{}');
    response.writeHead(200, { 'Content-Type': 'application/json', 'Content-Length': body.length });
    response.end(body);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

// The project "Bench" with an active environment whose baseUrl is origin, and one request named
// "json N MB" per size.
export async function seedJsonProject(call, origin, sizesMb) {
  const project = randomUUID();
  const environment = randomUUID();
  const variables = JSON.stringify([{ id: randomUUID(), key: 'baseUrl', value: origin, enabled: 1 }]);
  const statements = [
    { query: 'INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', args: [project, 'Bench', '', ''] },
    { query: 'INSERT INTO environments (id, project_id, name, variables) VALUES ($1, $2, $3, $4)', args: [environment, project, 'Local', variables] },
    { query: 'INSERT INTO active_project_environments (project_id, environment_id) VALUES ($1, $2)', args: [project, environment] },
  ];
  for (const mb of sizesMb) {
    statements.push({
      query: 'INSERT INTO requests (id, project_id, collection_id, name, method, url) VALUES ($1, $2, $3, $4, $5, $6)',
      args: [randomUUID(), project, null, `json ${mb} MB`, 'GET', `{{baseUrl}}/${mb}`],
    });
  }
  await call('DBBatch', [statements]);
}
