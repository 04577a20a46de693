// What the list area shows instead of the tree.
export function ListLoading() {
  return (
    <div className="sidebar-list sidebar-placeholder" role="status" aria-label="Loading requests">
      {[78, 56, 84, 62, 74, 50].map((width, index) => (
        <span key={index} className="sidebar-placeholder-row" style={{ width: `${width}%` }} />
      ))}
    </div>
  );
}

export function ListError({ onRetry }: { onRetry: () => void }) {
  return (
    <div className="sidebar-list sidebar-message">
      <p>Could not load requests.</p>
      <button type="button" className="button button-ghost" onClick={onRetry}>
        Retry
      </button>
    </div>
  );
}

export function ListEmpty({ hasRequests }: { hasRequests: boolean }) {
  return (
    <div className="sidebar-list sidebar-message">
      {hasRequests ? (
        <p>No requests match your search.</p>
      ) : (
        <>
          <p>No requests or folders yet.</p>
          <p>Create one to get started!</p>
        </>
      )}
    </div>
  );
}
