import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Check, Copy, Database, FolderTree, Save, Send, ShieldAlert, SlidersHorizontal } from 'lucide-react';
import { ProjectPageHeader } from '../frame/ProjectPageHeader';
import { DeleteProjectDialog } from '../home/DeleteProjectDialog';
import { ProjectManager } from '../services/ProjectManager';
import type { ProjectRecord } from '../stores/ProjectStore';
import { ACCENT_PALETTE, DEFAULT_ACCENT } from './accentPalette';
import { useProjectStats } from './useProjectStats';
import '../styles/pages.css';
import '../styles/project-settings.css';

interface ProjectSettingsPageProps {
  project: ProjectRecord;
  onNavigateToRequests: () => void;
  onNavigateToEnvironments: () => void;
}

const SAVED_BADGE_MS = 3000;
const COPIED_MS = 2000;

const dateTime = new Intl.DateTimeFormat(undefined, { dateStyle: 'medium', timeStyle: 'short' });

function formatDate(value: string): string {
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? value : dateTime.format(date);
}

// Timers of this page end with it.
function useTimers() {
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());
  useEffect(() => {
    const pending = timers.current;
    return () => pending.forEach(clearTimeout);
  }, []);
  return (run: () => void, ms: number) => {
    const timer = setTimeout(() => {
      timers.current.delete(timer);
      run();
    }, ms);
    timers.current.add(timer);
  };
}

function StatTile({ label, icon, value, loading }: { label: string; icon: ReactNode; value: number; loading: boolean }) {
  return (
    <div className="ps-stat" role="group" aria-label={label}>
      <span className="ps-stat-label">
        {icon}
        {label}
      </span>
      <strong className="ps-stat-value">{loading ? '—' : value}</strong>
    </div>
  );
}

