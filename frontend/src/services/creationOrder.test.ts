import { useTestHost } from '../../tests/host';
import { newId } from '../lib/ids';
import { EnvironmentService } from './EnvironmentService';
import { ProjectService } from './ProjectService';
import { run, seedGlobalEnvironment, seedProjectEnvironment } from './testing/database';

useTestHost();

// created_at has one-second steps: rows made within the same second must still list newest first,
// the same way at every load.
const SAME_SECOND = '2001-02-03 04:05:06';
const COUNT = 6;

interface Listing {
  what: string;
  seed: (index: number) => Promise<string>;
  list: () => Promise<readonly { id?: string; uid?: string }[]>;
}

const projectOfEnvironments = newId();

const listings: Listing[] = [
  {
    what: 'projects',
    seed: async (index) => {
      const uid = newId();
      await run('INSERT INTO projects (uid, name, created_at) VALUES ($1, $2, $3)', [uid, `tie ${index}`, SAME_SECOND]);
      return uid;
    },
    list: async () => (await ProjectService.getInstance()).getProjects(),
  },
  {
    what: 'project environments',
    seed: (index) => seedProjectEnvironment(projectOfEnvironments, `tie ${index}`, [], SAME_SECOND),
    list: async () => (await EnvironmentService.getInstance()).getProjectEnvironments(projectOfEnvironments),
  },
  {
    what: 'global environments',
    seed: (index) => seedGlobalEnvironment(`tie ${index}`, [], SAME_SECOND),
    list: async () => (await EnvironmentService.getInstance()).getGlobalEnvironments(),
  },
];

describe.each(listings)('$what created within one second', ({ seed, list }) => {
  it('come back newest created first, in the same order at every load', async () => {
    const created: string[] = [];
    for (let index = 0; index < COUNT; index += 1) created.push(await seed(index));
    const seeded = new Set(created);
    const order = async () => (await list()).map((row) => row.uid ?? row.id ?? '').filter((key) => seeded.has(key));

    const newestFirst = [...created].reverse();
    expect(await order()).toEqual(newestFirst);
    expect(await order()).toEqual(newestFirst);
  });
});
