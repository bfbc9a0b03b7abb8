#!/usr/bin/env node
// Writes the TextMate grammar of Qozlet programs from the vocabulary that the
// run time prints with `qozlet --vocabulary`, so that the editor colours
// exactly the names the run time knows.
//
//   node make-grammar.js [--qozlet PATH | --vocabulary FILE] [--out FILE]
//
// Without --out the grammar goes to standard output.
'use strict';

const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

// The words that shape a program's blocks. They are not rows of the command
// table (the preparation of the text and the block runners read them), so
// they are named here; the commands that move execution come from the
// vocabulary with their aliases.
const conditionWords = {
  opening: 'もし',
  elseIf: '他でもし',
  lineWords: ['他なら', 'でないなら', 'もし終わり'],
  thenWords: ['でないなら', 'なら'],
  comparisonWords: ['より上', 'より下', '以上', '以下', 'のどれか'],
};
const procedureWords = { header: '手順は', end: '終わり' };
const switchWords = { lineWords: ['他の場合', '分岐終わり'], caseEnd: 'の場合', opening: 'について分岐' };
const loopWords = { lineWords: ['繰り返し終わり'], words: ['繰り返し終わり', '永遠に'] };
// Commands that move execution, by the scope they are coloured with. The
// loop's name is a stem (繰り返す, 繰り返せ and 繰り返し all run it).
const controlCommands = [
  { name: '繰り返', scope: 'keyword.control.loop.qozlet', stemEndings: ['す', 'せ', 'し'] },
  { name: '分岐', scope: 'keyword.control.switch.qozlet' },
  { name: '抜ける', scope: 'keyword.control.flow.qozlet' },
  { name: '飛べ', scope: 'keyword.control.flow.qozlet' },
  { name: '終了', scope: 'keyword.control.flow.qozlet' },
];

const scopes = {
  comment: 'comment.line.apostrophe.qozlet',
  string: 'string.quoted.other.corner-bracket.qozlet',
  template: 'meta.template.expression.qozlet',
  number: 'constant.numeric.qozlet',
  command: 'support.function.command.qozlet',
  function: 'support.function.builtin.qozlet',
  setting: 'support.variable.setting.qozlet',
  property: 'variable.other.property.qozlet',
  object: 'variable.other.object.qozlet',
  thisObject: 'variable.language.qozlet',
  event: 'support.function.event.qozlet',
  procedure: 'entity.name.function.qozlet',
  parameter: 'variable.parameter.qozlet',
  label: 'entity.name.label.qozlet',
  conditional: 'keyword.control.conditional.qozlet',
  loop: 'keyword.control.loop.qozlet',
  switch: 'keyword.control.switch.qozlet',
  procedureWord: 'keyword.control.procedure.qozlet',
};

// Blanks the preparation of a line trims: spaces of both widths and tabs.
const blank = '[ \\t　]';
// The end of a statement's text: a comment mark or the end of the line.
const statementEnd = `(?=${blank}*(?:['’]|$))`;
const digits = '[0-9０-９]';

function escapeRegExp(text) {
  return text.replace(/[\\^$.*+?()[\]{}|/-]/g, '\\$&');
}

// An alternation that tries the longest names first, so that a name is never
// coloured as a shorter one that begins it.
function alternation(names) {
  const unique = [...new Set(names)].filter((name) => name.length > 0);
  unique.sort((a, b) => b.length - a.length || (a < b ? -1 : a > b ? 1 : 0));
  return unique.map(escapeRegExp).join('|');
}

function namesOf(row, withReadings) {
  return [row.name, ...(row.aliases || []), ...(withReadings ? row.readings || [] : [])];
}

function requireRow(rows, name, table) {
  const row = rows.find((r) => r.name === name);
  if (!row) throw new Error(`the vocabulary has no ${table} ${name}`);
  return row;
}

