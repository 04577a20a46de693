// Writes the fixed console text with the error, then passes the failure on unchanged.
export async function logFailure<T>(failureText: string, run: () => Promise<T>): Promise<T> {
  try {
    return await run();
  } catch (error) {
    console.error(failureText, error);
    throw error;
  }
}
