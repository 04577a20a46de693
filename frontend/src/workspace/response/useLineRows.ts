import { useEffect, useMemo, useState } from 'react';
import { acquireLineModel, releaseLineModel, type LineModel } from './lineModel';
import type { LineRows } from './lineRows';

export type LineRowsState = { state: 'formatting' } | { state: 'ready'; rows: LineRows } | { state: 'failed' };

// The formatted rows of body; rebuilt only when the body itself changes.
export function useLineRows(body: string): { model: LineModel; rows: LineRowsState } {
  const model = useMemo(() => acquireLineModel(body), [body]);
  const [result, setResult] = useState<{ model: LineModel; rows: LineRowsState }>({ model, rows: { state: 'formatting' } });
  useEffect(() => {
    let current = true;
    model.rows.then(
      (rows) => current && setResult({ model, rows: { state: 'ready', rows } }),
      (error: unknown) => {
        console.error('Failed to format response:', error);
        if (current) setResult({ model, rows: { state: 'failed' } });
      },
    );
    return () => {
      current = false;
      releaseLineModel(model);
    };
  }, [model]);
  return { model, rows: result.model === model ? result.rows : { state: 'formatting' } };
}
