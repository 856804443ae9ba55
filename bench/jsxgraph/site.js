// A scratch folder serving the built site with the JSXGraph comparison page
// beside it, under jsxgraph/ (never added to the site itself, which is what
// gets deployed).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { scratchDir } from '../../tests/web/browser/harness.js';

const here = path.dirname(fileURLToPath(import.meta.url));

export function comparisonSite(siteDir) {
  const core = path.join(here, 'node_modules/jsxgraph/distrib/jsxgraphcore.js');
  if (!fs.existsSync(core)) throw new Error('JSXGraph is not installed: run scripts/install-deps --comparison');
  const dir = scratchDir('compare-site');
  for (const entry of fs.readdirSync(siteDir)) fs.symlinkSync(path.resolve(siteDir, entry), path.join(dir, entry));
  fs.mkdirSync(path.join(dir, 'jsxgraph'));
  for (const [name, from] of [['index.html', path.join(here, 'index.html')],
    ['triangle_centres.js', path.join(here, 'triangle_centres.js')], ['jsxgraphcore.js', core]])
    fs.symlinkSync(from, path.join(dir, 'jsxgraph', name));
  return { dir, remove: () => fs.rmSync(dir, { recursive: true, force: true }) };
}
