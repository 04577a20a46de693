// Bridge calls reject with the host's plain message text; local failures may be Error objects.
export function errorMessage(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return String(error);
}
