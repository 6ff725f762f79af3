// Compares two state dumps of the same run on two builds: the game's state must be identical,
// the last frame's draw figures (the "render" object) may differ within what the float
// libraries may: a culling test that falls on the other side of a boundary adds or drops an
// instance or two (a sin or an atan2 of another maths library differs in the last bits).
//
//   node tests/web/compare-dumps.mjs REFERENCE.json OTHER.json
//
// Exit code 0 when they agree; otherwise what differs is printed.
import { readFileSync } from 'node:fs';
import { isDeepStrictEqual } from 'node:util';

// How far each draw figure may move, as a share of the reference figure (at least 1, rounded up).
const kRenderShare = { drawCalls: 0.05, instances: 0.05, triangles: 0.05, uiDrawCalls: 0 };

const [referencePath, otherPath] = process.argv.slice(2);
if (!referencePath || !otherPath) {
  console.error('compare-dumps: REFERENCE.json OTHER.json');
  process.exit(2);
}
const reference = JSON.parse(readFileSync(referencePath, 'utf8'));
const other = JSON.parse(readFileSync(otherPath, 'utf8'));

const problems = [];
// Every leaf that differs, by its path; a few are enough to see what went wrong.
function diff(a, b, where) {
  if (isDeepStrictEqual(a, b)) return;
  if (a && b && typeof a === 'object' && typeof b === 'object' && Array.isArray(a) === Array.isArray(b)) {
    for (const k of new Set([...Object.keys(a), ...Object.keys(b)])) diff(a[k], b[k], `${where}.${k}`);
    return;
  }
  problems.push(`${where}: ${JSON.stringify(a)} against ${JSON.stringify(b)}`);
}

const { render: refRender = {}, ...refState } = reference;
const { render: otherRender = {}, ...otherState } = other;
diff(refState, otherState, 'state');
for (const key of new Set([...Object.keys(refRender), ...Object.keys(otherRender)])) {
  const a = refRender[key], b = otherRender[key];
  if (!(key in kRenderShare) || typeof a !== 'number' || typeof b !== 'number') {
    diff(a, b, `render.${key}`);
    continue;
  }
  const allowed = kRenderShare[key] === 0 ? 0 : Math.max(1, Math.ceil(kRenderShare[key] * a));
  if (Math.abs(a - b) > allowed) problems.push(`render.${key}: ${a} against ${b} (at most ${allowed} apart)`);
}

for (const p of problems.slice(0, 30)) console.log(`  ${p}`);
if (problems.length > 30) console.log(`  (and ${problems.length - 30} more)`);
process.exit(problems.length ? 1 : 0);
