import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import type { EnvironmentRecord } from '../../stores/EnvironmentStore';
import { VariableField } from './VariableField';
import { VariableForm } from './VariableForm';
import type { EnvironmentsView } from './variableSource';

const resolved = new Map([
  ['baseUrl', 'http://h'],
  ['token', ''],
]);
const names = [...resolved.keys()];

function Field({ initial, masked = false }: { initial: string; masked?: boolean }) {
  const [value, setValue] = useState(initial);
  return <VariableField value={value} onChange={setValue} names={names} resolved={resolved} ariaLabel="Field" masked={masked} />;
}

describe('VariableField', () => {
  afterEach(() => vi.useRealTimers());

  it('shows badges while unfocused, the text and suggestions while focused, and keeps them 120 ms after blur', () => {
    vi.useFakeTimers();
    render(<Field initial="Bearer {{token}} {{nope}}" />);
    const input = screen.getByLabelText('Field');
    expect(document.querySelector('[data-variable="token"]')).toHaveClass('variable-badge-existing');
    expect(document.querySelector('[data-variable="nope"]')).toHaveClass('variable-badge-missing');

    fireEvent.focus(input);
    expect(document.querySelector('.variable-field-display')).toBeNull();
    fireEvent.change(input, { target: { value: '{{ba' } });
    expect(screen.getAllByRole('option').map((option) => option.textContent)).toEqual(['{{baseUrl}}']);

    fireEvent.blur(input);
    act(() => vi.advanceTimersByTime(100));
    expect(screen.getByRole('option', { name: '{{baseUrl}}' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('option', { name: '{{baseUrl}}' }));
    expect(input).toHaveValue('{{baseUrl}}');
    act(() => vi.advanceTimersByTime(30));
    expect(screen.queryByRole('option')).toBeNull();
    expect(document.querySelector('[data-variable="baseUrl"]')).not.toBeNull();
  });

  it('masks the literal text and the hover card of a masked field', () => {
    render(<Field initial="pa{{baseUrl}}ss" masked />);
    const display = document.querySelector('.variable-field-display')!;
    expect(display.textContent).toBe('••baseUrl••');
    fireEvent.mouseEnter(document.querySelector('[data-variable="baseUrl"]')!);
    expect(screen.getByRole('tooltip')).toHaveTextContent('Resolved value••••••••');
  });
});

function environment(id: string, variables: Array<[string, string]>): EnvironmentRecord {
  return {
    id,
    scope: 'project',
    project_id: 'p',
    name: id,
    variables: JSON.stringify(variables.map(([key, value]) => ({ id: key, key, value, enabled: 1 }))),
  };
}

describe('VariableForm following the environments', () => {
  const view = (value: string, active = 'dev'): EnvironmentsView => ({
    projectEnvironments: [environment('dev', [['host', value]]), environment('prod', [['host', 'p']])],
    globalEnvironments: [],
    activeProjectEnvironmentId: active,
    activeGlobalEnvironmentId: null,
  });
  const opening = { name: 'host', mode: 'update' as const, environment: view('a').projectEnvironments[0]!, value: 'a' };

  it('takes new values and environments unless the user changed them, each separately', () => {
    const props = { projectId: 'p', opening, onClose: () => {}, onSaved: () => {} };
    const { rerender } = render(<VariableForm {...props} view={view('a')} />);
    const value = screen.getByLabelText('Value');
    expect(value).toHaveValue('a');

    rerender(<VariableForm {...props} view={view('b')} />);
    expect(value).toHaveValue('b');

    fireEvent.change(value, { target: { value: 'mine' } });
    rerender(<VariableForm {...props} view={view('c', 'prod')} />);
    expect(value).toHaveValue('mine');
    expect(screen.getByRole('button', { name: 'Environment' })).toHaveTextContent('Project: prod');
  });
});
