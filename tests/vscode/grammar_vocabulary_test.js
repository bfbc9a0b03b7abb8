// Every name the built run time prints with --vocabulary is coloured whole,
// with the scope of its kind, where a program writes it; and none is coloured
// inside a string.
//
//   node grammar_vocabulary_test.js QOZLET
'use strict';

const { execFileSync } = require('child_process');
const { requireModules, privateHome, makeGrammarFile, loadTokenizer } = require('./support');

const qozlet = process.argv[2];
if (!qozlet) {
  process.stderr.write('usage: grammar_vocabulary_test.js QOZLET\n');
  process.exit(2);
}
requireModules(['vscode-textmate', 'vscode-oniguruma']);

// The commands that move execution are coloured as block words.
const controlScopes = {
  繰り返: 'keyword.control.loop.qozlet',
  分岐: 'keyword.control.switch.qozlet',
  抜ける: 'keyword.control.flow.qozlet',
  飛べ: 'keyword.control.flow.qozlet',
  終了: 'keyword.control.flow.qozlet',
};

function namesOf(row, withReadings) {
  return [row.name, ...(row.aliases || []), ...(withReadings ? row.readings || [] : [])];
}

// Where each kind of name stands in a statement: the lines before, the line,
// and the part of it that must carry the scope.
function cases(vocabulary) {
  const table = [];
  for (const row of vocabulary.commands) {
    const scope = controlScopes[row.name] || 'support.function.command.qozlet';
    for (const name of namesOf(row, true)) table.push({ what: `command ${name}`, line: `「x」を${name}`, part: name, scope });
  }
  // A function is a function before its arguments; without them, unless a
  // command has the same name (a verb at the end of a statement).
  // (繰り返せ, a function, is also the loop's verb.)
  const commandNames = new Set(vocabulary.commands.flatMap((row) => namesOf(row, true)));
  for (const stem of namesOf(vocabulary.commands.find((row) => row.name === '繰り返'), true))
    for (const ending of ['す', 'せ', 'し']) commandNames.add(stem + ending);
  for (const row of vocabulary.functions)
    for (const name of namesOf(row, false)) {
      const scope = 'support.function.builtin.qozlet';
      table.push({ what: `function ${name}`, line: `Ａ＝${name}（1）`, part: name, scope });
      if (!commandNames.has(name)) table.push({ what: `function ${name}`, line: `Ａ＝${name}`, part: name, scope });
    }
  for (const row of vocabulary.settings)
    for (const name of namesOf(row, false))
      table.push({ what: `setting ${name}`, line: `${name}は、1`, part: name, scope: 'support.variable.setting.qozlet' });
  const properties = new Set(vocabulary.properties.flatMap((row) => namesOf(row, false)));
  for (const names of Object.values(vocabulary.propertiesByKind)) for (const name of names) properties.add(name);
  for (const name of properties)
    table.push({ what: `property ${name}`, line: `ボタン1の${name}＝1`, part: name, scope: 'variable.other.property.qozlet' });
  for (const kind of vocabulary.kinds)
    table.push({ what: `object ${kind.word}２`, line: `${kind.word}２を作れ`, part: `${kind.word}２`, scope: 'variable.other.object.qozlet' });
  for (const event of vocabulary.events) {
    const phrase = event.phrase.replace('{key}', 'コントロール＋C').replace('{number}', '3');
    const name = event.naming === 'object' ? `ウィンドウ2のボタン1${phrase}` : phrase;
    table.push({ what: `event ${event.phrase}`, line: `手順は　${name}`, part: phrase, scope: 'support.function.event.qozlet' });
    if (event.naming === 'object')
      table.push({ what: `object before ${event.phrase}`, line: `手順は　${name}`, part: 'ボタン1', scope: 'variable.other.object.qozlet' });
  }
  return table;
}

// The names must not be coloured inside a string.
const wordScopes = /^(support\.function|support\.variable|keyword\.control|variable\.other\.(property|object))/;

(async () => {
  const { home, env } = privateHome();
  const vocabulary = JSON.parse(execFileSync(qozlet, ['--vocabulary'], { env, encoding: 'utf8', maxBuffer: 1 << 26 }));
  const tokenize = await loadTokenizer(makeGrammarFile(qozlet, home, env));

  const failures = [];
  const table = cases(vocabulary);
  for (const { what, line, part, scope } of table) {
    const at = line.lastIndexOf(part);
    const scopes = tokenize([line]);
    for (let i = at; i < at + part.length; ++i) {
      if (!scopes[i] || !scopes[i].includes(scope)) {
        failures.push(`${what}: in ${line}, ${line[i]} (column ${i}) is ${(scopes[i] || []).join(' ')}, not ${scope}`);
        break;
      }
    }
    const quoted = `「${part}」を表示`;
    const inString = tokenize([quoted]);
    for (let i = 1; i <= part.length; ++i) {
      const coloured = inString[i].find((s) => wordScopes.test(s));
      if (coloured || !inString[i].some((s) => s.startsWith('string.'))) {
        failures.push(`${what}: in ${quoted}, ${quoted[i]} is ${inString[i].join(' ')}`);
        break;
      }
    }
  }
  for (const failure of failures) process.stderr.write(`FAIL: ${failure}\n`);
  if (failures.length > 0) process.exit(1);
  process.stdout.write("every name is coloured as its kind\n");
})().catch((error) => {
  process.stderr.write(`FAIL: ${error.stack}\n`);
  process.exit(1);
});
