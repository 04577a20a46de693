import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useTestHost } from '../../tests/host';
import { newId } from '../lib/ids';
import { activeProjectEnvironmentRow, run, seedProjectEnvironment } from '../services/testing/database';
import { useEnvironmentStore, type EnvironmentRecord } from '../stores/EnvironmentStore';
import { useProjectStore, type ProjectRecord } from '../stores/ProjectStore';
import { TitleBar } from './TitleBar';

useTestHost();

function project(name: string): ProjectRecord {
  return { uid: newId(), name, description: '', iconColor: '', lastOpenAt: null };
}

function globalEnvironment(name: string): EnvironmentRecord {
  return { id: newId(), project_id: null, name, variables: '[]', scope: 'global' };
}

function renderBar(onProjectSelected = vi.fn()) {
  render(
    <TitleBar
      searchTerm=""
      onSearchChange={() => {}}
      onOpenSettings={() => {}}
      onOpenCreateProject={() => {}}
      onProjectSelected={onProjectSelected}
    />,
  );
  return onProjectSelected;
}

const selector = () => document.querySelector('.environment-selector') as HTMLButtonElement;

beforeEach(() => {
  useProjectStore.setState({ projects: [], activeProjectId: null });
  useEnvironmentStore.setState({
    projectEnvironmentsByProject: {},
    activeProjectEnvironmentIdByProject: {},
    globalEnvironments: [],
    activeGlobalEnvironmentId: null,
  });
});

describe('environment selector', () => {
  it('is disabled without an open project and shows an active loaded global, else "No environment"', async () => {
    const shared = globalEnvironment('Shared');
    useEnvironmentStore.setState({ globalEnvironments: [shared], activeGlobalEnvironmentId: shared.id });
    renderBar();
    expect(selector()).toBeDisabled();
    expect(selector()).toHaveTextContent('Shared');
    expect(selector().querySelector('.status-dot')).toHaveClass('status-dot-blue');

    useEnvironmentStore.setState({ activeGlobalEnvironmentId: 'not-loaded' });
    await waitFor(() => {
      expect(selector()).toHaveTextContent('No environment');
      expect(selector().querySelector('.status-dot')).toHaveClass('status-dot-grey');
    });
  });

  it('loads the opened project, shows its active environment and toggles it through the menu', async () => {
    const user = userEvent.setup();
    const payments = project('Payments');
    const stagingId = await seedProjectEnvironment(payments.uid, 'Staging', [], '2026-01-01 10:00:00');
    const localId = await seedProjectEnvironment(payments.uid, 'Local', [], '2026-01-02 10:00:00');
    await run('INSERT INTO active_project_environments (project_id, environment_id) VALUES ($1, $2)', [
      payments.uid,
      stagingId,
    ]);
    useProjectStore.setState({ projects: [payments], activeProjectId: payments.uid });
    renderBar();

    await waitFor(() => expect(selector()).toHaveTextContent('Staging'));
    await user.click(selector());
    const menu = screen.getByRole('menu', { name: 'Environments' });
    expect(within(menu).getAllByRole('menuitemcheckbox').slice(0, 2).map((item) => item.textContent)).toEqual([
      'Local',
      'Staging',
    ]);
    expect(within(menu).getByRole('menuitemcheckbox', { name: 'Staging' })).toHaveAttribute('aria-checked', 'true');

    // Choosing the active one switches it off.
    await user.click(within(menu).getByRole('menuitemcheckbox', { name: 'Staging' }));
    expect(screen.queryByRole('menu')).not.toBeInTheDocument();
    await waitFor(async () => expect(await activeProjectEnvironmentRow(payments.uid)).toBeUndefined());
    await waitFor(() => expect(selector()).not.toHaveTextContent('Staging'));

    await user.click(selector());
    await user.click(screen.getByRole('menuitemcheckbox', { name: 'Local' }));
    await waitFor(async () => expect(await activeProjectEnvironmentRow(payments.uid)).toBe(localId));
    await waitFor(() => expect(selector()).toHaveTextContent('Local'));
  });

  it('shows the project environment with the active global on a second line', async () => {
    const orders = project('Orders');
    await seedProjectEnvironment(orders.uid, 'Local', [], '2026-01-02 10:00:00');
    useProjectStore.setState({ projects: [orders], activeProjectId: orders.uid });
    renderBar();
    await waitFor(() => expect(selector()).toHaveTextContent('Local'));

    // Global selection set in the store only: the database's globals are shared with other suites.
    const shared = globalEnvironment('Shared');
    useEnvironmentStore.setState({ globalEnvironments: [shared], activeGlobalEnvironmentId: shared.id });
    await waitFor(() => expect(selector()).toHaveTextContent('Local+ Shared global'));
  });
});

describe('project switcher and brand', () => {
  it('reopens the chosen project, goes home from "All projects" and the brand, and runs the selection action each time', async () => {
    const user = userEvent.setup();
    const alpha = project('Alpha');
    const beta = project('Beta');
    useProjectStore.setState({ projects: [alpha, beta], activeProjectId: alpha.uid });
    const onProjectSelected = renderBar();

    await user.click(screen.getByRole('button', { name: 'Alpha' }));
    const menu = screen.getByRole('menu', { name: 'Projects' });
    expect(within(menu).getByRole('menuitemradio', { name: 'Alpha' })).toHaveAttribute('aria-checked', 'true');
    await user.click(within(menu).getByRole('menuitemradio', { name: 'Alpha' }));
    expect(useProjectStore.getState().activeProjectId).toBe(alpha.uid);
    expect(onProjectSelected).toHaveBeenCalledTimes(1);

    await user.click(screen.getByRole('button', { name: 'Alpha' }));
    await user.click(screen.getByRole('menuitemradio', { name: 'All projects' }));
    expect(useProjectStore.getState().activeProjectId).toBeNull();
    expect(screen.getByRole('button', { name: 'Select project' })).toHaveAttribute('title', 'Select a project');

    useProjectStore.setState({ activeProjectId: beta.uid });
    await user.click(screen.getByRole('button', { name: 'Go to all projects' }));
    expect(useProjectStore.getState().activeProjectId).toBeNull();
    expect(onProjectSelected).toHaveBeenCalledTimes(3);
  });

  it('keeps a menu open on a press inside the bar and closes it on a press outside', async () => {
    const user = userEvent.setup();
    render(
      <>
        <p>outside the bar</p>
        <TitleBar
          searchTerm=""
          onSearchChange={() => {}}
          onOpenSettings={() => {}}
          onOpenCreateProject={() => {}}
          onProjectSelected={() => {}}
        />
      </>,
    );
    await user.click(screen.getByRole('button', { name: 'Select project' }));
    await user.click(screen.getByRole('searchbox', { name: 'Search projects' }));
    expect(screen.getByRole('menu', { name: 'Projects' })).toBeInTheDocument();
    await user.click(screen.getByText('outside the bar'));
    expect(screen.queryByRole('menu')).not.toBeInTheDocument();
  });
});

describe('window controls without the window shell', () => {
  it('do nothing and stay in the normal state', async () => {
    const user = userEvent.setup();
    renderBar();
    const group = screen.getByRole('group', { name: 'Window controls' });
    await user.click(within(group).getByRole('button', { name: 'Maximize window' }));
    expect(within(group).getByRole('button', { name: 'Maximize window' })).toBeInTheDocument();
    expect(within(group).queryByRole('button', { name: 'Restore window' })).not.toBeInTheDocument();
  });
});
