export const AppInfo = {
  name: 'Lumotern',
  version: '0.3.1',
  year: '2026',
} as const;
