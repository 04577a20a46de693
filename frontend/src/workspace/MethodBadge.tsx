import './methodBadge.css';

const KNOWN_METHODS = new Set(['GET', 'POST', 'PUT', 'DELETE', 'PATCH', 'HEAD', 'OPTIONS']);

// DELETE is written short so that every badge keeps to a narrow column.
export function methodBadgeText(method: string): string {
  return method === 'DELETE' ? 'DEL' : method;
}

export function methodColorClass(method: string): string {
  return KNOWN_METHODS.has(method) ? `method-${method.toLowerCase()}` : 'method-other';
}

export function MethodBadge({ method }: { method: string }) {
  return <span className={`method-badge ${methodColorClass(method)}`}>{methodBadgeText(method)}</span>;
}
