import { memo, type ReactNode } from 'react';
import { useDroppable } from '@dnd-kit/core';
import { ChevronDown, ChevronRight, FilePlus, Folder, FolderOpen, FolderPlus } from 'lucide-react';
import type { CollectionRecord } from '../../stores/RequestStore';
import { TreeIndent } from './TreeIndent';

interface FolderRowProps {
  folder: CollectionRecord;
  depth: number;
  expanded: boolean;
  onToggle: (folderId: string) => void;
  onNewRequest: (folderId: string) => void;
  onNewSubfolder: (folderId: string) => void;
}

// Drawn again only when its own props change, as request rows are.
export const FolderRow = memo(function FolderRow({
  folder,
  depth,
  expanded,
  onToggle,
  onNewRequest,
  onNewSubfolder,
}: FolderRowProps) {
  const Chevron = expanded ? ChevronDown : ChevronRight;
  const Icon = expanded ? FolderOpen : Folder;
  return (
    <DroppableFolderRow folder={folder} expanded={expanded}>
      <TreeIndent depth={depth} />
      <button type="button" className="folder-row-toggle" onClick={() => onToggle(folder.id)}>
        <Chevron size={14} aria-hidden="true" className="folder-row-chevron" />
        <Icon size={15} aria-hidden="true" className="folder-row-icon" />
        <span className="folder-row-name">{folder.name}</span>
      </button>
      {expanded && (
        <span className="folder-row-actions">
          {(
            [
              ['New Request in Folder', FilePlus, onNewRequest],
              ['New Subfolder', FolderPlus, onNewSubfolder],
            ] as const
          ).map(([label, ActionIcon, act]) => (
            <button
              key={label}
              type="button"
              className="folder-row-action"
              title={label}
              aria-label={label}
              onClick={() => act(folder.id)}
            >
              <ActionIcon size={14} aria-hidden="true" />
            </button>
          ))}
        </span>
      )}
    </DroppableFolderRow>
  );
});

interface DroppableFolderRowProps {
  folder: CollectionRecord;
  expanded: boolean;
  children: ReactNode;
}

// The folder row's box as a drop target; a change of the drag state redraws only this shell.
function DroppableFolderRow({ folder, expanded, children }: DroppableFolderRowProps) {
  const drop = useDroppable({ id: `folder-${folder.id}`, data: { type: 'Folder', folderId: folder.id } });
  return (
    <div
      ref={drop.setNodeRef}
      className={`tree-row folder-row${drop.isOver ? ' tree-row-drop-over' : ''}`}
      role="treeitem"
      aria-expanded={expanded}
      aria-label={folder.name}
    >
      {children}
    </div>
  );
}
