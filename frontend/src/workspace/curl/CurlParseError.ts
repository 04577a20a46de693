// The one failure the cURL parser raises: its message is shown to the user as it stands.
export class CurlParseError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'CurlParseError';
  }
}
