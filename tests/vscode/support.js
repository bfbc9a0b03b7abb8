// What the editor extension's tests share: the extension's folder and its
// npm packages, a private home for the run time, the grammar made from the
// run time under test, and the tokens the grammar gives a line.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');

const extensionDir = path.resolve(__dirname, '..', '..', 'editors', 'vscode');
const modulesDir = path.join(extensionDir, 'node_modules');

// Ends the test (as a failure) when the extension's npm packages are missing.
function requireModules(names) {
  const missing = names.filter((name) => !fs.existsSync(path.join(modulesDir, name, 'package.json')));
  if (missing.length > 0) {
    process.stderr.write(
      `FAIL: the npm packages of editors/vscode are missing (${missing.join(', ')}): run tools/install-deps\n`
    );
    process.exit(1);
  }
}

// A temporary folder removed when the process ends, and an environment whose
// per-user folders all lie inside it, without a display.
function privateHome() {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'qozlet-editor-test-'));
  process.on('exit', () => fs.rmSync(home, { recursive: true, force: true }));
  const env = { ...process.env, HOME: home };
  for (const name of ['DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM']) delete env[name];
  for (const name of ['CONFIG', 'DATA', 'CACHE', 'STATE']) {
    env[`XDG_${name}_HOME`] = path.join(home, name.toLowerCase());
    fs.mkdirSync(env[`XDG_${name}_HOME`]);
  }
  env.XDG_RUNTIME_DIR = path.join(home, 'runtime');
  fs.mkdirSync(env.XDG_RUNTIME_DIR, { mode: 0o700 });
  return { home, env };
}

// The grammar generated from the run time's vocabulary, written into `folder`.
function makeGrammarFile(qozlet, folder, env) {
  const { execFileSync } = require('child_process');
  const file = path.join(folder, 'qozlet.tmLanguage.json');
  execFileSync(process.execPath, [path.join(extensionDir, 'scripts', 'make-grammar.js'), '--qozlet', qozlet, '--out', file], {
    env,
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  return file;
}

// Tokenizes lines with the grammar the way the editor does.
async function loadTokenizer(grammarFile) {
  const textmate = require(path.join(modulesDir, 'vscode-textmate'));
  const oniguruma = require(path.join(modulesDir, 'vscode-oniguruma'));
  const wasm = fs.readFileSync(path.join(modulesDir, 'vscode-oniguruma', 'release', 'onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async () => textmate.parseRawGrammar(fs.readFileSync(grammarFile, 'utf8'), grammarFile),
  });
  const grammar = await registry.loadGrammar('source.qozlet');
  // The scopes of every character of the lines' last line.
  return (lines) => {
    let stack = textmate.INITIAL;
    let tokens = [];
    for (const line of lines) {
      const result = grammar.tokenizeLine(line, stack);
      stack = result.ruleStack;
      tokens = result.tokens;
    }
    const last = lines[lines.length - 1];
    const scopes = [];
    for (const token of tokens)
      for (let i = token.startIndex; i < Math.min(token.endIndex, last.length); ++i) scopes[i] = token.scopes;
    return scopes;
  };
}

module.exports = { extensionDir, modulesDir, requireModules, privateHome, makeGrammarFile, loadTokenizer };
