import { useMemo } from 'react';
import { buildPreviewDocument } from './previewDocument';
import './media.css';

interface HtmlPreviewProps {
  body: string;
  responseUrl: string;
  title: string;
}

// The response rendered as a page that can load what it refers to but can run nothing, submit
// nothing and reach nothing of the application.
export function HtmlPreview({ body, responseUrl, title }: HtmlPreviewProps) {
  const document = useMemo(() => buildPreviewDocument(body, responseUrl), [body, responseUrl]);
  return <iframe className="html-preview" title={title} sandbox="" referrerPolicy="no-referrer" srcDoc={document} />;
}
