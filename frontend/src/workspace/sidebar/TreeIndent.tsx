// Guide lines for each level a row sits under.
export function TreeIndent({ depth }: { depth: number }) {
  if (depth === 0) return null;
  return (
    <span className="tree-indent" style={{ width: depth * 16 }} aria-hidden="true">
      {Array.from({ length: depth }, (_, level) => (
        <span key={level} className="tree-guide" style={{ left: level * 16 + 7 }} />
      ))}
    </span>
  );
}
