import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { SearchField } from './SearchField';

function Harness() {
  const [value, setValue] = useState('');
  return <SearchField value={value} onChange={setValue} />;
}

describe('SearchField', () => {
  it('clears the text and keeps the keyboard in the field, the clear button going away', () => {
    render(<Harness />);
    const field = screen.getByRole('searchbox', { name: 'Search projects' });
    fireEvent.change(field, { target: { value: 'pay' } });
    const clear = screen.getByRole('button', { name: 'Clear search' });
    clear.focus();
    fireEvent.click(clear);
    expect(field).toHaveValue('');
    expect(screen.queryByRole('button', { name: 'Clear search' })).toBeNull();
    expect(field).toHaveFocus();
  });
});
