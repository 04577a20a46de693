import type { ReactNode } from 'react';
import { Folder, Globe, RefreshCw } from 'lucide-react';
import type { ResolvedVariables } from '../lib/variableSet';
import type { EnvironmentRecord } from '../stores/EnvironmentStore';
import { activeVariables, sourceScope } from './variableRows';

interface ResolvedContextProps {
  projectEnvironment: EnvironmentRecord | null;
  globalEnvironment: EnvironmentRecord | null;
  resolved: ResolvedVariables;
  refreshing: boolean;
  onRefresh: () => void;
}

function ContextTile({ label, icon, environment, count }: { label: string; icon: ReactNode; environment: EnvironmentRecord | null; count: number }) {
  return (
    <div className="env-tile" role="group" aria-label={label}>
      <span className="env-tile-label">
        {icon}
        {label}
      </span>
      <strong className="env-tile-name">{environment ? environment.name : 'None (inactive)'}</strong>
      <span className="env-tile-count">{count} active variables</span>
    </div>
  );
}

export function ResolvedContext({ projectEnvironment, globalEnvironment, resolved, refreshing, onRefresh }: ResolvedContextProps) {
  const projectKeys = new Set(activeVariables(projectEnvironment?.variables).map((row) => row.key));
  const globalKeys = new Set(activeVariables(globalEnvironment?.variables).map((row) => row.key));
  const projectCount = projectEnvironment ? activeVariables(projectEnvironment.variables).length : 0;
  const globalCount = globalEnvironment ? activeVariables(globalEnvironment.variables).length : 0;
  return (
    <>
      <section className="card">
        <div className="card-head">
          <div className="card-titles">
            <h2>Active Runtime Context</h2>
            <p>Variables currently evaluated and injected into requests for this workspace.</p>
          </div>
          <button type="button" className="button button-ghost" disabled={refreshing} onClick={onRefresh}>
            <RefreshCw size={14} className={refreshing ? 'spinning' : undefined} aria-hidden="true" />
            Refresh
          </button>
        </div>
        <div className="card-content env-tiles">
          <ContextTile
            label="Active Project Environment"
            icon={<Folder size={14} aria-hidden="true" />}
            environment={projectEnvironment}
            count={projectCount}
          />
          <ContextTile
            label="Active Global Environment"
            icon={<Globe size={14} aria-hidden="true" />}
            environment={globalEnvironment}
            count={globalCount}
          />
        </div>
      </section>
      <section className="card">
        <div className="card-head">
          <div className="card-titles">
            <h2>Resolved Variables List</h2>
          </div>
        </div>
        <div className="card-content">
          {resolved.size === 0 ? (
            <p className="env-resolved-empty">
              No variables are currently active. Activate an environment above to use variables like <code>{'{{my_var}}'}</code> in your
              requests.
            </p>
          ) : (
            <table className="env-resolved-table">
              <thead>
                <tr>
                  <th>Variable</th>
                  <th>Effective Value</th>
                  <th>Source Scope</th>
                </tr>
              </thead>
              <tbody>
                {[...resolved].map(([name, value]) => (
                  <tr key={name}>
                    <td>
                      <code>{`{{${name}}}`}</code>
                    </td>
                    <td className="env-resolved-value">{value}</td>
                    <td>{sourceScope(name, projectKeys, globalKeys)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          )}
        </div>
      </section>
    </>
  );
}