export default function ProjectSettingsPage({ project, onNavigateToRequests, onNavigateToEnvironments }: ProjectSettingsPageProps) {
  const [name, setName] = useState(project.name);
  const [description, setDescription] = useState(project.description ?? '');
  const [accent, setAccent] = useState(project.iconColor || DEFAULT_ACCENT);
  const [saving, setSaving] = useState(false);
  const savingRef = useRef(false);
  const [savedBadge, setSavedBadge] = useState(false);
  const [copied, setCopied] = useState(false);
  const [deleteOpen, setDeleteOpen] = useState(false);
  const stats = useProjectStats(project.uid);
  const later = useTimers();

  // A saved (or otherwise changed) record sets the form again.
  useEffect(() => {
    setName(project.name);
    setDescription(project.description ?? '');
    setAccent(project.iconColor || DEFAULT_ACCENT);
  }, [project.uid, project.name, project.description, project.iconColor]);

  const save = async () => {
    const trimmed = name.trim();
    if (trimmed === '' || savingRef.current) return;
    savingRef.current = true;
    setSaving(true);
    setSavedBadge(false);
    try {
      await ProjectManager.updateProject(project.uid, { name: trimmed, description: description.trim(), iconColor: accent });
      setSavedBadge(true);
      later(() => setSavedBadge(false), SAVED_BADGE_MS);
    } catch (error) {
      console.error('Failed to update project settings:', error);
    } finally {
      savingRef.current = false;
      setSaving(false);
    }
  };

  const copyUid = async () => {
    try {
      await navigator.clipboard.writeText(project.uid);
      setCopied(true);
      later(() => setCopied(false), COPIED_MS);
    } catch (error) {
      console.error('Failed to copy UID:', error);
    }
  };

  return (
    <div className="project-page page-column">
      <ProjectPageHeader
        title="Project Settings"
        description="Configuration and workspace preferences for"
        projectName={project.name}
        icon={<SlidersHorizontal size={20} />}
        iconColor={accent}
        onNavigateToRequests={onNavigateToRequests}
        actions={
          savedBadge && (
            <span className="saved-badge" role="status">
              <Check size={14} aria-hidden="true" />
              Changes saved
            </span>
          )
        }
      />
      <div className="page-body">
        <section className="card" aria-label="General Information">
          <div className="card-head">
            <div className="card-titles">
              <h2>General Information</h2>
              <p>Customize your project identity and appearance.</p>
            </div>
          </div>
          <form
            className="card-content ps-form"
            onSubmit={(event) => {
              event.preventDefault();
              void save();
            }}
          >
            <label className="field">
              <span className="field-label">
                Project Name <span className="field-required">*</span>
              </span>
              <input required placeholder="Enter project name" value={name} onChange={(event) => setName(event.target.value)} />
            </label>
            <label className="field">
              <span className="field-label">Description (optional)</span>
              <textarea
                rows={3}
                placeholder="Add a brief description for this workspace"
                value={description}
                onChange={(event) => setDescription(event.target.value)}
              />
            </label>
            <div className="field">
              <span className="field-label">Accent Color</span>
              <div className="ps-swatches" role="radiogroup" aria-label="Accent Color">
                {ACCENT_PALETTE.map((swatch) => {
                  const chosen = swatch.value === accent;
                  return (
                    <button
                      key={swatch.value}
                      type="button"
                      role="radio"
                      aria-checked={chosen}
                      aria-label={swatch.label}
                      title={swatch.label}
                      className={`ps-swatch${chosen ? ' ps-swatch-chosen' : ''}`}
                      style={{ backgroundColor: swatch.value }}
                      onClick={() => setAccent(swatch.value)}
                    >
                      {chosen && <Check size={14} aria-hidden="true" />}
                    </button>
                  );
                })}
              </div>
            </div>
            <hr className="card-rule" />
            <div className="ps-form-actions">
              <button type="submit" className="button button-primary" disabled={saving || name.trim() === ''}>
                <Save size={14} aria-hidden="true" />
                {saving ? 'Saving...' : 'Save changes'}
              </button>
            </div>
          </form>
        </section>

        <section className="card" aria-label="Workspace Overview">
          <div className="card-head">
            <div className="card-titles">
              <h2>Workspace Overview</h2>
              <p>Resource metrics and metadata for this local workspace.</p>
            </div>
          </div>
          <div className="card-content">
            <div className="ps-stats">
              <StatTile label="Requests" icon={<Send size={14} aria-hidden="true" />} value={stats.requests} loading={stats.loading} />
              <StatTile label="Collections" icon={<FolderTree size={14} aria-hidden="true" />} value={stats.folders} loading={stats.loading} />
              <StatTile label="Environments" icon={<Database size={14} aria-hidden="true" />} value={stats.environments} loading={stats.loading} />
            </div>
            <hr className="card-rule" />
            <dl className="ps-meta">
              <div className="ps-meta-row">
                <dt>Project Identifier (UID)</dt>
                <dd>
                  <code>{project.uid}</code>
                  <button type="button" className="icon-button" title="Copy UID" aria-label="Copy UID" onClick={() => void copyUid()}>
                    {copied ? <Check size={14} className="ps-copied" aria-hidden="true" /> : <Copy size={14} aria-hidden="true" />}
                  </button>
                </dd>
              </div>
              {project.created_at && (
                <div className="ps-meta-row">
                  <dt>Created At</dt>
                  <dd>{formatDate(project.created_at)}</dd>
                </div>
              )}
              {project.lastOpenAt && (
                <div className="ps-meta-row">
                  <dt>Last Opened</dt>
                  <dd>{formatDate(project.lastOpenAt)}</dd>
                </div>
              )}
            </dl>
          </div>
        </section>

        <section className="card" aria-label="Environments & Variables">
          <div className="card-head">
            <div className="card-titles">
              <h2>Environments & Variables</h2>
              <p>Configure project-specific variables and inspect active resolved context.</p>
            </div>
            <button type="button" className="button button-ghost" onClick={onNavigateToEnvironments}>
              <Database size={14} aria-hidden="true" />
              Open Environments & Variables
            </button>
          </div>
        </section>

        <section className="card ps-danger" aria-label="Danger Zone">
          <div className="card-head">
            <ShieldAlert size={18} className="ps-danger-icon" aria-hidden="true" />
            <div className="card-titles">
              <h2>Danger Zone</h2>
              <p>
                Deleting this project removes all associated requests, collections, and environments from your local SQLite database. This
                action cannot be reversed.
              </p>
            </div>
            <button type="button" className="button button-danger" onClick={() => setDeleteOpen(true)}>
              Delete this project
            </button>
          </div>
        </section>
      </div>
      <DeleteProjectDialog
        isOpen={deleteOpen}
        projectName={project.name}
        onClose={() => setDeleteOpen(false)}
        onConfirm={() => ProjectManager.deleteProject(project.uid)}
      />
    </div>
  );
}
