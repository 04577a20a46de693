// A project with a "Local" environment and one request, written straight through the bridge.
import { randomUUID } from 'node:crypto';

export async function seedRequest(call, { body, bodyType = 'json', method = 'POST', url, params = [], headers = [], auth = null, name = '' }) {
  const project = randomUUID();
  const environment = randomUUID();
  const request = randomUUID();
  const variables = JSON.stringify([
    { id: randomUUID(), key: 'baseUrl', value: 'https://api.example.com/v2', enabled: 1 },
    { id: randomUUID(), key: 'token', value: 'eyJhbGciOiJIUzI1NiJ9.demo', enabled: 1 },
  ]);
  const statements = [
    { query: 'INSERT INTO projects (uid, name, description, iconColor) VALUES ($1, $2, $3, $4)', args: [project, 'Storefront API', '', ''] },
    { query: 'INSERT INTO environments (id, project_id, name, variables) VALUES ($1, $2, $3, $4)', args: [environment, project, 'Local', variables] },
    { query: 'INSERT INTO active_project_environments (project_id, environment_id) VALUES ($1, $2)', args: [project, environment] },
    { query: 'INSERT INTO requests (id, project_id, collection_id, name, method, url) VALUES ($1, $2, NULL, $3, $4, $5)', args: [request, project, name, method, url] },
    { query: 'INSERT INTO request_body (id, request_id, body_type, raw_data) VALUES ($1, $2, $3, $4)', args: [randomUUID(), request, bodyType, body] },
  ];
  for (const [key, value, description] of params) {
    statements.push({
      query: 'INSERT INTO request_params (id, request_id, key, value, description, is_active) VALUES ($1, $2, $3, $4, $5, 1)',
      args: [randomUUID(), request, key, value, description ?? ''],
    });
  }
  for (const [key, value] of headers) {
    statements.push({ query: 'INSERT INTO request_headers (id, request_id, key, value, is_active) VALUES ($1, $2, $3, $4, 1)', args: [randomUUID(), request, key, value] });
  }
  if (auth) {
    statements.push({
      query: 'INSERT INTO request_auth (id, request_id, auth_type, auth_data) VALUES ($1, $2, $3, $4)',
      args: [randomUUID(), request, auth.auth_type, JSON.stringify(auth.auth_data)],
    });
  }
  await call('DBBatch', [statements]);
  return { project, request };
}

// Opens the project from the home view and the request from the sidebar, then the Body tab.
export async function openRequest(page, label) {
  await page.getByRole('button', { name: 'Open project Storefront API' }).click();
  await page.locator('aside.collections-sidebar').getByRole('treeitem', { name: label }).click();
  await page.getByRole('tab', { name: 'Body' }).click();
}
