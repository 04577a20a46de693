// Every row key and entry id the interface creates: a random version-4 UUID, lower-case.
export function newId(): string {
  return crypto.randomUUID();
}
