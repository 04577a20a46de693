import { environmentLabel } from './environmentLabel';

const local = { id: 'p1', name: 'Local' };
const staging = { id: 'p2', name: 'Staging' };
const shared = { id: 'g1', name: 'Shared' };

describe('environmentLabel', () => {
  it.each([
    ['project and global', 'p2', 'g1', { main: 'Staging', second: '+ Shared global', active: true }],
    ['project only', 'p1', null, { main: 'Local', second: null, active: true }],
    ['global only', null, 'g1', { main: 'Shared', second: null, active: true }],
    ['neither', null, null, { main: 'No environment', second: null, active: false }],
    ['ids naming nothing loaded', 'gone', 'gone-too', { main: 'No environment', second: null, active: false }],
    ['stale project id with a global', 'gone', 'g1', { main: 'Shared', second: null, active: true }],
  ])('%s', (_case, projectId, globalId, expected) => {
    expect(environmentLabel([local, staging], projectId, [shared], globalId)).toEqual(expected);
  });
});
