import { Select } from '../../frame/Select';
import type { ResolvedVariables } from '../../lib/variableSet';
import { VariableField } from '../variables/VariableField';
import { authDataOf, type AuthConfig, type AuthType } from './workingCopy';

const AUTH_TYPES: ReadonlyArray<{ value: AuthType; label: string }> = [
  { value: 'none', label: 'No Auth' },
  { value: 'bearer', label: 'Bearer Token' },
  { value: 'basic', label: 'Basic Auth' },
  { value: 'apikey', label: 'API Key' },
];

const ADD_TO = [
  { value: 'header', label: 'Header' },
  { value: 'query', label: 'Query Params' },
];

const AUTH_FOCUS_DELAY_MS = 150;

interface AuthEditorProps {
  auth: AuthConfig;
  onChange: (auth: AuthConfig) => void;
  names: readonly string[];
  resolved: ResolvedVariables;
}

function isAuthType(value: string): value is AuthType {
  return AUTH_TYPES.some((type) => type.value === value);
}

export function AuthEditor({ auth, onChange, names, resolved }: AuthEditorProps) {
  const type = isAuthType(auth.auth_type) ? auth.auth_type : 'none';
  const data = authDataOf(auth);

  // A new type starts from empty data: what the former type held is dropped.
  const chooseType = (next: string) => {
    if (!isAuthType(next)) return;
    onChange(next === 'apikey' ? { auth_type: next, auth_data: { add_to: 'header' } } : { auth_type: next, auth_data: {} });
  };
  const setField = (key: string, value: string) => onChange({ ...auth, auth_data: { ...data, [key]: value } });

  const field = (key: string, label: string, placeholder: string, options: { masked?: boolean; multiline?: boolean } = {}) => (
    <label className={`auth-field${options.multiline ? ' auth-field-grow' : ''}`}>
      <span className="auth-label">{label}</span>
      <VariableField
        className="auth-input"
        ariaLabel={label}
        placeholder={placeholder}
        value={data[key] ?? ''}
        names={names}
        resolved={resolved}
        masked={options.masked}
        multiline={options.multiline}
        focusDelayMs={AUTH_FOCUS_DELAY_MS}
        onChange={(value) => setField(key, value)}
      />
    </label>
  );

  return (
    <div className="auth-editor">
      <div className="auth-field auth-type-field">
        <span className="auth-label">Auth Type</span>
        <Select className="auth-type" aria-label="Auth Type" value={type} options={AUTH_TYPES} onChange={chooseType} />
      </div>
      {type === 'none' && <p className="auth-none">This request does not use any authorization.</p>}
      {type === 'bearer' && field('token', 'Token', 'Bearer Token', { multiline: true })}
      {type === 'basic' && (
        <>
          {field('username', 'Username', 'Username')}
          {field('password', 'Password', 'Password', { masked: true })}
        </>
      )}
      {type === 'apikey' && (
        <>
          {field('key', 'Key', 'API Key name')}
          {field('value', 'Value', 'API Key value')}
          <div className="auth-field">
            <span className="auth-label">Add to</span>
            <Select
              className="auth-type"
              aria-label="Add to"
              value={data.add_to ?? 'header'}
              options={ADD_TO}
              onChange={(value) => setField('add_to', value)}
            />
          </div>
        </>
      )}
    </div>
  );
}
