import { CurlParseError } from './CurlParseError';
import { decodeFormUrlEncoded, type KeyValue } from './formUrlEncoded';

const MARKDOWN_LINK = /^\[([^\]]*)\]\(([\s\S]*)\)$/;
const HTTP_START = /^https?:\/\//i;

export interface UrlAndParams {
  url: string;
  params: KeyValue[];
}

function parseAbsolute(text: string): URL | null {
  try {
    return new URL(text);
  } catch {
    return null;
  }
}

// [label](target) as pasted from rendered documentation, when both sides are web addresses.
function unwrapMarkdownLink(text: string): string {
  const link = MARKDOWN_LINK.exec(text);
  if (link && HTTP_START.test(link[1]) && HTTP_START.test(link[2])) return link[2];
  return text;
}

export function splitCurlUrl(written: string): UrlAndParams {
  const text = unwrapMarkdownLink(written);
  const absolute = parseAbsolute(text);
  let result: UrlAndParams;
  if (absolute) {
    const params = Array.from(absolute.searchParams, ([key, value]) => ({ key, value }));
    absolute.search = '';
    absolute.hash = '';
    result = { url: absolute.href, params };
  } else {
    // No scheme: a variable reference or a bare host. Keep it as written apart from query and fragment.
    const withoutFragment = text.split('#', 1)[0];
    const question = withoutFragment.indexOf('?');
    result =
      question < 0
        ? { url: withoutFragment, params: [] }
        : { url: withoutFragment.slice(0, question), params: decodeFormUrlEncoded(withoutFragment.slice(question + 1)) };
  }
  if (result.url === '') throw new CurlParseError('The cURL URL is invalid.');
  return result;
}
