import { Shield } from 'lucide-react';

// A faded picture of the request workspace; decoration only, so it is inert and hidden from assistive tech.
export function WorkspacePreview() {
  return (
    <div className="workspace-preview rise-in rise-in-delay-2" aria-hidden="true" inert>
      <div className="preview-titlebar">
        <span className="preview-dot preview-dot-red" />
        <span className="preview-dot preview-dot-yellow" />
        <span className="preview-dot preview-dot-green" />
        <span className="preview-label">
          <Shield size={12} />
          Project workspace
        </span>
      </div>
      <div className="preview-body">
        <div className="preview-sidebar">
          <span className="preview-sidebar-head">All requests</span>
          <span className="preview-bar preview-bar-long" />
          <span className="preview-bar preview-bar-mid" />
          <span className="preview-bar preview-bar-short" />
        </div>
        <div className="preview-main">
          <div className="preview-address">
            <span className="preview-method">GET</span>
            <span className="preview-url" />
            <span className="preview-send">Send</span>
          </div>
          <div className="preview-tabs">
            <span className="preview-tab preview-tab-active">Params</span>
            <span className="preview-tab">Headers</span>
            <span className="preview-tab">Auth</span>
            <span className="preview-tab">Body</span>
          </div>
          <span className="preview-bar preview-bar-long" />
          <span className="preview-bar preview-bar-mid" />
          <span className="preview-bar preview-bar-short" />
        </div>
      </div>
    </div>
  );
}
