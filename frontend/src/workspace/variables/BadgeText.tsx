import type { MouseEvent } from 'react';
import type { ResolvedVariables } from '../../lib/variableSet';
import { splitReferences } from './references';
import { maskText, VariableBadge } from './VariableBadge';

interface BadgeTextProps {
  text: string;
  resolved: ResolvedVariables;
  masked?: boolean;
  onBadgeClick?: (name: string, exists: boolean, event: MouseEvent<HTMLSpanElement>) => void;
}

// Literal stretches as text and each reference as a badge with its bare name.
export function BadgeText({ text, resolved, masked = false, onBadgeClick }: BadgeTextProps) {
  return (
    <>
      {splitReferences(text).map((part, index) =>
        part.kind === 'text' ? (
          <span key={index}>{masked ? maskText(part.text) : part.text}</span>
        ) : (
          <VariableBadge
            key={index}
            name={part.name}
            value={resolved.get(part.name)}
            masked={masked}
            onClick={onBadgeClick ? (event) => onBadgeClick(part.name, resolved.has(part.name), event) : undefined}
          />
        ),
      )}
    </>
  );
}
