import { fireEvent, render, screen } from '@testing-library/react';
import { Modal } from './Modal';

function renderDialog() {
  render(
    <div>
      <button type="button">behind</button>
      <Modal isOpen icon={null} title="Rename" closeLabel="Close rename" onClose={() => {}}>
        <button type="button">Reset</button>
        <button type="button" disabled>
          Unavailable
        </button>
        <button type="button">Save</button>
      </Modal>
    </div>,
  );
  return {
    panel: screen.getByRole('dialog', { name: 'Rename' }),
    first: screen.getByRole('button', { name: 'Close rename' }),
    middle: screen.getByRole('button', { name: 'Reset' }),
    last: screen.getByRole('button', { name: 'Save' }),
  };
}

test.each([
  ['Tab on the last control', 'last', false, 'first'],
  ['Shift+Tab on the first control', 'first', true, 'last'],
  ['Tab on the panel itself', 'panel', false, 'first'],
  ['Shift+Tab on the panel itself', 'panel', true, 'last'],
] as const)('%s keeps the focus inside the dialog', (_label, from, shiftKey, to) => {
  const parts = renderDialog();
  parts[from].focus();
  fireEvent.keyDown(parts[from], { key: 'Tab', shiftKey });
  expect(parts[to]).toHaveFocus();
});

test('Tab between controls is left to the browser, and a disabled control is no stop', () => {
  const { middle } = renderDialog();
  middle.focus();
  // Not cancelled: the browser moves on to Save, skipping the disabled button.
  expect(fireEvent.keyDown(middle, { key: 'Tab' })).toBe(true);
  expect(middle).toHaveFocus();
});