// One regular expression for the commands, functions and control words
// that may stand anywhere in a statement: all names sorted longest first,
// whatever their kind, and each run of names of one kind in a group of its
// own. A name of two kinds is coloured as the first in `kinds`.
function wordsRule(kinds) {
  const owner = new Map();
  for (const kind of kinds)
    for (const name of kind.names) if (name && !owner.has(name)) owner.set(name, kind);
  const order = new Map(kinds.map((kind, i) => [kind, i]));
  const names = [...owner.keys()].sort(
    (a, b) => b.length - a.length || order.get(owner.get(a)) - order.get(owner.get(b)) || (a < b ? -1 : 1)
  );
  const groups = [];
  for (const name of names) {
    const kind = owner.get(name);
    const last = groups[groups.length - 1];
    if (last && last.kind === kind) last.names.push(name);
    else groups.push({ kind, names: [name] });
  }
  const captures = {};
  groups.forEach((group, i) => (captures[String(i + 1)] = { name: group.kind.scope }));
  return {
    match: '(?i)' + groups.map((group) => `(${group.names.map(escapeRegExp).join('|')})`).join('|'),
    captures,
  };
}

function eventPhrasePattern(phrase) {
  return phrase
    .split(/(\{key\}|\{number\})/)
    .map((piece) => {
      if (piece === '{key}') return "[^ \\t　'’（）]+?";
      if (piece === '{number}') return `${digits}+`;
      return escapeRegExp(piece);
    })
    .join('');
}

