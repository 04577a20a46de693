import { useEffect, useState } from 'react';
import { Download } from 'lucide-react';
import { decodeBase64ToBlob, DecodeCancelled } from './base64Slices';
import { mediaFileName } from './mediaFileName';
import './media.css';

interface MediaViewerProps {
  body: string;
  mimeType: string;
  // Fills its parent when absent.
  height?: number;
}

type Decoded = { state: 'loading' } | { state: 'failed' } | { state: 'ready'; url: string };

// A base64 media body shown as an image, a video or a PDF document, with its bytes offered as a file.
export function MediaViewer({ body, mimeType, height }: MediaViewerProps) {
  const decoded = useObjectUrl(body, mimeType);
  return (
    <div className="media-viewer" style={height === undefined ? undefined : { height }}>
      {decoded.state === 'loading' && <p className="media-note">Loading media…</p>}
      {decoded.state === 'failed' && <p className="media-note media-failed">Could not decode this media response.</p>}
      {decoded.state === 'ready' && (
        <>
          <MediaShown key={decoded.url} url={decoded.url} mimeType={mimeType} />
          <div className="media-actions">
            <a className="media-save" href={decoded.url} download={mediaFileName(mimeType)}>
              <Download size={13} aria-hidden="true" />
              Save file
            </a>
          </div>
        </>
      )}
    </div>
  );
}

// Decodes the body into an object URL, released when the body or type changes or the view closes.
function useObjectUrl(body: string, mimeType: string): Decoded {
  const [decoded, setDecoded] = useState<Decoded>({ state: 'loading' });
  useEffect(() => {
    setDecoded({ state: 'loading' });
    const abort = new AbortController();
    let url: string | null = null;
    decodeBase64ToBlob(body, mimeType, abort.signal).then(
      (blob) => {
        if (abort.signal.aborted) return;
        url = URL.createObjectURL(blob);
        setDecoded({ state: 'ready', url });
      },
      (error: unknown) => {
        if (!(error instanceof DecodeCancelled)) setDecoded({ state: 'failed' });
      },
    );
    return () => {
      abort.abort();
      if (url !== null) URL.revokeObjectURL(url);
    };
  }, [body, mimeType]);
  return decoded;
}

function MediaShown({ url, mimeType }: { url: string; mimeType: string }) {
  const [unplayable, setUnplayable] = useState(false);
  if (mimeType === 'application/pdf') {
    return <iframe className="media-stage media-pdf" title="Response PDF" src={url} />;
  }
  if (mimeType.startsWith('video/')) {
    return (
      <div className="media-stage media-video-stage">
        {unplayable ? (
          <p className="media-note media-failed">This video codec cannot be played here.</p>
        ) : (
          <video className="media-video" src={url} controls preload="metadata" onError={() => setUnplayable(true)} />
        )}
      </div>
    );
  }
  return (
    <div className="media-stage">
      {unplayable ? (
        <p className="media-note media-failed">This image format cannot be displayed here.</p>
      ) : (
        <img className="media-image" src={url} alt="Response image" onError={() => setUnplayable(true)} />
      )}
    </div>
  );
}
