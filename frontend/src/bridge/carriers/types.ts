// A way of moving one bridge call to the host and its answer back.
// send resolves with the call's result or rejects with the host's plain message text.
export interface Carrier {
  kind: 'webkit' | 'http';
  send(op: string, args: unknown[]): Promise<unknown>;
}