function makeGrammar(vocabulary) {
  for (const key of ['commands', 'functions', 'settings', 'properties', 'propertiesByKind', 'kinds', 'events'])
    if (!vocabulary[key]) throw new Error(`the vocabulary has no ${key}`);

  const controlNames = new Set();
  const controlKinds = new Map();
  for (const control of controlCommands) {
    const row = requireRow(vocabulary.commands, control.name, 'command');
    const names = namesOf(row, true);
    for (const name of names) controlNames.add(name);
    const forms = [...names];
    for (const ending of control.stemEndings || []) for (const name of names) forms.push(name + ending);
    if (!controlKinds.has(control.scope)) controlKinds.set(control.scope, []);
    controlKinds.get(control.scope).push(...forms);
  }
  controlKinds.get(scopes.loop).push(...loopWords.words);
  controlKinds.get(scopes.switch).push(switchWords.opening);

  const commandNames = vocabulary.commands
    .filter((row) => !controlNames.has(row.name))
    .flatMap((row) => namesOf(row, true));
  const functionNames = vocabulary.functions.flatMap((row) => namesOf(row, false));
  const settingNames = vocabulary.settings.flatMap((row) => namesOf(row, false));
  const propertyNames = [
    ...vocabulary.properties.flatMap((row) => namesOf(row, false)),
    ...Object.values(vocabulary.propertiesByKind).flat(),
  ];
  const kindWords = vocabulary.kinds.map((kind) => kind.word);
  const objectName = `(?:${alternation(kindWords)})${digits}+`;
  const objectReference = `(?:${alternation(kindWords)})${digits}*`;

  const words = wordsRule([
    ...[...controlKinds].map(([scope, names]) => ({ scope, names })),
    { scope: scopes.command, names: commandNames },
    { scope: scopes.function, names: functionNames },
  ]);

  // Longest first, as in alternation(), with the placeholders made patterns.
  const phrasesInOrder = [...new Set(vocabulary.events.map((event) => event.phrase))].sort(
    (a, b) => b.length - a.length || (a < b ? -1 : a > b ? 1 : 0)
  );
  const eventPhrases = phrasesInOrder.map(eventPhrasePattern).join('|');

  return {
    name: 'Qozlet',
    scopeName: 'source.qozlet',
    comment: 'Generated by scripts/make-grammar.js from `qozlet --vocabulary`; do not edit.',
    patterns: [{ include: '#procedure-header' }, { include: '#statement' }],
    repository: {
      statement: {
        patterns: [
          { include: '#comment' },
          { include: '#label' },
          { include: '#group' },
          { include: '#statement-body' },
        ],
      },
      'statement-body': {
        patterns: [
          { include: '#string' },
          { include: '#block-lines' },
          { include: '#condition' },
          { include: '#case' },
          { include: '#this-object' },
          { include: '#object' },
          { include: '#property' },
          { include: '#setting' },
          { include: '#function-call' },
          { include: '#words' },
          { include: '#number' },
          { include: '#operator' },
          { include: '#punctuation' },
        ],
      },
      comment: {
        // A comment runs from the first mark outside 「」 and （） to the end of
        // the line; strings and groups are matched as wholes before it.
        match: "(['’])(.*)$",
        captures: {
          0: { name: scopes.comment },
          1: { name: 'punctuation.definition.comment.qozlet' },
        },
      },
      string: {
        // A line that ends in "_" or "、" goes on in the next one, the
        // string with it; any other line end closes what is left open.
        begin: '「',
        end: '」|(?<![_、\\n])$',
        beginCaptures: { 0: { name: 'punctuation.definition.string.begin.qozlet' } },
        endCaptures: { 0: { name: 'punctuation.definition.string.end.qozlet' } },
        name: scopes.string,
        patterns: [{ include: '#string' }, { include: '#template' }],
      },
      template: {
        // ［…］ inside a string is a value of its own, filled in.
        match: '(［)([^］]*)(］)',
        name: scopes.template,
        captures: {
          1: { name: 'punctuation.definition.template-expression.begin.qozlet' },
          2: { patterns: [{ include: '#statement-body' }] },
          3: { name: 'punctuation.definition.template-expression.end.qozlet' },
        },
      },
      group: {
        // A comment mark inside full-width round brackets belongs to the
        // statement.
        begin: '（',
        end: '）|(?<![_、\\n])$',
        beginCaptures: { 0: { name: 'punctuation.section.parens.begin.qozlet' } },
        endCaptures: { 0: { name: 'punctuation.section.parens.end.qozlet' } },
        patterns: [{ include: '#group' }, { include: '#statement-body' }],
      },
      'procedure-header': {
        begin: `^${blank}*(${escapeRegExp(procedureWords.header)})(　)(!?)`,
        end: "(?=['’]|$)",
        beginCaptures: {
          1: { name: scopes.procedureWord },
          3: { name: 'storage.modifier.qozlet' },
        },
        contentName: scopes.procedure,
        patterns: [{ include: '#event-procedure-name' }, { include: '#parameters' }],
      },
      'event-procedure-name': {
        // An event procedure's name: an object (after its window and の, in
        // a window other than the main one) and the phrase of its event, or
        // the phrase alone.
        match: `\\G(?:(${objectReference})(の))?(${objectReference})?(${eventPhrases})${statementEnd}`,
        captures: {
          1: { name: scopes.object },
          3: { name: scopes.object },
          4: { name: scopes.event },
        },
      },
      parameters: {
        begin: '（',
        end: '）',
        beginCaptures: { 0: { name: 'punctuation.definition.parameters.begin.qozlet' } },
        endCaptures: { 0: { name: 'punctuation.definition.parameters.end.qozlet' } },
        patterns: [
          {
            match: '(［)([^］]*)(］)([^,、，）]*)',
            captures: {
              1: { name: 'punctuation.definition.parameter.begin.qozlet' },
              2: { name: scopes.parameter },
              3: { name: 'punctuation.definition.parameter.end.qozlet' },
              4: { name: 'keyword.other.particle.qozlet' },
            },
          },
          { match: '[,、，]', name: 'punctuation.separator.parameter.qozlet' },
          { match: '[^,、，（）［］ \\t　]+', name: scopes.parameter },
        ],
      },
      label: {
        match: `^${blank}*([^'’「」]+：)${statementEnd}`,
        captures: { 1: { name: scopes.label } },
      },
      'block-lines': {
        // Lines that are a block word and nothing else.
        match:
          `^${blank}*(?:(${alternation(conditionWords.lineWords)})|(${alternation(loopWords.lineWords)})` +
          `|(${alternation(switchWords.lineWords)})|(${escapeRegExp(procedureWords.end)}))${statementEnd}`,
        captures: {
          1: { name: scopes.conditional },
          2: { name: scopes.loop },
          3: { name: scopes.switch },
          4: { name: scopes.procedureWord },
        },
      },
      condition: {
        patterns: [
          {
            match: `(?:^|(?<=。))${blank}*(${alternation([conditionWords.elseIf, conditionWords.opening])})(?=[ 　、])`,
            captures: { 1: { name: scopes.conditional } },
          },
          {
            match: `(${alternation(conditionWords.comparisonWords)})?(${alternation(conditionWords.thenWords)})(?=${blank}|['’]|$)`,
            captures: {
              1: { name: 'keyword.operator.comparison.qozlet' },
              2: { name: scopes.conditional },
            },
          },
        ],
      },
      case: {
        match: `(${escapeRegExp(switchWords.caseEnd)})${statementEnd}`,
        captures: { 1: { name: scopes.switch } },
      },
      'this-object': { match: 'この|その', name: scopes.thisObject },
      object: { match: objectName, name: scopes.object },
      property: { match: `(?<=の)(?:${alternation(propertyNames)})`, name: scopes.property },
      setting: {
        // A setting is named at the start of a statement, before は、 or ＝.
        match: `(?:^|(?<=。))${blank}*(${alternation(settingNames)})(?=${blank}*(?:は[、 　]|[＝=]))`,
        captures: { 1: { name: scopes.setting } },
      },
      'function-call': {
        match: `(?i)(?:${alternation(functionNames)})(?=[（(])`,
        name: scopes.function,
      },
      words,
      number: {
        // Digits that end a name in letters or katakana (A1, カウンタ2) are
        // part of the name.
        match: `(?<![A-Za-zＡ-Ｚａ-ｚ_＿ァ-ヺー])${digits}+(?:[.．]${digits}+)?`,
        name: scopes.number,
      },
      operator: {
        patterns: [
          { match: '＆', name: 'keyword.operator.join.qozlet' },
          { match: '＞＝|＜＝|＜＞|！＝|>=|<=|<>|!=|[＞＜><]', name: 'keyword.operator.comparison.qozlet' },
          // An assignment or, in a condition, a comparison.
          { match: '[＝=]', name: 'keyword.operator.equals.qozlet' },
          { match: '[＋－＊×／÷＾％￥+\\-*/^%\\\\]', name: 'keyword.operator.arithmetic.qozlet' },
        ],
      },
      punctuation: {
        patterns: [
          { match: '。', name: 'punctuation.terminator.statement.qozlet' },
          { match: '[［］]', name: 'punctuation.section.brackets.qozlet' },
          { match: '[()]', name: 'punctuation.section.parens.qozlet' },
        ],
      },
    },
  };
}

