import { sharedInstance } from '../lib/sharedInstance';
import type { ProjectChanges, ProjectRecord } from '../stores/ProjectStore';
import { openSqlDatabase, type SqlDatabase } from './SqlDatabase';

export interface NewProject {
  uid: string;
  name: string;
  description?: string;
  iconColor?: string;
  lastOpenAt?: string | null;
}

// Children before parents: foreign keys are declared but not enforced, so nothing cascades by itself.
const DELETE_PROJECT_STATEMENTS = [
  'DELETE FROM request_headers WHERE request_id IN (SELECT id FROM requests WHERE project_id = $1)',
  'DELETE FROM request_params WHERE request_id IN (SELECT id FROM requests WHERE project_id = $1)',
  'DELETE FROM request_body WHERE request_id IN (SELECT id FROM requests WHERE project_id = $1)',
  'DELETE FROM request_auth WHERE request_id IN (SELECT id FROM requests WHERE project_id = $1)',
  'DELETE FROM saved_responses WHERE request_id IN (SELECT id FROM requests WHERE project_id = $1)',
  'DELETE FROM requests WHERE project_id = $1',
  'DELETE FROM collections WHERE project_id = $1',
  'DELETE FROM active_project_environments WHERE project_id = $1',
  'DELETE FROM environments WHERE project_id = $1',
  'DELETE FROM projects WHERE uid = $1',
] as const;

export class ProjectService {
  static readonly getInstance = sharedInstance(
    async () => new ProjectService(await openSqlDatabase()),
  );

  private constructor(private readonly db: SqlDatabase) {}

  getProjects(): Promise<ProjectRecord[]> {
    return this.db.select<ProjectRecord>('SELECT * FROM projects ORDER BY created_at DESC, rowid DESC');
  }

  createProject(record: NewProject): Promise<void> {
    return this.db.execute(
      'INSERT INTO projects (uid, name, description, iconColor, lastOpenAt) VALUES ($1, $2, $3, $4, $5)',
      [record.uid, record.name, record.description ?? '', record.iconColor ?? '', record.lastOpenAt ?? null],
    );
  }

  // An absent field is bound as NULL and keeps its stored value; an empty text overwrites it.
  updateProject(changes: ProjectChanges & { uid: string }): Promise<void> {
    return this.db.execute(
      'UPDATE projects SET name = COALESCE($1, name), description = COALESCE($2, description), iconColor = COALESCE($3, iconColor) WHERE uid = $4',
      [changes.name ?? null, changes.description ?? null, changes.iconColor ?? null, changes.uid],
    );
  }

  // A failing statement ends the deletion; rows already removed stay removed.
  async deleteProject(uid: string): Promise<void> {
    for (const statement of DELETE_PROJECT_STATEMENTS) {
      await this.db.execute(statement, [uid]);
    }
  }
}
