import { Braces, RotateCcwClock, Send, Settings } from 'lucide-react';

export type SectionId = 'requests' | 'environments' | 'history' | 'settings';

export const sections: readonly { id: SectionId; label: string; icon: typeof Send }[] = [
  { id: 'requests', label: 'Requests', icon: Send },
  { id: 'environments', label: 'Variables', icon: Braces },
  { id: 'history', label: 'History', icon: RotateCcwClock },
  { id: 'settings', label: 'Settings', icon: Settings },
];
