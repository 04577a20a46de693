import { useLayoutEffect, useRef, useState, type MouseEvent } from 'react';
import { createPortal } from 'react-dom';
import './variables.css';

interface VariableBadgeProps {
  name: string;
  // The resolved value, or undefined when the variable does not exist.
  value: string | undefined;
  masked?: boolean;
  onClick?: (event: MouseEvent<HTMLSpanElement>) => void;
}

export const MASK_CHAR = '•';

export function maskText(text: string): string {
  return MASK_CHAR.repeat([...text].length);
}

function HoverCard({ anchor, value, masked }: { anchor: DOMRect; value: string | undefined; masked: boolean }) {
  const style = { top: anchor.bottom + 6, left: anchor.left };
  return createPortal(
    <div className="variable-card" style={style} role="tooltip">
      {value === undefined ? (
        <>
          <div className="variable-card-label variable-card-missing">Variable not found</div>
          <div className="variable-card-hint">Click the badge to add it</div>
        </>
      ) : (
        <>
          <div className="variable-card-label">Resolved value</div>
          {value === '' ? (
            <div className="variable-card-value variable-card-empty">empty</div>
          ) : (
            <div className="variable-card-value">{masked ? maskText(value) : value}</div>
          )}
        </>
      )}
    </div>,
    document.body,
  );
}

export function VariableBadge({ name, value, masked = false, onClick }: VariableBadgeProps) {
  const ref = useRef<HTMLSpanElement>(null);
  const [hovered, setHovered] = useState(false);
  const [anchor, setAnchor] = useState<DOMRect | null>(null);
  const exists = value !== undefined;

  useLayoutEffect(() => {
    setAnchor(hovered && ref.current ? ref.current.getBoundingClientRect() : null);
  }, [hovered]);

  return (
    <>
      <span
        ref={ref}
        className={`variable-badge ${exists ? 'variable-badge-existing' : 'variable-badge-missing'}`}
        title={exists ? 'Click to edit this variable' : 'Click to add this variable'}
        data-variable={name}
        onMouseEnter={() => setHovered(true)}
        onMouseLeave={() => setHovered(false)}
        onClick={onClick}
      >
        {name}
      </span>
      {anchor && <HoverCard anchor={anchor} value={value} masked={masked} />}
    </>
  );
}
