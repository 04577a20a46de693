import { useCallback, useEffect, useRef, useState } from 'react';
import { RequestManager } from '../../services/RequestManager';
import { useRequestStore } from '../../stores/RequestStore';
import { SavedResponseList } from './SavedResponseList';
import './saved.css';

type FetchState = 'idle' | 'loading' | 'loaded' | 'error';

// The Saved view: the list as the database has it, fetched on every first showing so that responses
// saved in earlier runs join those saved in this one.
export function SavedView({ requestId }: { requestId: string }) {
  const list = useRequestStore((state) => state.savedResponsesByRequest[requestId]);
  const [fetchState, setFetchState] = useState<FetchState>('idle');
  const fetching = useRef(false);
  const mounted = useRef(true);

  const fetchList = useCallback(() => {
    if (fetching.current) return;
    fetching.current = true;
    setFetchState('loading');
    RequestManager.getSavedResponses(requestId).then(
      () => mounted.current && setFetchState('loaded'),
      () => mounted.current && setFetchState('error'),
    ).finally(() => {
      fetching.current = false;
    });
  }, [requestId]);

  useEffect(() => {
    mounted.current = true;
    fetchList();
    return () => {
      mounted.current = false;
    };
  }, [fetchList]);

  if (list === undefined && fetchState === 'error') {
    return (
      <div className="saved-message">
        <p>Could not load saved responses.</p>
        <button type="button" className="button button-ghost" onClick={fetchList}>
          Retry
        </button>
      </div>
    );
  }
  if (list === undefined) {
    return (
      <div className="saved-placeholder" role="status" aria-label="Loading saved responses">
        {[72, 54, 64].map((width) => (
          <span key={width} className="saved-placeholder-bar" style={{ width: `${width}%` }} />
        ))}
      </div>
    );
  }
  return <SavedResponseList requestId={requestId} entries={list} />;
}
