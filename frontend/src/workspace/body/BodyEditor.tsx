import { useId } from 'react';
import type { ResolvedVariables } from '../../lib/variableSet';
import { FormTable } from './FormTable';
import { JsonBodyEditor } from './JsonBodyEditor';
import { RawBodyEditor } from './RawBodyEditor';
import { reindentJson } from './formRows';
import './body.css';

export const BODY_TYPES = [
  { value: 'none', label: 'None' },
  { value: 'json', label: 'JSON' },
  { value: 'form-data', label: 'Form Data' },
  { value: 'x-www-form-urlencoded', label: 'x-www-form-urlencoded' },
  { value: 'raw', label: 'Raw' },
] as const;

interface BodyEditorProps {
  body: string;
  bodyType: string;
  updateBody: (text: string) => void;
  updateBodyType: (type: string) => void;
  names: readonly string[];
  resolved: ResolvedVariables;
}

export function BodyEditor({ body, bodyType, updateBody, updateBodyType, names, resolved }: BodyEditorProps) {
  const groupName = useId();
  const choose = (type: string) => {
    if (type === 'json' && body !== '') {
      const printed = reindentJson(body);
      if (printed !== null) updateBody(printed);
    }
    updateBodyType(type);
  };

  return (
    <div className="body-editor">
      <div className="body-types" role="radiogroup" aria-label="Body type">
        {BODY_TYPES.map((type) => (
          <label key={type.value} className={`body-type${bodyType === type.value ? ' body-type-current' : ''}`}>
            <input
              type="radio"
              name={groupName}
              value={type.value}
              checked={bodyType === type.value}
              onChange={() => choose(type.value)}
            />
            <span>{type.label}</span>
          </label>
        ))}
      </div>
      <div className="body-content">
        {bodyType === 'json' && <JsonBodyEditor value={body} onChange={updateBody} />}
        {(bodyType === 'form-data' || bodyType === 'x-www-form-urlencoded') && (
          <FormTable key={bodyType} variant={bodyType} body={body} onBodyChange={updateBody} names={names} resolved={resolved} />
        )}
        {bodyType === 'raw' && <RawBodyEditor value={body} onChange={updateBody} />}
        {bodyType !== 'json' && bodyType !== 'form-data' && bodyType !== 'x-www-form-urlencoded' && bodyType !== 'raw' && (
          <p className="body-none">This request does not have a body</p>
        )}
      </div>
    </div>
  );
}
