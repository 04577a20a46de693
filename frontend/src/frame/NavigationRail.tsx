import { sections, type SectionId } from './sections';

interface NavigationRailProps {
  activeSection: SectionId;
  onSelect: (section: SectionId) => void;
}

export function NavigationRail({ activeSection, onSelect }: NavigationRailProps) {
  return (
    <nav className="nav-rail" aria-label="Primary navigation">
      <div className="nav-rail-items">
        {sections.map(({ id, label, icon: Icon }) => {
          const active = id === activeSection;
          return (
            <button
              key={id}
              type="button"
              className={`nav-rail-item${active ? ' nav-rail-item-active' : ''}`}
              aria-current={active ? 'page' : undefined}
              onClick={() => onSelect(id)}
            >
              <Icon size={19} strokeWidth={1.8} aria-hidden="true" />
              <span>{label}</span>
            </button>
          );
        })}
      </div>
      <div className="nav-rail-foot">
        <span className="local-first-badge">
          <span className="status-dot status-dot-green" aria-hidden="true" />
          Local first
        </span>
      </div>
    </nav>
  );
}
