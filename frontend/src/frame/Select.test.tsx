import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { Select, type SelectOption } from './Select';

const options: SelectOption[] = [
  { value: 'en', label: 'English' },
  { value: 'es', label: 'Español' },
];

function Harness({ initial, onChange }: { initial: string; onChange?: (value: string) => void }) {
  const [value, setValue] = useState(initial);
  return (
    <>
      <p>outside</p>
      <Select
        value={value}
        options={options}
        aria-label="Language"
        onChange={(next) => {
          setValue(next);
          onChange?.(next);
        }}
      />
    </>
  );
}

describe('Select', () => {
  it('shows the chosen label, marks the current option and reports a choice', async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Harness initial="en" onChange={onChange} />);
    const trigger = screen.getByRole('button', { name: 'Language' });
    expect(trigger).toHaveTextContent('English');

    await user.click(trigger);
    expect(trigger).toHaveAttribute('aria-expanded', 'true');
    expect(screen.getByRole('option', { name: 'English' })).toHaveAttribute('aria-selected', 'true');
    expect(screen.getByRole('option', { name: 'Español' })).toHaveAttribute('aria-selected', 'false');

    await user.click(screen.getByRole('option', { name: 'Español' }));
    expect(onChange).toHaveBeenCalledWith('es');
    expect(screen.queryByRole('listbox')).not.toBeInTheDocument();
    expect(trigger).toHaveTextContent('Español');
  });

  it('can be driven from the keyboard', async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Harness initial="en" onChange={onChange} />);
    await user.click(screen.getByRole('button', { name: 'Language' }));
    expect(screen.getByRole('option', { name: 'English' })).toHaveFocus();
    await user.keyboard('{ArrowDown}{Enter}');
    expect(onChange).toHaveBeenCalledWith('es');
  });

  it('shows the raw value when no option matches', () => {
    render(<Harness initial="fr" />);
    expect(screen.getByRole('button', { name: 'Language' })).toHaveTextContent('fr');
  });

  it('closes without a change on a press outside and on Escape', async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Harness initial="en" onChange={onChange} />);
    const trigger = screen.getByRole('button', { name: 'Language' });

    await user.click(trigger);
    fireEvent.mouseDown(screen.getByText('outside'));
    expect(screen.queryByRole('listbox')).not.toBeInTheDocument();

    await user.click(trigger);
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('listbox')).not.toBeInTheDocument();
    expect(onChange).not.toHaveBeenCalled();
  });
});
