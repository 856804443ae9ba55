// A figure in a link: the construction file compressed (deflate, by the
// browser's CompressionStream) and written in base64url into the fragment
// (#zyl=…), which browsers never send to a server.
const PREFIX = 'zyl=';
// Characters of a whole link that browsers, mail and chat programs all keep
// (a figure of sixty steps needs about 1,000); the page's tests lower it.
export const linkLimit = { characters: 8000 };

const toBase64Url = (bytes) => {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
};
const fromBase64Url = (text) => {
  const binary = atob(text.replaceAll('-', '+').replaceAll('_', '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
};
const through = async (bytes, stream) =>
  new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());

// The page's address with the figure in its fragment (query and fragment of this page left out).
export async function linkOf(text) {
  const packed = await through(new TextEncoder().encode(text), new CompressionStream('deflate'));
  return `${location.origin}${location.pathname}#${PREFIX}${toBase64Url(packed)}`;
}

// The figure of a link's fragment: { bytes, whole }. A fragment that is not
// a figure gives null; a damaged one its own bytes (whole: false), which the
// core then fails to read as it fails any damaged file, with its message.
export async function figureOfFragment(hash) {
  const fragment = hash.startsWith('#') ? hash.slice(1) : hash;
  if (!fragment.startsWith(PREFIX)) return null;
  const data = fragment.slice(PREFIX.length);
  try {
    return { bytes: await through(fromBase64Url(data), new DecompressionStream('deflate')), whole: true };
  } catch {
    return { bytes: new TextEncoder().encode(data), whole: false };
  }
}
