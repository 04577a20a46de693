import { render, screen, waitFor, within } from '@testing-library/react';
import { useProjectStore, type ProjectRecord } from '../stores/ProjectStore';
import { ProjectsHome } from './ProjectsHome';

function project(uid: string, name: string): ProjectRecord {
  return { uid, name, description: '', iconColor: '#112233', lastOpenAt: null };
}

const projects = [project('1', 'payments api'), project('2', 'Billing'), project('3', 'Payments Admin')];

function renderHome(searchFilter: string) {
  return render(<ProjectsHome searchFilter={searchFilter} onCreateProject={() => {}} />);
}

function cardNames(): string[] {
  return screen.queryAllByRole('heading', { level: 3 }).map((heading) => heading.textContent ?? '');
}

// jsdom lays nothing out; the grid draws the rows that fit in its scroller's height.
beforeAll(() => {
  vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(720);
  vi.spyOn(Element.prototype, 'clientWidth', 'get').mockReturnValue(1280);
});

afterAll(() => {
  vi.restoreAllMocks();
});

describe('ProjectsHome filtering', () => {
  beforeEach(() => useProjectStore.setState({ projects, activeProjectId: null }));

  it.each([
    ['', ['payments api', 'Billing', 'Payments Admin'], '3 workspaces, ready when you are.'],
    ['   ', ['payments api', 'Billing', 'Payments Admin'], '3 workspaces, ready when you are.'],
    ['  PAYMENTS ', ['payments api', 'Payments Admin'], '2 matches for “PAYMENTS”'],
    ['bill', ['Billing'], '1 match for “bill”'],
  ])('search %j', async (search, names, line) => {
    renderHome(search);
    await waitFor(() => expect(cardNames()).toEqual(names));
    expect(screen.getByText(line)).toBeInTheDocument();
    expect(screen.getByRole('button', { name: /Create a new project/ })).toBeInTheDocument();
  });

  it('searches names only and hides the grid and the create tile when nothing matches', () => {
    useProjectStore.setState({ projects: [{ ...project('9', 'Alpha'), description: 'zebra' }] });
    renderHome('zebra');
    expect(screen.getByText('0 matches for “zebra”')).toBeInTheDocument();
    expect(screen.getByText('No project matches that search')).toBeInTheDocument();
    expect(cardNames()).toEqual([]);
    expect(screen.queryByRole('button', { name: /Create a new project/ })).not.toBeInTheDocument();
  });

  it('counts a single project in the singular', () => {
    useProjectStore.setState({ projects: [project('1', 'Solo')] });
    renderHome('');
    expect(screen.getByText('1 workspace, ready when you are.')).toBeInTheDocument();
  });

  it('shows the welcome view when there are no projects, whatever the search', () => {
    useProjectStore.setState({ projects: [], projectsLoaded: true });
    renderHome('anything');
    const welcome = screen.getByRole('heading', { name: 'Your API work starts here.' });
    expect(welcome).toBeInTheDocument();
    expect(screen.getByRole('img', { name: 'Lumotern resting calmly' })).toBeInTheDocument();
    expect(screen.queryByText(/ready when you are/)).not.toBeInTheDocument();
    expect(within(document.body).queryByText('Your projects')).not.toBeInTheDocument();
  });

  it('shows a quiet loading state, not the welcome view, while the first load runs', async () => {
    useProjectStore.setState({ projects: [], projectsLoaded: false });
    const { rerender } = renderHome('');
    expect(screen.getByRole('status')).toHaveTextContent('Loading projects…');
    expect(screen.queryByText('Your API work starts here.')).not.toBeInTheDocument();
    expect(screen.queryByText('Create your first project')).not.toBeInTheDocument();

    useProjectStore.setState({ projects });
    rerender(<ProjectsHome searchFilter="" onCreateProject={() => {}} />);
    await waitFor(() => expect(cardNames()).toEqual(['payments api', 'Billing', 'Payments Admin']));
    expect(screen.queryByRole('status')).not.toBeInTheDocument();
  });
});
