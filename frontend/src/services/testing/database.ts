// Seeding and inspection for tests that run against the real host.
import { newId } from '../../lib/ids';
import { writeVariableSet, type EnvironmentVariable } from '../../lib/variableSet';
import { DatabaseService } from '../DatabaseService';

export async function rows<T = Record<string, unknown>>(query: string, args: unknown[] = []): Promise<T[]> {
  return (await DatabaseService.getInstance()).select<T>(query, args);
}

export async function run(statement: string, args: unknown[] = []): Promise<void> {
  await (await DatabaseService.getInstance()).execute(statement, args);
}

export function variable(key: string, value = '', enabled = 1): EnvironmentVariable {
  return { id: newId(), key, value, enabled };
}

// created_at given explicitly, so "newest first" does not depend on timing within one second.
export async function seedProjectEnvironment(
  projectId: string,
  name: string,
  variables: readonly EnvironmentVariable[] | string,
  createdAt: string,
): Promise<string> {
  const id = newId();
  const text = typeof variables === 'string' ? variables : writeVariableSet(variables);
  await run(
    'INSERT INTO environments (id, project_id, name, variables, created_at) VALUES ($1, $2, $3, $4, $5)',
    [id, projectId, name, text, createdAt],
  );
  return id;
}

export async function seedGlobalEnvironment(
  name: string,
  variables: readonly EnvironmentVariable[],
  createdAt: string,
): Promise<string> {
  const id = newId();
  await run('INSERT INTO global_environments (id, name, variables, created_at) VALUES ($1, $2, $3, $4)', [
    id,
    name,
    writeVariableSet(variables),
    createdAt,
  ]);
  return id;
}

export async function projectEnvironmentRows(projectId: string) {
  return rows<{ id: string; name: string; variables: string }>(
    'SELECT id, name, variables FROM environments WHERE project_id = $1 ORDER BY created_at DESC',
    [projectId],
  );
}

export async function activeProjectEnvironmentRow(projectId: string): Promise<string | null | undefined> {
  const found = await rows<{ environment_id: string | null }>(
    'SELECT environment_id FROM active_project_environments WHERE project_id = $1',
    [projectId],
  );
  return found.length === 0 ? undefined : found[0].environment_id;
}
