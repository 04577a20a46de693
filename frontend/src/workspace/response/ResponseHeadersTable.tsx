import { useMemo } from 'react';
import { sortedHeaders } from './headerNames';

export function ResponseHeadersTable({ headers }: { headers: Record<string, string> | undefined }) {
  const rows = useMemo(() => sortedHeaders(headers), [headers]);
  if (rows.length === 0) return <p className="response-empty-note">No headers in this response</p>;
  return (
    <div className="response-headers">
      <table aria-label="Response headers">
        <thead>
          <tr>
            <th scope="col">Name</th>
            <th scope="col">Value</th>
          </tr>
        </thead>
        <tbody>
          {rows.map(([name, value]) => (
            <tr key={name}>
              <th scope="row">{name}</th>
              <td>{value}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
