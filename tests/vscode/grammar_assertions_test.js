// The grammar generated from the built run time colours the programs in
// grammar/ as the scope assertions under their lines say (vscode-tmgrammar-test).
//
//   node grammar_assertions_test.js QOZLET
'use strict';

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { modulesDir, requireModules, privateHome, makeGrammarFile } = require('./support');

const qozlet = process.argv[2];
if (!qozlet) {
  process.stderr.write('usage: grammar_assertions_test.js QOZLET\n');
  process.exit(2);
}
requireModules(['vscode-tmgrammar-test']);

const { home, env } = privateHome();
const grammar = makeGrammarFile(qozlet, home, env);
const programsDir = path.join(__dirname, 'grammar');
const programs = fs
  .readdirSync(programsDir)
  .filter((name) => name.endsWith('.qoz'))
  .map((name) => path.join(programsDir, name));
if (programs.length === 0) {
  process.stderr.write(`FAIL: no programs in ${programsDir}\n`);
  process.exit(1);
}
const runner = path.join(modulesDir, 'vscode-tmgrammar-test', 'dist', 'unit.js');
const result = spawnSync(process.execPath, [runner, '--grammar', grammar, ...programs], {
  cwd: home,
  env,
  encoding: 'utf8',
  timeout: 120000,
});
process.stdout.write(result.stdout || '');
process.stderr.write(result.stderr || '');
if (result.status !== 0) {
  process.stderr.write(`FAIL: vscode-tmgrammar-test ended with ${result.status === null ? result.signal : result.status}\n`);
  process.exit(1);
}
