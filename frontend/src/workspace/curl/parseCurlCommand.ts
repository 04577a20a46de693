import { decideCurlBody } from './curlBody';
import { extractAuth } from './curlHeaders';
import { splitCurlUrl } from './curlUrl';
import { CurlParseError } from './CurlParseError';
import type { CurlBodyType, ParsedCurlRequest } from './ParsedCurlRequest';
import { scanCurlOptions } from './scanCurlOptions';
import { tokenizeCurlCommand } from './tokenizeCurlCommand';

function decideMethod(explicit: string, headFlag: boolean, getFlag: boolean, bodyType: CurlBodyType): string {
  if (explicit !== '') return explicit;
  if (headFlag) return 'HEAD';
  if (getFlag) return 'GET';
  return bodyType === 'none' ? 'GET' : 'POST';
}

// Turns a pasted cURL command into a request, locally: nothing is fetched and no file is read.
export function parseCurlCommand(text: string): ParsedCurlRequest {
  const options = scanCurlOptions(tokenizeCurlCommand(text));
  if (options.url === null) throw new CurlParseError('No URL was found in the cURL command.');
  const { url, params } = splitCurlUrl(options.url);
  const { headers, auth } = extractAuth(options.headers, options.userCredentials, options.bearerToken);
  const body = decideCurlBody({ ...options, headers });
  return {
    method: decideMethod(options.method, options.headFlag, options.getFlag, body.bodyType),
    url,
    headers: body.headers,
    params: [...params, ...body.queryParams],
    body: body.body,
    bodyType: body.bodyType,
    auth,
    warnings: options.warnings,
  };
}
