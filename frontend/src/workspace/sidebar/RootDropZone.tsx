import { useDroppable } from '@dnd-kit/core';

interface RootDropZoneProps {
  // A request that lies in a folder is being dragged.
  active: boolean;
  overRoot: boolean;
}

// Seen and droppable only while a request could leave its folder.
export function RootDropZone({ active, overRoot }: RootDropZoneProps) {
  const drop = useDroppable({ id: 'explicit-root', data: { type: 'Root' }, disabled: !active });
  const classes = ['root-drop-zone'];
  if (active) classes.push('root-drop-zone-active');
  if (active && overRoot) classes.push('root-drop-zone-over');
  return (
    <div ref={drop.setNodeRef} className={classes.join(' ')} aria-hidden={!active}>
      {active && (overRoot ? '↓ Releasing will move to root' : 'Drop here to remove from folder')}
    </div>
  );
}
