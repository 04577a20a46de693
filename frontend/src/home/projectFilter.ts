interface NamedProject {
  name: string;
}

export function filterProjects<T extends NamedProject>(projects: readonly T[], searchText: string): readonly T[] {
  const needle = searchText.trim().toLowerCase();
  if (!needle) return projects;
  return projects.filter((project) => project.name.toLowerCase().includes(needle));
}

export function countingLine(totalCount: number, matchCount: number, searchText: string): string {
  const shownSearch = searchText.trim();
  if (shownSearch) return `${matchCount} ${matchCount === 1 ? 'match' : 'matches'} for “${shownSearch}”`;
  return `${totalCount} ${totalCount === 1 ? 'workspace' : 'workspaces'}, ready when you are.`;
}
