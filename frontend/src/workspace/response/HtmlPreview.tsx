import { useMemo } from 'react';
import { buildPreviewDocument, PREVIEW_LIMIT_CHARS, previewedPart } from './previewDocument';
import './media.css';

interface HtmlPreviewProps {
  body: string;
  responseUrl: string;
  title: string;
}

const LIMIT_MB = PREVIEW_LIMIT_CHARS / (1024 * 1024);

// The response rendered as a page that can load what it refers to but can run nothing, submit
// nothing and reach nothing of the application.
export function HtmlPreview({ body, responseUrl, title }: HtmlPreviewProps) {
  const { document, cut } = useMemo(() => {
    const part = previewedPart(body);
    return { document: buildPreviewDocument(part.shown, responseUrl), cut: part.cut };
  }, [body, responseUrl]);
  return (
    <div className="html-preview">
      {cut && <p className="html-preview-note">The preview shows the first {LIMIT_MB} MB of this page; Response shows all of it.</p>}
      <iframe className="html-preview-frame" title={title} sandbox="" referrerPolicy="no-referrer" srcDoc={document} />
    </div>
  );
}
