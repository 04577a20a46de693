import { memo, useCallback, useRef } from 'react';
import { useVirtualizer } from '@tanstack/react-virtual';
import type { RequestRecord } from '../../stores/RequestStore';
import { FolderRow } from './FolderRow';
import { RequestRow } from './RequestRow';
import type { TreeRow } from './requestTree';
import { RootDropZone } from './RootDropZone';

export const TREE_ROW_HEIGHT = 32;

interface RequestTreeListProps {
  rows: readonly TreeRow[];
  selectedId: string | null;
  rootZoneActive: boolean;
  overRoot: boolean;
  onToggleFolder: (folderId: string) => void;
  onNewRequestInFolder: (folderId: string) => void;
  onNewSubfolder: (folderId: string) => void;
  onSelect: (request: RequestRecord) => void;
  onRename: (request: RequestRecord, name: string) => Promise<void>;
  onDelete: (request: RequestRecord) => void;
  onCopyCurl: (request: RequestRecord) => void;
}

function rowKey(row: TreeRow): string {
  return row.kind === 'folder' ? `folder-${row.folder.id}` : `request-${row.request.id}`;
}

// Only the rows in view are drawn, so a project of thousands of requests stays quick.
export const RequestTreeList = memo(function RequestTreeList(props: RequestTreeListProps) {
  const { rows } = props;
  const scrollRef = useRef<HTMLDivElement>(null);
  // A new key function makes the list work out every row's place again: only when the rows change.
  const getItemKey = useCallback((index: number) => (rows[index] ? rowKey(rows[index]) : index), [rows]);
  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement: () => scrollRef.current,
    estimateSize: () => TREE_ROW_HEIGHT,
    getItemKey,
    overscan: 12,
  });

  return (
    <div ref={scrollRef} className="sidebar-list" role="tree" aria-label="Collections">
      <div className="sidebar-list-rows" style={{ height: virtualizer.getTotalSize() }}>
        {virtualizer.getVirtualItems().map((item) => {
          const row = rows[item.index];
          if (!row) return null;
          return (
            <div key={item.key} className="sidebar-list-slot" style={{ transform: `translateY(${item.start}px)` }}>
              {row.kind === 'folder' ? (
                <FolderRow
                  folder={row.folder}
                  depth={row.depth}
                  expanded={row.expanded}
                  onToggle={props.onToggleFolder}
                  onNewRequest={props.onNewRequestInFolder}
                  onNewSubfolder={props.onNewSubfolder}
                />
              ) : (
                <RequestRow
                  request={row.request}
                  depth={row.depth}
                  selected={row.request.id === props.selectedId}
                  onSelect={props.onSelect}
                  onRename={props.onRename}
                  onDelete={props.onDelete}
                  onCopyCurl={props.onCopyCurl}
                />
              )}
            </div>
          );
        })}
      </div>
      <RootDropZone active={props.rootZoneActive} overRoot={props.overRoot} />
    </div>
  );
});
