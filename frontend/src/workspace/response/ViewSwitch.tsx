interface ViewSwitchProps<V extends string> {
  label: string;
  views: readonly { value: V; text: string }[];
  current: V;
  onChoose: (view: V) => void;
}

// A row of tabs choosing what the response area shows.
export function ViewSwitch<V extends string>({ label, views, current, onChoose }: ViewSwitchProps<V>) {
  return (
    <div className="response-switch" role="tablist" aria-label={label}>
      {views.map((view) => (
        <button
          key={view.value}
          type="button"
          role="tab"
          aria-selected={view.value === current}
          className={`response-switch-tab${view.value === current ? ' response-switch-tab-active' : ''}`}
          onClick={() => onChoose(view.value)}
        >
          {view.text}
        </button>
      ))}
    </div>
  );
}
