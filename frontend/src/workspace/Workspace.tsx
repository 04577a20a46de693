import type { ProjectRecord } from '../stores/ProjectStore';

export default function Workspace({ project }: { project: ProjectRecord }) {
  return (
    <section className="workspace-placeholder">
      <h1>{project.name}</h1>
      <p>Requests</p>
    </section>
  );
}
