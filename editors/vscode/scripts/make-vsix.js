#!/usr/bin/env node
// Makes the editor extension's .vsix: the extension's files are copied into a
// work folder, the grammar is generated there from the given run time's
// vocabulary, the extension takes the run time's version, and vsce packs it.
//
//   node make-vsix.js --qozlet PATH --out FOLDER
//
// Prints the path of the .vsix.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { grammarText, readVocabulary } = require('./make-grammar');

const extensionDir = path.resolve(__dirname, '..');
const repositoryDir = path.resolve(extensionDir, '..', '..');
const vsce = path.join(extensionDir, 'node_modules', '@vscode', 'vsce', 'vsce');

// What the .vsix holds besides the generated grammar and the manifest.
const copied = ['extension.js', 'language-configuration.json', 'snippets/qozlet.json', 'README.md'];
const icon = { from: path.join(repositoryDir, 'packaging', 'icons', 'qozlet-128.png'), to: 'images/qozlet.png' };

function runTimeVersion(qozlet) {
  const output = execFileSync(qozlet, ['--version'], { encoding: 'utf8' });
  const match = /(\d+\.\d+\.\d+)/.exec(output);
  if (!match) throw new Error(`${qozlet} --version printed no version: ${output.trim()}`);
  return match[1];
}

function copyInto(work, from, to) {
  const target = path.join(work, to);
  fs.mkdirSync(path.dirname(target), { recursive: true });
  fs.copyFileSync(from, target);
}

function makeVsix({ qozlet, out }) {
  if (!fs.existsSync(vsce))
    throw new Error(`the npm packages of ${extensionDir} are missing: run tools/install-deps`);
  const version = runTimeVersion(qozlet);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'qozlet-vsix-'));
  try {
    const manifest = JSON.parse(fs.readFileSync(path.join(extensionDir, 'package.json'), 'utf8'));
    manifest.version = version;
    // Packing needs none of the build's own packages and scripts.
    delete manifest.devDependencies;
    delete manifest.overrides;
    delete manifest.scripts;
    fs.writeFileSync(path.join(work, 'package.json'), JSON.stringify(manifest, null, 2) + '\n');
    for (const file of copied) copyInto(work, path.join(extensionDir, file), file);
    copyInto(work, icon.from, icon.to);
    const grammarPath = manifest.contributes.grammars[0].path;
    fs.mkdirSync(path.dirname(path.join(work, grammarPath)), { recursive: true });
    fs.writeFileSync(path.join(work, grammarPath), grammarText(readVocabulary({ qozlet })));

    fs.mkdirSync(out, { recursive: true });
    const vsix = path.resolve(out, `${manifest.name}-${version}.vsix`);
    execFileSync(
      process.execPath,
      [vsce, 'package', '--no-dependencies', '--skip-license', '--allow-missing-repository', '--out', vsix],
      { cwd: work, stdio: ['ignore', 'ignore', 'inherit'] }
    );
    return vsix;
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

if (require.main === module) {
  const options = {};
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) {
    if (!['--qozlet', '--out'].includes(argv[i]) || i + 1 >= argv.length) {
      process.stderr.write('usage: make-vsix.js --qozlet PATH --out FOLDER\n');
      process.exit(2);
    }
    options[argv[i].slice(2)] = argv[i + 1];
  }
  if (!options.qozlet || !options.out) {
    process.stderr.write('usage: make-vsix.js --qozlet PATH --out FOLDER\n');
    process.exit(2);
  }
  try {
    process.stdout.write(makeVsix(options) + '\n');
  } catch (error) {
    process.stderr.write(`make-vsix.js: ${error.message}\n`);
    process.exit(1);
  }
}

module.exports = { makeVsix };
