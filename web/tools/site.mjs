// The site's listing: every file with the hash of its content, the version made of them, and the
// service worker stamped with that version. Shared by the staging step and the update test.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

export const digest = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

// `name.<hash>.ext`: a file whose name changes with its content only.
export const contentName = (name, bytes, ext) => `${name}.${digest(bytes)}.${ext}`;

// Writes assets.json (the manifest with `files` and `version` added) and sw.js from its template.
// `files` are paths inside `out`; the page itself is listed as './' too, the address it opens at.
export function finishSite(out, manifest, files, swTemplate) {
  const listed = {};
  for (const f of files) listed[f] = digest(fs.readFileSync(path.join(out, f)));
  if (listed['index.html']) listed['./'] = listed['index.html'];
  const version = createHash('sha256')
    .update(JSON.stringify(listed))
    .update(JSON.stringify(manifest))
    .update(swTemplate)
    .digest('hex')
    .slice(0, 16);
  const text = JSON.stringify({ version, ...manifest, files: listed });
  const write = (to, body) => {
    const dest = path.join(out, to);
    if (!fs.existsSync(dest) || fs.readFileSync(dest, 'utf8') !== body) fs.writeFileSync(dest, body);
  };
  write('assets.json', text);
  write('sw.js', swTemplate.replace('__KNOBLESS_VERSION__', version));
  const bytes = files.reduce((n, f) => n + fs.statSync(path.join(out, f)).size, 0);
  return { version, bytes, files: files.length };
}

// Turns the built site in `dir` into its next build with one picture drawn differently (a red dot
// added), as a change of the art would; answers the new version and the picture's new path.
export function nextBuild(dir, picture, swTemplate) {
  const manifest = JSON.parse(fs.readFileSync(path.join(dir, 'assets.json'), 'utf8'));
  const old = manifest.pictures[picture];
  const text = fs.readFileSync(path.join(dir, old), 'utf8');
  const body = Buffer.from(text.replace('</svg>', '<circle cx="10" cy="10" r="6" fill="#c33"/></svg>'));
  const renamed = `pictures/${contentName(picture, body, 'svg')}`;
  fs.writeFileSync(path.join(dir, renamed), body);
  fs.rmSync(path.join(dir, old));
  const { version: _, files, ...rest } = manifest;
  rest.pictures = { ...rest.pictures, [picture]: renamed };
  const listed = Object.keys(files)
    .filter((f) => f !== './' && f !== old)
    .concat(renamed);
  return { ...finishSite(dir, rest, listed, swTemplate), renamed };
}
