import { memo, useCallback, useEffect, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import { useDraggable, useDroppable } from '@dnd-kit/core';
import { EllipsisVertical, GripVertical, Pencil, Terminal, Trash2 } from 'lucide-react';
import { OutsideDismiss } from '../../frame/OutsideDismiss';
import type { RequestRecord } from '../../stores/RequestStore';
import { MethodBadge } from '../MethodBadge';
import { requestDisplayName } from '../requestDisplay';
import { TreeIndent } from './TreeIndent';

interface RequestRowProps {
  request: RequestRecord;
  depth: number;
  selected: boolean;
  onSelect: (request: RequestRecord) => void;
  onRename: (request: RequestRecord, name: string) => Promise<void>;
  onDelete: (request: RequestRecord) => void;
  onCopyCurl: (request: RequestRecord) => void;
}

// Drawn again only when its own props change: a search or a scroll leaves the rows it keeps alone.
export const RequestRow = memo(function RequestRow({
  request,
  depth,
  selected,
  onSelect,
  onRename,
  onDelete,
  onCopyCurl,
}: RequestRowProps) {
  const [renaming, setRenaming] = useState(false);
  const [menuOpen, setMenuOpen] = useState(false);
  const label = requestDisplayName(request);

  return (
    <DraggableRequestRow request={request} label={label} selected={selected} onSelect={onSelect}>
      <TreeIndent depth={depth} />
      <MethodBadge method={request.method} />
      {renaming ? (
        <RenameField
          storedName={request.name ?? ''}
          placeholder={label}
          onDone={async (name) => {
            if (name !== null) await onRename(request, name);
            setRenaming(false);
          }}
        />
      ) : (
        <span className="request-row-label" onDoubleClick={() => setRenaming(true)}>
          {label}
        </span>
      )}
      {request.is_dirty && <span className="request-row-dirty" title="Draft / Unsaved" aria-label="Draft / Unsaved" />}
      <OutsideDismiss
        isOpen={menuOpen}
        onDismiss={() => setMenuOpen(false)}
        className={`request-row-menu-anchor${menuOpen ? ' request-row-menu-open' : ''}`}
        onClick={(event) => event.stopPropagation()}
        onDoubleClick={(event) => event.stopPropagation()}
      >
        <button
          type="button"
          className="request-row-options"
          title="Options"
          aria-label="Options"
          aria-haspopup="menu"
          aria-expanded={menuOpen}
          onClick={() => setMenuOpen((open) => !open)}
        >
          <EllipsisVertical size={14} aria-hidden="true" />
        </button>
        {menuOpen && (
          <div className="card-menu tree-menu" role="menu">
            {(
              [
                ['Rename', Pencil, () => setRenaming(true), ''],
                ['Copy as cURL', Terminal, () => onCopyCurl(request), ''],
                ['Delete', Trash2, () => onDelete(request), ' card-menu-item-danger'],
              ] as const
            ).map(([label, ItemIcon, act, tone]) => (
              <button
                key={label}
                type="button"
                role="menuitem"
                className={`card-menu-item${tone}`}
                onClick={() => {
                  setMenuOpen(false);
                  act();
                }}
              >
                <ItemIcon size={14} aria-hidden="true" />
                {label}
              </button>
            ))}
          </div>
        )}
      </OutsideDismiss>
    </DraggableRequestRow>
  );
});

const GRIP_ICON = <GripVertical size={14} aria-hidden="true" />;

interface DraggableRequestRowProps {
  request: RequestRecord;
  label: string;
  selected: boolean;
  onSelect: (request: RequestRecord) => void;
  children: ReactNode;
}

// The row's box as a drag source and a drop target. Every change of the drag state redraws
// this shell of each row in view, while the row's content (children) stays as it was.
function DraggableRequestRow({ request, label, selected, onSelect, children }: DraggableRequestRowProps) {
  const drag = useDraggable({ id: `request-${request.id}`, data: { type: 'Request', request } });
  const drop = useDroppable({
    id: `drop-request-${request.id}`,
    data: { type: 'RequestTarget', folderId: request.collection_id ?? null },
  });

  const { setNodeRef: setDragNode } = drag;
  const { setNodeRef: setDropNode } = drop;
  const setNode = useCallback(
    (node: HTMLElement | null) => {
      setDragNode(node);
      setDropNode(node);
    },
    [setDragNode, setDropNode],
  );

  const classes = ['tree-row', 'request-row'];
  if (selected) classes.push('tree-row-selected');
  if (drop.isOver && !drag.isDragging) classes.push('tree-row-drop-over');
  if (drag.isDragging) classes.push('tree-row-dragging');

  return (
    <div
      ref={setNode}
      className={classes.join(' ')}
      role="treeitem"
      aria-selected={selected}
      aria-label={label}
      onClick={() => onSelect(request)}
    >
      {children}
      <span
        className="request-row-grip"
        aria-label="Drag to move"
        {...drag.listeners}
        onClick={(event) => event.stopPropagation()}
      >
        {GRIP_ICON}
      </span>
    </div>
  );
}

interface RenameFieldProps {
  storedName: string;
  placeholder: string;
  // null: leave without writing.
  onDone: (name: string | null) => Promise<void>;
}

// Enter or leaving the field commits the trimmed text when it differs; Escape restores the name.
function RenameField({ storedName, placeholder, onDone }: RenameFieldProps) {
  const [text, setText] = useState(storedName);
  const inputRef = useRef<HTMLInputElement>(null);
  const finished = useRef(false);

  useEffect(() => {
    inputRef.current?.focus();
    inputRef.current?.select();
  }, []);

  const finish = (name: string | null) => {
    if (finished.current) return;
    finished.current = true;
    void onDone(name);
  };
  const commit = () => {
    const trimmed = text.trim();
    finish(trimmed === storedName ? null : trimmed);
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      commit();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      finish(null);
    }
  };

  return (
    <input
      ref={inputRef}
      className="request-row-rename"
      aria-label="Request name"
      value={text}
      placeholder={placeholder}
      onChange={(event) => setText(event.target.value)}
      onKeyDown={onKeyDown}
      onBlur={commit}
      onClick={(event) => event.stopPropagation()}
      onMouseDown={(event) => event.stopPropagation()}
      onDoubleClick={(event) => event.stopPropagation()}
    />
  );
}
