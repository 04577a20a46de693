import { useEffect, useMemo, useState } from 'react';
import { holdLineModel, lineModelFor, type LineModel } from './lineModel';
import { buildRows, formattedHead, type LineRows } from './lineRows';

// While a large body is formatted elsewhere, its first lines are drawn from a preview.
export type LineRowsState = { state: 'formatting'; preview: LineRows } | { state: 'ready'; rows: LineRows };

// More than any viewer shows at once.
const PREVIEW_LINES = 200;

// The formatted rows of body; rebuilt only when the body itself changes.
export function useLineRows(body: string): { model: LineModel; rows: LineRowsState } {
  const model = useMemo(() => lineModelFor(body), [body]);
  const preview = useMemo(() => buildRows(formattedHead(body, PREVIEW_LINES)), [body]);
  const [result, setResult] = useState<{ model: LineModel; rows: LineRows | null }>({ model, rows: null });
  useEffect(() => {
    let current = true;
    const release = holdLineModel(model);
    if (!model.ready) {
      void model.rows.then((rows) => {
        if (current) setResult({ model, rows });
      });
    }
    return () => {
      current = false;
      release();
    };
  }, [model]);
  const ready = model.ready ?? (result.model === model ? result.rows : null);
  if (ready !== null) return { model, rows: { state: 'ready', rows: ready } };
  return { model, rows: { state: 'formatting', preview } };
}
