import { useEffect, useRef, useState } from 'react';
import { Select, type SelectOption } from '../../frame/Select';
import { notify } from '../../lib/notify';
import { EnvironmentManager } from '../../services/EnvironmentManager';
import { referenceTo } from './references';
import { environmentKey, findEnvironment, type VariableFormOpening } from './variableForm';
import { lookupVariableSource, withVariableSet, type EnvironmentsView } from './variableSource';
import './variables.css';

interface VariableFormProps {
  projectId: string;
  opening: VariableFormOpening;
  view: EnvironmentsView;
  onClose: () => void;
  onSaved: () => void;
}

export function VariableForm({ projectId, opening, view, onClose, onSaved }: VariableFormProps) {
  const [environment, setEnvironment] = useState(environmentKey(opening.environment));
  const [value, setValue] = useState(opening.value);
  const [environmentTouched, setEnvironmentTouched] = useState(false);
  const [valueTouched, setValueTouched] = useState(false);
  const [saving, setSaving] = useState(false);
  const valueRef = useRef<HTMLInputElement>(null);
  const firstView = useRef(view);

  useEffect(() => {
    valueRef.current?.focus();
  }, []);

  // Changes to the environments while open are followed, except where the user has chosen.
  useEffect(() => {
    if (firstView.current === view) return;
    firstView.current = view;
    const source = lookupVariableSource(view, opening.name);
    if (!environmentTouched) setEnvironment(environmentKey(source.environment));
    if (!valueTouched) setValue(source.value);
  }, [view, opening.name, environmentTouched, valueTouched]);

  const options: SelectOption[] = [
    { value: '', label: 'Select environment...' },
    ...view.projectEnvironments.map((record) => ({ value: environmentKey(record), label: `Project: ${record.name}` })),
    ...view.globalEnvironments.map((record) => ({ value: environmentKey(record), label: `Global: ${record.name}` })),
  ];

  const submit = async () => {
    if (saving) return;
    if (environment === '') {
      notify.warning('Select an environment first');
      return;
    }
    const target = findEnvironment(view, environment);
    if (!target) return;
    setSaving(true);
    try {
      const variables = withVariableSet(target.variables, opening.name, value);
      await EnvironmentManager.updateEnvironmentVariables(
        target.scope,
        target.id,
        variables,
        target.scope === 'project' ? projectId : null,
      );
      notify.success(`Variable ${referenceTo(opening.name)} ${opening.mode === 'add' ? 'added' : 'updated'}`);
      onClose();
      onSaved();
    } catch (error) {
      console.error('Failed to add variable:', error);
      notify.error('Failed to add variable');
      setSaving(false);
    }
  };

  const verb = opening.mode === 'add' ? 'Add' : 'Update';
  return (
    <div className="variable-form" role="group" aria-label={`${verb} variable ${opening.name}`}>
      <div className="variable-form-heading">
        <span className="variable-form-verb">{verb}</span> variable{' '}
        <code className="variable-form-reference">{referenceTo(opening.name)}</code>
      </div>
      <div className="variable-form-row">
        <Select
          className="variable-form-environment"
          aria-label="Environment"
          value={environment}
          options={options}
          onChange={(next) => {
            setEnvironmentTouched(true);
            setEnvironment(next);
          }}
        />
        <input
          ref={valueRef}
          className="ws-input variable-form-value"
          aria-label="Value"
          placeholder={opening.name === 'baseUrl' ? 'http://localhost:3000' : 'Value'}
          value={value}
          spellCheck={false}
          onChange={(event) => {
            setValueTouched(true);
            setValue(event.target.value);
          }}
          onKeyDown={(event) => {
            if (event.key === 'Enter') {
              event.preventDefault();
              void submit();
            } else if (event.key === 'Escape') {
              event.preventDefault();
              onClose();
            }
          }}
        />
        <button type="button" className="button button-primary variable-form-button" disabled={saving} onClick={() => void submit()}>
          {verb}
        </button>
        <button type="button" className="button button-ghost variable-form-button" onClick={onClose}>
          Cancel
        </button>
      </div>
    </div>
  );
}
