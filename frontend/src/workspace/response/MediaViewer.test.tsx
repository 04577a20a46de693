import { render, screen } from '@testing-library/react';
import { MediaViewer } from './MediaViewer';
import { HtmlPreview } from './HtmlPreview';
import { buildPreviewDocument, PREVIEW_LIMIT_CHARS } from './previewDocument';

// jsdom has no object URLs; these stand in so that creating and releasing them can be watched.
const created: string[] = [];
const revoked: string[] = [];
beforeEach(() => {
  created.length = 0;
  revoked.length = 0;
  URL.createObjectURL = (blob: Blob) => {
    const url = `blob:test/${created.length}-${blob.type}`;
    created.push(url);
    return url;
  };
  URL.revokeObjectURL = (url: string) => {
    revoked.push(url);
  };
});

const PNG_BODY = Buffer.from('not really a png').toString('base64');

test('an image shows after decoding with its Save file link, and its bytes go with the view', async () => {
  const view = render(<MediaViewer body={PNG_BODY} mimeType="image/png" height={240} />);
  expect(screen.getByText('Loading media…')).toBeInTheDocument();
  const image = await screen.findByRole('img', { name: 'Response image' });
  expect(image).toHaveAttribute('src', created[0]);
  const save = screen.getByRole('link', { name: 'Save file' });
  expect(save).toHaveAttribute('download', 'response.png');
  expect(save).toHaveAttribute('href', created[0]);
  expect(view.container.firstElementChild).toHaveStyle({ height: '240px' });
  view.unmount();
  expect(revoked).toEqual([created[0]]);
});

test('a new body starts over and releases the bytes of the previous one', async () => {
  const view = render(<MediaViewer body={PNG_BODY} mimeType="image/png" />);
  await screen.findByRole('img', { name: 'Response image' });
  view.rerender(<MediaViewer body={Buffer.from('other').toString('base64')} mimeType="application/pdf" />);
  expect(revoked).toEqual([created[0]]);
  const pdf = await screen.findByTitle('Response PDF');
  expect(pdf).toHaveAttribute('src', created[1]);
  expect(screen.getByRole('link', { name: 'Save file' })).toHaveAttribute('download', 'response.pdf');
});

test('a video plays with controls and only its metadata loaded up front', async () => {
  const view = render(<MediaViewer body={PNG_BODY} mimeType="video/mp4" />);
  await screen.findByRole('link', { name: 'Save file' });
  const video = view.container.querySelector('video');
  expect(video).toHaveAttribute('controls');
  expect(video).toHaveAttribute('preload', 'metadata');
});

test('a body that is not base64 shows the decoding failure and offers nothing to save', async () => {
  render(<MediaViewer body="@@@@" mimeType="image/png" />);
  expect(await screen.findByText('Could not decode this media response.')).toBeInTheDocument();
  expect(screen.queryByRole('link', { name: 'Save file' })).toBeNull();
  expect(created).toEqual([]);
});

test('the preview frame is sandboxed without any permission, sends no referrer and shows the built document', () => {
  render(<HtmlPreview body="<p>hi</p>" responseUrl="http://example.com/" title="Response Preview" />);
  const frame = screen.getByTitle('Response Preview');
  expect(frame.tagName).toBe('IFRAME');
  expect(frame.getAttribute('sandbox')).toBe('');
  expect(frame).toHaveAttribute('referrerpolicy', 'no-referrer');
  expect(frame.getAttribute('srcdoc')).toBe(buildPreviewDocument('<p>hi</p>', 'http://example.com/'));
  expect(screen.queryByText(/The preview shows the first/)).toBeNull();
});

test('a page above the limit is previewed in part, and says so', () => {
  const body = `<h1>Big</h1>${'<p>row</p>'.repeat(PREVIEW_LIMIT_CHARS / 10 + 1)}`;
  render(<HtmlPreview body={body} responseUrl="" title="Response Preview" />);
  expect(screen.getByText('The preview shows the first 4 MB of this page; Response shows all of it.')).toBeInTheDocument();
  expect(screen.getByTitle('Response Preview').getAttribute('srcdoc')).toBe(buildPreviewDocument(body.slice(0, PREVIEW_LIMIT_CHARS), ''));
});
