import { mediaFileName } from './mediaFileName';

test.each([
  ['application/pdf', 'response.pdf'],
  ['image/jpeg', 'response.jpg'],
  ['image/svg+xml', 'response.svg'],
  ['image/png', 'response.png'],
  ['video/x-msvideo', 'response.xmsvideo'],
  ['video/mp4', 'response.mp4'],
  ['image/vnd.microsoft.icon', 'response.vndmicrosofticon'],
  ['image/', 'response.bin'],
  ['image/+++', 'response.bin'],
  ['', 'response.bin'],
])('%s is saved as %s', (mimeType, name) => {
  expect(mediaFileName(mimeType)).toBe(name);
});
