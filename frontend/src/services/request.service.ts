import { sharedInstance } from '../lib/sharedInstance';
import type { CollectionRecord, RequestRecord, SavedResponseRecord } from '../stores/RequestStore';
import type { ResponseRecord } from './host.service';
import {
  createRequestStatements,
  deleteRequestStatements,
  updateRequestStatements,
  type NewRequestRow,
  type RequestChanges,
} from './requestStatements';
import { openSqlDatabase, type SqlDatabase } from './SqlDatabase';

export type { NewRequestRow, RequestChanges };

// The columns the details of a request are read from, each as text.
export interface RequestDetails {
  body_type: string | null;
  body: string | null;
  params: string;
  headers: string;
  auth: string | null;
}

export interface NewCollection {
  id: string;
  project_id: string;
  name: string;
  parent_id?: string | null;
}

export type NewSavedResponse = Omit<SavedResponseRecord, 'created_at' | 'body' | 'body_encoding' | 'content_type' | 'size_bytes' | 'response_url'> &
  Partial<Pick<SavedResponseRecord, 'body' | 'body_encoding' | 'content_type' | 'size_bytes' | 'response_url'>>;

// Rows come in the order they were stored, which is the list's order at its last write.
const DETAILS_QUERY = `SELECT
  b.body_type AS body_type,
  b.raw_data AS body,
  (SELECT json_group_array(json_object('id', p.id, 'key', p.key, 'value', p.value, 'description', p.description, 'is_active', p.is_active))
     FROM (SELECT * FROM request_params WHERE request_id = r.id ORDER BY rowid) AS p) AS params,
  (SELECT json_group_array(json_object('id', h.id, 'key', h.key, 'value', h.value, 'is_active', h.is_active))
     FROM (SELECT * FROM request_headers WHERE request_id = r.id ORDER BY rowid) AS h) AS headers,
  (SELECT json_object('id', a.id, 'auth_type', a.auth_type, 'auth_data',
            CASE WHEN a.auth_data IS NULL THEN NULL WHEN json_valid(a.auth_data) THEN json(a.auth_data) ELSE a.auth_data END)
     FROM request_auth AS a WHERE a.request_id = r.id ORDER BY a.rowid LIMIT 1) AS auth
FROM requests AS r
LEFT JOIN request_body AS b ON b.request_id = r.id
WHERE r.id = $1
LIMIT 1`;

export class RequestService {
  static readonly getInstance = sharedInstance(async () => new RequestService(await openSqlDatabase()));

  private constructor(private readonly db: SqlDatabase) {}

  getRequests(projectId: string): Promise<RequestRecord[]> {
    return this.db.select<RequestRecord>(
      'SELECT id, collection_id, project_id, name, method, url, created_at FROM requests WHERE project_id = $1',
      [projectId],
    );
  }

  async getRequestDetails(requestId: string): Promise<RequestDetails | null> {
    const rows = await this.db.select<RequestDetails>(DETAILS_QUERY, [requestId]);
    return rows[0] ?? null;
  }

  async getStoredResponse(requestId: string): Promise<ResponseRecord | null> {
    const rows = await this.db.select<{ response: string | null }>(
      'SELECT response FROM requests WHERE id = $1 LIMIT 1',
      [requestId],
    );
    const text = rows[0]?.response;
    if (!text) return null;
    try {
      return JSON.parse(text) as ResponseRecord;
    } catch {
      return null;
    }
  }

  async getRequestCount(projectId: string): Promise<number> {
    const rows = await this.db.select<{ count: number }>(
      'SELECT COUNT(*) AS count FROM requests WHERE project_id = $1',
      [projectId],
    );
    return rows[0]?.count ?? 0;
  }

  // Oldest first; folders made within the same second keep the order they were made in.
  getCollections(projectId: string): Promise<CollectionRecord[]> {
    return this.db.select<CollectionRecord>(
      'SELECT * FROM collections WHERE project_id = $1 ORDER BY created_at ASC, rowid ASC',
      [projectId],
    );
  }

  createCollection(record: NewCollection): Promise<void> {
    return this.db.execute('INSERT INTO collections (id, project_id, parent_id, name) VALUES ($1, $2, $3, $4)', [
      record.id,
      record.project_id,
      record.parent_id ?? null,
      record.name,
    ]);
  }

  // Each write below is one transaction: a failure leaves no half-written request behind.
  createRequest(record: NewRequestRow): Promise<void> {
    return this.db.batch(createRequestStatements(record));
  }

  // A new request with its rows, written as one whole.
  createRequestWithChanges(record: NewRequestRow, changes: RequestChanges): Promise<void> {
    return this.db.batch([...createRequestStatements(record), ...updateRequestStatements(record.id, changes)]);
  }

  async updateRequest(requestId: string, changes: RequestChanges, responseExchangeId?: string): Promise<void> {
    const statements = updateRequestStatements(requestId, changes, responseExchangeId);
    if (statements.length > 0) await this.db.batch(statements);
  }

  deleteRequest(requestId: string): Promise<void> {
    return this.db.batch(deleteRequestStatements(requestId));
  }

  getSavedResponses(requestId: string): Promise<SavedResponseRecord[]> {
    return this.db.select<SavedResponseRecord>(
      'SELECT * FROM saved_responses WHERE request_id = $1 ORDER BY created_at DESC, rowid DESC',
      [requestId],
    );
  }

  saveResponse(record: NewSavedResponse): Promise<void> {
    return this.db.execute(
      'INSERT INTO saved_responses (id, request_id, name, status, status_text, headers, body, time_ms, body_encoding, content_type, size_bytes, response_url) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)',
      [
        record.id,
        record.request_id,
        record.name,
        record.status,
        record.status_text,
        record.headers,
        record.body ?? null,
        record.time_ms,
        record.body_encoding ?? 'text',
        record.content_type ?? '',
        record.size_bytes ?? null,
        record.response_url ?? '',
      ],
    );
  }

  deleteSavedResponse(savedResponseId: string): Promise<void> {
    return this.db.execute('DELETE FROM saved_responses WHERE id = $1', [savedResponseId]);
  }
}
