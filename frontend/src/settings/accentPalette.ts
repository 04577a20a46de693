export const DEFAULT_ACCENT = '#245f92';

export const ACCENT_PALETTE: readonly { label: string; value: string }[] = [
  { label: 'Lumotern Blue', value: '#245f92' },
  { label: 'Copper Warm', value: '#b8753a' },
  { label: 'Forest Emerald', value: '#15803d' },
  { label: 'Royal Purple', value: '#9333ea' },
  { label: 'Amber Sun', value: '#d97706' },
  { label: 'Slate Neutral', value: '#475569' },
  { label: 'Ruby Crimson', value: '#b91c1c' },
];
