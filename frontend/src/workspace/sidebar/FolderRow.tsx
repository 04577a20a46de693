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

export function FolderRow({ folder, depth, expanded, onToggle, onNewRequest, onNewSubfolder }: FolderRowProps) {
  const drop = useDroppable({ id: `folder-${folder.id}`, data: { type: 'Folder', folderId: folder.id } });
  const Chevron = expanded ? ChevronDown : ChevronRight;
  const Icon = expanded ? FolderOpen : Folder;
  return (
    <div
      ref={drop.setNodeRef}
      className={`tree-row folder-row${drop.isOver ? ' tree-row-drop-over' : ''}`}
      role="treeitem"
      aria-expanded={expanded}
      aria-label={folder.name}
    >
      <TreeIndent depth={depth} />
      <button type="button" className="folder-row-toggle" onClick={() => onToggle(folder.id)}>
        <Chevron size={14} aria-hidden="true" className="folder-row-chevron" />
        <Icon size={15} aria-hidden="true" className="folder-row-icon" />
        <span className="folder-row-name">{folder.name}</span>
      </button>
      {expanded && (
        <span className="folder-row-actions">
          <button
            type="button"
            className="folder-row-action"
            title="New Request in Folder"
            aria-label="New Request in Folder"
            onClick={() => onNewRequest(folder.id)}
          >
            <FilePlus size={14} aria-hidden="true" />
          </button>
          <button
            type="button"
            className="folder-row-action"
            title="New Subfolder"
            aria-label="New Subfolder"
            onClick={() => onNewSubfolder(folder.id)}
          >
            <FolderPlus size={14} aria-hidden="true" />
          </button>
        </span>
      )}
    </div>
  );
}
