import { newId } from '../lib/ids';
import { sharedInstance } from '../lib/sharedInstance';
import type { EnvironmentRecord, EnvironmentScope } from '../stores/EnvironmentStore';
import { openSqlDatabase, type SqlDatabase } from './SqlDatabase';

export const PROJECT_ID_REQUIRED = 'projectId is required for project environment';

// Table names come only from this fixed map; nothing the user types reaches the SQL text.
const TABLE_OF_SCOPE: Readonly<Record<EnvironmentScope, string>> = {
  project: 'environments',
  global: 'global_environments',
};

function tableOf(scope: EnvironmentScope): string {
  const table = Object.hasOwn(TABLE_OF_SCOPE, scope) ? TABLE_OF_SCOPE[scope] : undefined;
  if (!table) throw new Error(`unknown environment scope: ${String(scope)}`);
  return table;
}

interface EnvironmentIdRow {
  environment_id: string | null;
}

export class EnvironmentService {
  static readonly getInstance = sharedInstance(
    async () => new EnvironmentService(await openSqlDatabase()),
  );

  private constructor(private readonly db: SqlDatabase) {}

  getProjectEnvironments(projectId: string): Promise<EnvironmentRecord[]> {
    return this.db.select<EnvironmentRecord>(
      "SELECT id, project_id, name, variables, created_at, 'project' AS scope FROM environments WHERE project_id = $1 ORDER BY created_at DESC, rowid DESC",
      [projectId],
    );
  }

  getGlobalEnvironments(): Promise<EnvironmentRecord[]> {
    return this.db.select<EnvironmentRecord>(
      "SELECT id, NULL AS project_id, name, variables, created_at, 'global' AS scope FROM global_environments ORDER BY created_at DESC, rowid DESC",
    );
  }

  async createEnvironment(
    scope: EnvironmentScope,
    name: string,
    projectId?: string | null,
  ): Promise<EnvironmentRecord> {
    const id = newId();
    if (scope === 'project') {
      if (!projectId) throw PROJECT_ID_REQUIRED;
      await this.db.execute(
        'INSERT INTO environments (id, project_id, name, variables) VALUES ($1, $2, $3, $4)',
        [id, projectId, name, '[]'],
      );
      return { id, scope, project_id: projectId, name, variables: '[]' };
    }
    await this.db.execute(
      `INSERT INTO ${tableOf(scope)} (id, name, variables) VALUES ($1, $2, $3)`,
      [id, name, '[]'],
    );
    return { id, scope, project_id: null, name, variables: '[]' };
  }

  renameEnvironment(scope: EnvironmentScope, id: string, name: string): Promise<void> {
    return this.db.execute(`UPDATE ${tableOf(scope)} SET name = $1 WHERE id = $2`, [name, id]);
  }

  updateEnvironmentVariables(scope: EnvironmentScope, id: string, json: string): Promise<void> {
    return this.db.execute(`UPDATE ${tableOf(scope)} SET variables = $1 WHERE id = $2`, [json, id]);
  }

  deleteEnvironment(scope: EnvironmentScope, id: string): Promise<void> {
    return this.db.execute(`DELETE FROM ${tableOf(scope)} WHERE id = $1`, [id]);
  }

  async getActiveProjectEnvironment(projectId: string): Promise<string | null> {
    const rows = await this.db.select<EnvironmentIdRow>(
      'SELECT environment_id FROM active_project_environments WHERE project_id = $1 LIMIT 1',
      [projectId],
    );
    return rows[0]?.environment_id ?? null;
  }

  setActiveProjectEnvironment(projectId: string, id: string | null): Promise<void> {
    if (!id) {
      return this.db.execute('DELETE FROM active_project_environments WHERE project_id = $1', [
        projectId,
      ]);
    }
    return this.db.execute(
      'INSERT INTO active_project_environments (project_id, environment_id) VALUES ($1, $2) ON CONFLICT(project_id) DO UPDATE SET environment_id = excluded.environment_id',
      [projectId, id],
    );
  }

  async getActiveGlobalEnvironment(): Promise<string | null> {
    const rows = await this.db.select<EnvironmentIdRow>(
      'SELECT environment_id FROM active_global_environment WHERE id = 1 LIMIT 1',
    );
    return rows[0]?.environment_id ?? null;
  }

  // None stores NULL and keeps the single row.
  setActiveGlobalEnvironment(id: string | null): Promise<void> {
    return this.db.execute(
      'INSERT INTO active_global_environment (id, environment_id) VALUES (1, $1) ON CONFLICT(id) DO UPDATE SET environment_id = excluded.environment_id',
      [id],
    );
  }
}
