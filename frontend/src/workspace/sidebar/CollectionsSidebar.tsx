import { useCallback, useMemo, useRef, useState } from 'react';
import {
  DndContext,
  DragOverlay,
  MeasuringStrategy,
  PointerSensor,
  useSensor,
  useSensors,
  type DragEndEvent,
  type DragOverEvent,
  type DragStartEvent,
} from '@dnd-kit/core';
import { GripVertical, Plus, Search } from 'lucide-react';
import { isApplePlatform } from '../../lib/platform';
import { notify } from '../../lib/notify';
import { RequestManager } from '../../services/RequestManager';
import { useRequestStore, type CollectionRecord, type LoadStatus, type RequestRecord } from '../../stores/RequestStore';
import { copyStoredRequestAsCurl } from '../curl/copyAsCurl';
import { MethodBadge } from '../MethodBadge';
import { requestDisplayName } from '../requestDisplay';
import { dropDestination } from './dropDestination';
import { FolderDialog } from './FolderDialog';
import { NewItemMenu } from './NewItemMenu';
import { draggedRequestOf, dropTargetOf, pointerCornerCollision } from './requestDrag';
import { RequestTreeList } from './RequestTreeList';
import { buildTreeRows, indexTree } from './requestTree';
import { ListEmpty, ListError, ListLoading } from './SidebarStates';
import { useFindShortcut } from './useFindShortcut';
import { useSidebarResize } from './useSidebarResize';
import './sidebar.css';

// Drop targets move while dragging (scrolling, rows coming into view): measure them again this often.
// One object for the page's life: a new one each render would redraw every row.
const MEASURING = { droppable: { strategy: MeasuringStrategy.WhileDragging, frequency: 100 } };

const NO_REQUESTS: readonly RequestRecord[] = [];
const NO_FOLDERS: readonly CollectionRecord[] = [];

interface CollectionsSidebarProps {
  projectId: string;
  loadStatus: LoadStatus | undefined;
  selectedId: string | null;
  onRetry: () => void;
  onImportCurl: () => void;
}

