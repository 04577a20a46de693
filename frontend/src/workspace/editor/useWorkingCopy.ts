import { useCallback, useMemo, useRef, useState } from 'react';
import { useRequestStore, type RequestFields, type RequestRecord } from '../../stores/RequestStore';
import { applyUrlText } from './urlQuery';
import { readWorkingCopy, type AuthConfig, type HeaderRow, type ParamRow, type WorkingCopy } from './workingCopy';

export interface WorkingCopyOperations {
  updateMethod: (method: string) => void;
  updateUrl: (text: string) => void;
  updateBody: (body: string) => void;
  updateBodyType: (type: string) => void;
  updateParams: (rows: ParamRow[]) => void;
  updateHeaders: (rows: HeaderRow[]) => void;
  updateAuth: (auth: AuthConfig) => void;
}

// The editor's own copy of the request; every edit is mirrored into the store at once, marked unsaved.
export function useWorkingCopy(request: RequestRecord): [WorkingCopy, WorkingCopyOperations] {
  const [copy, setCopy] = useState(() => readWorkingCopy(request));
  const latest = useRef(copy);
  const ids = useRef({ id: request.id, projectId: request.project_id });

  const apply = useCallback((changes: Partial<WorkingCopy>, fields: RequestFields) => {
    const next = { ...latest.current, ...changes };
    latest.current = next;
    setCopy(next);
    useRequestStore.getState().updateRequest(ids.current.id, ids.current.projectId, { ...fields, is_dirty: true });
  }, []);

  const operations = useMemo<WorkingCopyOperations>(
    () => ({
      updateMethod: (method) => apply({ method }, { method }),
      updateUrl: (text) => {
        const { url, params } = applyUrlText(text, latest.current.params, ids.current.id);
        if (params) apply({ url, params }, { url, params: JSON.stringify(params) });
        else apply({ url }, { url });
      },
      updateBody: (body) => apply({ body }, { body }),
      updateBodyType: (type) => apply({ body_type: type }, { body_type: type }),
      updateParams: (rows) => apply({ params: rows }, { params: JSON.stringify(rows) }),
      updateHeaders: (rows) => apply({ headers: rows }, { headers: JSON.stringify(rows) }),
      updateAuth: (auth) => apply({ auth }, { auth: JSON.stringify(auth) }),
    }),
    [apply],
  );

  return [copy, operations];
}
