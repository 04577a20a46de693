import { ArrowRight, Braces, Database, Plus, Send, ShieldCheck } from 'lucide-react';
import mascotUrl from '../assets/mascot.svg';
import { WorkspacePreview } from './WorkspacePreview';

const valueTiles = [
  {
    icon: Database,
    title: 'Local by default',
    text: 'Projects and responses stay in your local SQLite workspace.',
    tint: 'copper',
  },
  {
    icon: Braces,
    title: 'Variables in context',
    text: 'Combine global and project environments without collisions.',
    tint: 'green',
  },
  {
    icon: Send,
    title: 'A focused request flow',
    text: 'Compose, send, inspect, and save responses in one calm view.',
    tint: 'blue',
  },
] as const;

export function WelcomeView({ onCreateProject }: { onCreateProject: () => void }) {
  return (
    <div className="welcome-view">
      <section className="welcome-intro rise-in">
        <div className="welcome-mascot-halo">
          <img className="welcome-mascot" src={mascotUrl} alt="Lumotern resting calmly" width={176} height={176} />
        </div>
        <div className="welcome-text">
          <h1>Your API work starts here.</h1>
          <p>Create an isolated workspace for requests, environments, variables, and the responses worth keeping.</p>
          <button type="button" className="button button-primary button-large" onClick={onCreateProject}>
            <Plus size={17} aria-hidden="true" />
            Create your first project
            <ArrowRight size={17} aria-hidden="true" />
          </button>
          <p className="welcome-note">
            <ShieldCheck size={15} aria-hidden="true" />
            Stored locally on your device
          </p>
        </div>
      </section>
      <section className="value-tiles rise-in rise-in-delay-1">
        {valueTiles.map(({ icon: Icon, title, text, tint }) => (
          <div key={title} className={`value-tile value-tile-${tint}`}>
            <span className="value-tile-icon" aria-hidden="true">
              <Icon size={18} />
            </span>
            <div>
              <h3>{title}</h3>
              <p>{text}</p>
            </div>
          </div>
        ))}
      </section>
      <WorkspacePreview />
    </div>
  );
}