function readVocabulary(options) {
  if (options.vocabulary) return JSON.parse(fs.readFileSync(options.vocabulary, 'utf8'));
  const output = execFileSync(options.qozlet || 'qozlet', ['--vocabulary'], {
    encoding: 'utf8',
    maxBuffer: 64 * 1024 * 1024,
  });
  return JSON.parse(output);
}

function parseArguments(argv) {
  const options = {};
  for (let i = 0; i < argv.length; ++i) {
    const flag = argv[i];
    if (!['--qozlet', '--vocabulary', '--out'].includes(flag) || i + 1 >= argv.length) {
      throw new Error(`usage: make-grammar.js [--qozlet PATH | --vocabulary FILE] [--out FILE] (at ${flag})`);
    }
    options[flag.slice(2)] = argv[++i];
  }
  return options;
}

function grammarText(vocabulary) {
  return JSON.stringify(makeGrammar(vocabulary), null, 2) + '\n';
}

if (require.main === module) {
  try {
    const options = parseArguments(process.argv.slice(2));
    const text = grammarText(readVocabulary(options));
    if (options.out) {
      fs.mkdirSync(path.dirname(path.resolve(options.out)), { recursive: true });
      fs.writeFileSync(options.out, text);
    } else {
      process.stdout.write(text);
    }
  } catch (error) {
    process.stderr.write(`make-grammar.js: ${error.message}\n`);
    process.exit(1);
  }
}

module.exports = { makeGrammar, grammarText, readVocabulary };
