import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

export default defineConfig({
  plugins: [react()],
  base: './',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // The host embeds every file; no source maps in the executable.
    sourcemap: false,
  },
  test: {
    environment: 'jsdom',
    globals: true,
    include: ['src/**/*.test.{ts,tsx}', 'tests/**/*.test.{ts,tsx}'],
    setupFiles: ['tests/setup.ts'],
    // Starts one lumotern-web (../build/lumotern-web, or LUMOTERN_WEB_BIN) with a fresh database.
    globalSetup: ['tests/globalSetup.ts'],
  },
});
