// The WebAssembly command line must compute what the desktop's computes:
// for every construction file given (folders: their .zyl files), `--dump`
// and `--export FILE OUT.svg` of both programs must give the same exit
// status, the same standard output and error, and the same picture bytes.
//
//   node cross_build_differential.js NATIVE_ZYLEN WEB_CLI_JS SCRATCH_DIR FILE_OR_DIR...
//   node cross_build_differential.js NATIVE_ZYLEN WEB_CLI_JS SCRATCH_DIR --random GENERATOR FIRST_SEED COUNT EVENTS
//
// With --random the files are first written by the desktop build's
// zylen_random_figures (the figures of seeded random sessions) into
// SCRATCH_DIR/figures.
// A difference prints the file, the request and the first differing line.
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const [nativeProgram, webProgram, scratch, ...inputs] = process.argv.slice(2);
if (inputs[0] === '--random' ? inputs.length !== 5 : !inputs.length) {
    console.error('usage: node cross_build_differential.js NATIVE_ZYLEN WEB_CLI_JS SCRATCH_DIR FILE_OR_DIR...\n' +
        '       node cross_build_differential.js NATIVE_ZYLEN WEB_CLI_JS SCRATCH_DIR --random GENERATOR FIRST_SEED COUNT EVENTS');
    process.exit(2);
}
fs.mkdirSync(scratch, { recursive: true });
if (inputs[0] === '--random') {
    const [, generator, ...firstCountEvents] = inputs.splice(0);
    const figures = path.join(scratch, 'figures');
    fs.rmSync(figures, { recursive: true, force: true });
    const made = spawnSync(generator, [...firstCountEvents, figures], { stdio: 'inherit' });
    if (made.error) throw made.error;
    if (made.status !== 0) process.exit(1);
    inputs.push(figures);
}

function constructionFiles(input) {
    if (!fs.statSync(input).isDirectory()) return [input];
    return fs.readdirSync(input).filter((name) => name.endsWith('.zyl')).sort().map((name) => path.join(input, name));
}

const nativeEnvironment = { ...process.env, QT_QPA_PLATFORM: 'offscreen' };
function run(build, args) {
    const [command, commandArgs, env] = build === 'native'
        ? [nativeProgram, args, nativeEnvironment]
        : [process.execPath, [webProgram, ...args], process.env];
    const result = spawnSync(command, commandArgs, { env, maxBuffer: 64 << 20 });
    if (result.error) throw result.error;
    return result;
}

// The first line where the two texts differ, both versions shown.
function firstDifference(nativeBytes, webBytes) {
    const a = nativeBytes.toString('utf8').split('\n');
    const b = webBytes.toString('utf8').split('\n');
    for (let i = 0; i < Math.max(a.length, b.length); ++i) {
        if (a[i] !== b[i]) {
            return `line ${i + 1}:\n    native: ${JSON.stringify(a[i])}\n    web:    ${JSON.stringify(b[i])}`;
        }
    }
    return 'the bytes differ (same lines)';
}

let differences = 0;
let compared = 0;
function expectSame(file, request, what, nativeBytes, webBytes) {
    if (Buffer.compare(nativeBytes, webBytes) === 0) return;
    ++differences;
    console.log(`DIFFERENT ${file}: ${request}: ${what} ${firstDifference(nativeBytes, webBytes)}`);
}

function compareRun(file, request, args, picture) {
    const results = {};
    for (const build of ['native', 'web']) {
        if (picture) fs.rmSync(picture[build], { force: true });
        results[build] = run(build, args(build));
    }
    const n = results.native;
    const w = results.web;
    if (n.status !== w.status) {
        ++differences;
        console.log(`DIFFERENT ${file}: ${request}: exit status native ${n.status}, web ${w.status}`);
    }
    expectSame(file, request, 'standard output', n.stdout, w.stdout);
    // The messages name the file the same way; only the program name differs if at all.
    expectSame(file, request, 'standard error', n.stderr, w.stderr);
    if (picture && n.status === 0) {
        expectSame(file, request, 'picture', fs.readFileSync(picture.native), fs.readFileSync(picture.web));
    }
    return n.status;
}

let loaded = 0;
for (const file of inputs.flatMap(constructionFiles)) {
    ++compared;
    const status = compareRun(file, '--dump', () => ['--dump', file]);
    if (status === 0) ++loaded;
    const stem = path.basename(file, '.zyl');
    const picture = { native: path.join(scratch, `${stem}.native.svg`), web: path.join(scratch, `${stem}.web.svg`) };
    compareRun(file, '--export', (build) => ['--export', file, picture[build]], picture);
}
console.log(`${compared} files compared (${loaded} load), ${differences} differences`);
process.exit(differences === 0 && compared > 0 ? 0 : 1);
