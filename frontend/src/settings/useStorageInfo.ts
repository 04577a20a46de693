import { useEffect, useState } from 'react';
import { StorageService } from '../services/StorageService';

export interface StorageInfo {
  // Lower case as the store reports it ("wal", "delete", ...); empty until known.
  journalMode: string;
  path: string;
}

const UNKNOWN: StorageInfo = { journalMode: '', path: '' };

export function useStorageInfo(): StorageInfo {
  const [info, setInfo] = useState<StorageInfo>(UNKNOWN);
  useEffect(() => {
    let current = true;
    StorageService.getInstance()
      .then(async (storage) => {
        const [journalMode, path] = await Promise.all([storage.getJournalMode(), storage.getDatabasePath()]);
        if (current) setInfo({ journalMode: journalMode.toLowerCase(), path });
      })
      .catch((error: unknown) => console.error('Failed to read storage details:', error));
    return () => {
      current = false;
    };
  }, []);
  return info;
}

export function fileNameOf(path: string): string {
  return path.split(/[\\/]/).pop() || 'lumotern.db';
}
