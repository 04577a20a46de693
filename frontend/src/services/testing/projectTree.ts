// A project with a row in every table that belongs to it, for checking deletions.
import { newId } from '../../lib/ids';
import { rows, run } from './database';

export type OwnedRows = Record<string, string[]>;

const KEY_COLUMN: Record<string, string> = {
  projects: 'uid',
  active_project_environments: 'project_id',
};

async function insert(owned: OwnedRows, table: string, columns: Record<string, unknown>): Promise<string> {
  const names = Object.keys(columns);
  const placeholders = names.map((_, index) => `$${index + 1}`);
  await run(`INSERT INTO ${table} (${names.join(', ')}) VALUES (${placeholders.join(', ')})`, Object.values(columns));
  const key = String(columns[KEY_COLUMN[table] ?? 'id']);
  owned[table] = [...(owned[table] ?? []), key];
  return key;
}

async function seedRequest(owned: OwnedRows, projectId: string, collectionId: string | null): Promise<void> {
  const requestId = await insert(owned, 'requests', {
    id: newId(),
    collection_id: collectionId,
    project_id: projectId,
    name: 'get users',
    method: 'GET',
    url: '{{baseUrl}}/users',
  });
  await insert(owned, 'request_headers', { id: newId(), request_id: requestId, key: 'Accept', value: '*/*' });
  await insert(owned, 'request_params', { id: newId(), request_id: requestId, key: 'page', value: '1' });
  await insert(owned, 'request_body', { id: newId(), request_id: requestId, body_type: 'json', raw_data: '{}' });
  await insert(owned, 'request_auth', { id: newId(), request_id: requestId, auth_type: 'bearer', auth_data: '{"token":"t"}' });
  await insert(owned, 'saved_responses', {
    id: newId(),
    request_id: requestId,
    name: 'ok',
    status: 200,
    status_text: 'OK',
    headers: '{}',
    body: 'hello',
    time_ms: 5,
  });
}

export async function seedProjectTree(projectId: string, name: string): Promise<OwnedRows> {
  const owned: OwnedRows = {};
  await insert(owned, 'projects', { uid: projectId, name, description: '', iconColor: '', lastOpenAt: null });
  const folder = await insert(owned, 'collections', { id: newId(), project_id: projectId, parent_id: null, name: 'users' });
  const nested = await insert(owned, 'collections', { id: newId(), project_id: projectId, parent_id: folder, name: 'admin' });
  await seedRequest(owned, projectId, nested);
  await seedRequest(owned, projectId, null);
  const environment = await insert(owned, 'environments', {
    id: newId(),
    project_id: projectId,
    name: 'Local',
    variables: '[]',
  });
  await insert(owned, 'active_project_environments', { project_id: projectId, environment_id: environment });
  return owned;
}

// The seeded keys still present, table by table.
export async function remainingRows(owned: OwnedRows): Promise<OwnedRows> {
  const remaining: OwnedRows = {};
  for (const [table, keys] of Object.entries(owned)) {
    const column = KEY_COLUMN[table] ?? 'id';
    const found = await rows<{ key: string }>(
      `SELECT ${column} AS key FROM ${table} WHERE ${column} IN (SELECT value FROM json_each($1))`,
      [JSON.stringify(keys)],
    );
    remaining[table] = found.map((row) => row.key).sort();
  }
  return remaining;
}

export function sortedRows(owned: OwnedRows): OwnedRows {
  return Object.fromEntries(Object.entries(owned).map(([table, keys]) => [table, [...keys].sort()]));
}
