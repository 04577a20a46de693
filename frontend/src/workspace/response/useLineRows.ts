import { useEffect, useMemo, useState } from 'react';
import { holdLineModel, lineModelFor, type LineModel } from './lineModel';
import type { LineRows } from './lineRows';

export type LineRowsState = { state: 'formatting' } | { state: 'ready'; rows: LineRows };

// The formatted rows of body; rebuilt only when the body itself changes.
export function useLineRows(body: string): { model: LineModel; rows: LineRowsState } {
  const model = useMemo(() => lineModelFor(body), [body]);
  const [result, setResult] = useState<{ model: LineModel; rows: LineRowsState }>({ model, rows: { state: 'formatting' } });
  useEffect(() => {
    let current = true;
    const release = holdLineModel(model);
    if (!model.ready) {
      void model.rows.then((rows) => {
        if (current) setResult({ model, rows: { state: 'ready', rows } });
      });
    }
    return () => {
      current = false;
      release();
    };
  }, [model]);
  if (model.ready) return { model, rows: { state: 'ready', rows: model.ready } };
  return { model, rows: result.model === model ? result.rows : { state: 'formatting' } };
}