export function CollectionsSidebar({ projectId, loadStatus, selectedId, onRetry, onImportCurl }: CollectionsSidebarProps) {
  const requests = useRequestStore((state) => state.requestsByProject[projectId] ?? NO_REQUESTS);
  const folders = useRequestStore((state) => state.collectionsByProject[projectId] ?? NO_FOLDERS);
  const sidebarRef = useRef<HTMLElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const { width, startResize } = useSidebarResize(sidebarRef);
  useFindShortcut(searchRef);

  const [searchText, setSearchText] = useState('');
  const [expanded, setExpanded] = useState<Readonly<Record<string, boolean>>>({});
  const [folderDialogOpen, setFolderDialogOpen] = useState(false);
  const [folderName, setFolderName] = useState('');
  const [targetFolder, setTargetFolder] = useState<string | null>(null);
  const [dragged, setDragged] = useState<RequestRecord | null>(null);
  const [overRoot, setOverRoot] = useState(false);

  // The grouping follows the lists; a keystroke or a toggle only walks the folders that are open.
  const tree = useMemo(() => indexTree(folders, requests), [folders, requests]);
  const rows = useMemo(() => buildTreeRows(tree, expanded, searchText), [tree, expanded, searchText]);

  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 5 } }));

  // Stable handlers, so that a keystroke in the search field does not redraw every row.
  const newRequest = useCallback(
    (folderId: string | null) => {
      RequestManager.createDraftRequest(projectId, folderId).then(
        () => setTargetFolder(null),
        (error: unknown) => console.error('Error creating draft request', error),
      );
    },
    [projectId],
  );
  const openFolderDialog = useCallback((parentId: string | null) => {
    setTargetFolder(parentId);
    setFolderDialogOpen(true);
  }, []);
  const createFolder = (name: string) => {
    const parentId = targetFolder;
    setFolderName('');
    setFolderDialogOpen(false);
    RequestManager.createCollection(projectId, name, parentId).then(
      () => {
        notify.success('Folder created successfully');
        setTargetFolder(null);
      },
      (error: unknown) => {
        console.error('Error creating folder', error);
        notify.error('Failed to create folder');
      },
    );
  };
  const rename = useCallback(
    async (request: RequestRecord, name: string) => {
      try {
        await RequestManager.updateRequest(request.id, projectId, { name });
      } catch (error) {
        console.error('Failed to rename request:', error);
      }
    },
    [projectId],
  );
  const remove = useCallback(
    (request: RequestRecord) => {
      RequestManager.deleteRequest(request.id, projectId).then(
        () => notify.success('Request deleted'),
        () => notify.error('Failed to delete request'),
      );
    },
    [projectId],
  );
  const copyCurl = useCallback(
    (request: RequestRecord) => void copyStoredRequestAsCurl(projectId, request.id),
    [projectId],
  );
  const toggleFolder = useCallback(
    (folderId: string) => setExpanded((current) => ({ ...current, [folderId]: !current[folderId] })),
    [],
  );
  const select = useCallback(
    (request: RequestRecord) => useRequestStore.getState().setActiveRequest(projectId, request.id),
    [projectId],
  );
  const move = (request: RequestRecord, folderId: string | null) => {
    RequestManager.updateRequest(request.id, projectId, { collection_id: folderId }).then(
      () => notify.success('Request moved successfully'),
      (error: unknown) => {
        console.error('Error moving request:', error);
        notify.error('Failed to move request');
      },
    );
  };

  const onDragStart = (event: DragStartEvent) => {
    setDragged(draggedRequestOf(event.active.data.current));
    setOverRoot(false);
  };
  const onDragOver = (event: DragOverEvent) => {
    setOverRoot(event.over === null || event.over.id === 'explicit-root');
  };
  const onDragEnd = (event: DragEndEvent) => {
    const request = draggedRequestOf(event.active.data.current);
    setDragged(null);
    setOverRoot(false);
    if (!request) return;
    const destination = dropDestination(request.collection_id ?? null, dropTargetOf(event.over?.data.current));
    if (destination !== undefined) move(request, destination);
  };
  const onDragCancel = () => {
    setDragged(null);
    setOverRoot(false);
  };

  const list = () => {
    if (loadStatus === undefined || loadStatus === 'loading') return <ListLoading />;
    if (loadStatus === 'error') return <ListError onRetry={onRetry} />;
    if (folders.length === 0 && rows.length === 0) return <ListEmpty hasRequests={requests.length > 0} />;
    return (
      <RequestTreeList
        rows={rows}
        selectedId={selectedId}
        rootZoneActive={dragged !== null && dragged.collection_id != null}
        overRoot={overRoot}
        onToggleFolder={toggleFolder}
        onNewRequestInFolder={newRequest}
        onNewSubfolder={openFolderDialog}
        onSelect={select}
        onRename={rename}
        onDelete={remove}
        onCopyCurl={copyCurl}
      />
    );
  };

  return (
    <aside ref={sidebarRef} className="collections-sidebar" style={{ width }}>
      <header className="sidebar-header">
        <h2>Collections</h2>
        <NewItemMenu
          onNewRequest={() => newRequest(null)}
          onImportCurl={() => {
            setTargetFolder(null);
            onImportCurl();
          }}
          onNewFolder={() => openFolderDialog(null)}
        />
      </header>
      <div className="sidebar-search">
        <Search size={14} aria-hidden="true" className="sidebar-search-icon" />
        <input
          ref={searchRef}
          type="text"
          placeholder="Search requests..."
          aria-label="Search requests"
          value={searchText}
          onChange={(event) => setSearchText(event.target.value)}
        />
        <kbd className="sidebar-search-shortcut" aria-hidden="true">
          {isApplePlatform() ? '⌘ F' : 'Ctrl F'}
        </kbd>
      </div>
      <DndContext
        sensors={sensors}
        collisionDetection={pointerCornerCollision}
        measuring={MEASURING}
        onDragStart={onDragStart}
        onDragOver={onDragOver}
        onDragEnd={onDragEnd}
        onDragCancel={onDragCancel}
      >
        {list()}
        <DragOverlay dropAnimation={null}>
          {dragged && (
            <div className="drag-card">
              <MethodBadge method={dragged.method} />
              <span className="request-row-label">{requestDisplayName(dragged)}</span>
              <GripVertical size={14} aria-hidden="true" />
            </div>
          )}
        </DragOverlay>
      </DndContext>
      <footer className="sidebar-footer">
        <button type="button" className="sidebar-new-request" onClick={() => newRequest(null)}>
          <Plus size={15} aria-hidden="true" />
          New request
        </button>
      </footer>
      <div className="sidebar-resize-handle" onMouseDown={startResize} aria-hidden="true" />
      <FolderDialog
        isOpen={folderDialogOpen}
        name={folderName}
        onNameChange={setFolderName}
        onCancel={() => setFolderDialogOpen(false)}
        onCreate={createFolder}
      />
    </aside>
  );
}
