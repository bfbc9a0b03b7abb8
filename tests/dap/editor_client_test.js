'use strict';
// Debugger sessions with `qozlet --dap` through the client that editor
// extensions test their adapters with, in the order editors send them:
// initialize, the initialized event, breakpoints and exception filters,
// configurationDone, launch.
//
//   node editor_client_test.js QOZLET
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
let DebugClient;
try {
  ({ DebugClient } = require('@vscode/debugadapter-testsupport'));
} catch (error) {
  console.error(`${error.message}\nThe npm packages of tests/dap are missing: run tools/install-deps.`);
  process.exit(1);
}

const QOZLET = path.resolve(process.argv[2] || '');
if (!process.argv[2] || !fs.existsSync(QOZLET)) {
  console.error('usage: node editor_client_test.js QOZLET');
  process.exit(2);
}

// A home of the test's own: every per-user folder inside it, no display.
// With `windows` the program's windows and boxes are real, drawn offscreen.
function privateHome({ windows = false } = {}) {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'qozlet-dap-'));
  const env = { ...process.env, HOME: home };
  for (const name of ['DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM']) delete env[name];
  if (windows) env.QT_QPA_PLATFORM = 'offscreen';
  for (const name of ['CONFIG', 'DATA', 'CACHE', 'STATE']) env[`XDG_${name}_HOME`] = path.join(home, name.toLowerCase());
  env.XDG_RUNTIME_DIR = path.join(home, 'runtime');
  fs.mkdirSync(env.XDG_RUNTIME_DIR, { mode: 0o700 });
  const folder = path.join(home, 'work');
  fs.mkdirSync(folder);
  return { home, env, folder };
}

// Program files are written with the line ends of the platform they come from.
function writeProgram(folder, name, lines) {
  const file = path.join(folder, name);
  fs.writeFileSync(file, lines.join('\r\n') + '\r\n');
  return file;
}

// What an adapter tells, event by event, from the start of its session: a
// test takes the next event of a kind even when it came before the test
// asked for it.
class Told {
  constructor(dc) {
    this.seen = {};
    this.taken = {};
    this.waiting = {};
    for (const name of ['stopped', 'output', 'exited', 'terminated', 'loadedSource', 'breakpoint']) {
      this.seen[name] = [];
      this.taken[name] = 0;
      dc.on(name, (event) => {
        this.seen[name].push(event.body);
        const waiter = this.waiting[name];
        if (waiter) {
          delete this.waiting[name];
          waiter();
        }
      });
    }
  }
  // Every event of the kind so far.
  all(name) {
    return this.seen[name];
  }
  // The next event of the kind not taken yet.
  async next(name, timeout = 10000) {
    if (this.taken[name] >= this.seen[name].length) {
      await new Promise((resolve, reject) => {
        const timer = setTimeout(() => {
          delete this.waiting[name];
          reject(new Error(`no ${name} event within ${timeout} ms; outputs: ${JSON.stringify(this.seen.output)}`));
        }, timeout);
        this.waiting[name] = () => {
          clearTimeout(timer);
          resolve();
        };
      });
    }
    return this.seen[name][this.taken[name]++];
  }
}

// A client with an adapter of its own, ended with the test.
async function client(t, env, folder) {
  const dc = new DebugClient(QOZLET, '--dap', 'qozlet', { env, cwd: folder }, Boolean(process.env.QOZLET_DAP_STDERR));
  dc.defaultTimeout = 10000;
  dc.told = new Told(dc);
  await dc.start();
  const adapter = dc._adapterProcess;
  dc.ended = new Promise((resolve) => adapter.once('exit', (code) => resolve(code)));
  t.after(async () => {
    // An adapter still there is asked to go; one that went is not waited for.
    if (adapter.exitCode === null && adapter.signalCode === null)
      await Promise.race([dc.stop(), new Promise((resolve) => setTimeout(resolve, 5000))]);
    adapter.kill();
    fs.rmSync(path.dirname(folder), { recursive: true, force: true });
  });
  return dc;
}

// Initialize, breakpoints (by file: line numbers or breakpoint objects),
// exception filters, configurationDone, launch.
async function start(dc, program, { breakpoints = {}, filters = ['errors'], launch = {} } = {}) {
  const initialized = dc.waitForEvent('initialized');
  const capabilities = (await dc.initializeRequest({ adapterID: 'qozlet', linesStartAt1: true, columnsStartAt1: true }))
    .body;
  await initialized;
  for (const [file, rows] of Object.entries(breakpoints)) {
    const response = await dc.setBreakpointsRequest({
      source: { path: file },
      breakpoints: rows.map((row) => (typeof row === 'number' ? { line: row } : row)),
    });
    assert.deepEqual(
      response.body.breakpoints.map((b) => b.verified),
      rows.map(() => true),
      'breakpoints verified'
    );
  }
  await dc.setExceptionBreakpointsRequest({ filters });
  await dc.configurationDoneRequest();
  await dc.launchRequest({ program, cwd: path.dirname(program), ...launch });
  return capabilities;
}

async function stoppedAt(dc, reason) {
  const body = await dc.told.next('stopped');
  assert.equal(body.reason, reason, `stopped for ${body.reason}: ${body.text || ''}`);
  return body;
}

async function frames(dc) {
  const response = await dc.stackTraceRequest({ threadId: 1 });
  return response.body.stackFrames.map((f) => `${f.name}@${f.line}`);
}

async function variables(dc, scopeName, frameId = 0) {
  const scopes = (await dc.scopesRequest({ frameId })).body.scopes;
  const scope = scopes.find((s) => s.name === scopeName);
  assert.ok(scope, `no scope ${scopeName}`);
  const list = (await dc.variablesRequest({ variablesReference: scope.variablesReference })).body.variables;
  return Object.fromEntries(list.map((v) => [v.name, v.value]));
}

// The run has ended and the session with it; the exit code.
async function ended(dc) {
  const exited = await dc.told.next('exited');
  await dc.told.next('terminated');
  return exited.exitCode;
}

test('a run that ends by itself ends the session: exited, then terminated, without a disconnect', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'hello.qoz', ['「こんにちは」を表示']);
  const dc = await client(t, env, folder);
  await start(dc, program);
  assert.equal(await ended(dc), 0);
  assert.ok(
    dc.told.all('output').some((o) => o.category === 'stdout' && o.output === 'こんにちは\n'),
    JSON.stringify(dc.told.all('output'))
  );
});

// A result taken from a procedure, then a loop: every line of the loop stops.
const LOOP_AFTER_CALL = [
  'A＝2', // 1
  'B＝倍（A）', // 2
  '3回繰り返す', // 3
  '　B＝B＋1', // 4
  '繰り返し終わり', // 5
  'Iに1から2まで繰り返す', // 6
  '　B＝B＋I', // 7
  '繰り返し終わり', // 8
  'Bを表示', // 9
  '手順は　倍（X）', // 10
  '　X×2で抜ける', // 11
  '終わり', // 12
];

// Each line with the value B holds at its first stop there.
for (const [line, firstB] of [
  [3, '4'],
  [4, '4'],
  [5, '5'],
  [6, '7'],
  [7, '7'],
  [8, '8'],
  [9, '10'],
]) {
  test(`after a procedure's result, a breakpoint on line ${line} of the loops stops there`, async (t) => {
    const { env, folder } = privateHome();
    const program = writeProgram(folder, 'loop.qoz', LOOP_AFTER_CALL);
    const dc = await client(t, env, folder);
    await start(dc, program, { breakpoints: { [program]: [line] } });
    await stoppedAt(dc, 'breakpoint');
    assert.deepEqual(await frames(dc), [`loop.qoz@${line}`]);
    assert.equal((await variables(dc, 'Globals')).B, firstB);
    await dc.setBreakpointsRequest({ source: { path: program }, breakpoints: [] });
    await dc.continueRequest({ threadId: 1 });
    assert.equal(await ended(dc), 0);
  });
}

// Procedures called as statements: later breakpoints stop at their own lines.
const CALLS_AS_STATEMENTS = [
  'A＝1', // 1
  '倍　A', // 2
  '挨拶', // 3
  'B＝3', // 4
  'Bを表示', // 5
  '手順は　倍（X）', // 6
  '　X×2を表示', // 7
  '終わり', // 8
  '手順は　挨拶', // 9
  '　「やあ」を表示', // 10
  '終わり', // 11
];

for (const line of [3, 4, 5]) {
  test(`after a procedure called as a statement, a breakpoint on line ${line} stops there`, async (t) => {
    const { env, folder } = privateHome();
    const program = writeProgram(folder, 'call.qoz', CALLS_AS_STATEMENTS);
    const dc = await client(t, env, folder);
    await start(dc, program, { breakpoints: { [program]: [line] } });
    await stoppedAt(dc, 'breakpoint');
    assert.deepEqual(await frames(dc), [`call.qoz@${line}`]);
    await dc.continueRequest({ threadId: 1 });
    assert.equal(await ended(dc), 0);
  });
}

test('breakpoints set while stopped inside a procedure stop the run where they are', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'later.qoz', CALLS_AS_STATEMENTS);
  const dc = await client(t, env, folder);
  await start(dc, program, { breakpoints: { [program]: [7] } });
  await stoppedAt(dc, 'breakpoint');
  assert.deepEqual(await frames(dc), ['倍@7', 'later.qoz@2']);
  await dc.setBreakpointsRequest({ source: { path: program }, breakpoints: [{ line: 10 }, { line: 5 }] });
  await dc.continueRequest({ threadId: 1 });
  await stoppedAt(dc, 'breakpoint');
  assert.deepEqual(await frames(dc), ['挨拶@10', 'later.qoz@3']);
  await dc.continueRequest({ threadId: 1 });
  await stoppedAt(dc, 'breakpoint');
  assert.deepEqual(await frames(dc), ['later.qoz@5']);
  await dc.continueRequest({ threadId: 1 });
  assert.equal(await ended(dc), 0);
});

const COUNTING = [
  'Iに1から5まで繰り返す', // 1
  '　J＝I×10', // 2
  '繰り返し終わり', // 3
  '「済」を表示', // 4
];

for (const condition of ['I = 3', 'I=3', 'I＝3', ' I　＝　3 ', '［I >= 3］かつ［J = 20］', 'I == 3', '［I <> 1］かつ［I != 2］かつ［I < 4］']) {
  test(`a condition typed as editors let people type it (${JSON.stringify(condition)}) is read as program text`, async (t) => {
    const { env, folder } = privateHome();
    const program = writeProgram(folder, 'cond.qoz', COUNTING);
    const dc = await client(t, env, folder);
    await start(dc, program, { breakpoints: { [program]: [{ line: 2, condition }] } });
    await stoppedAt(dc, 'breakpoint');
    assert.equal((await variables(dc, 'Globals')).I, '3');
    // Watch and hover expressions follow the same rules.
    const watch = await dc.evaluateRequest({ expression: 'I * 2 + 1', context: 'watch', frameId: 0 });
    assert.equal(watch.body.result, '7');
    const hover = await dc.evaluateRequest({ expression: ' I ', context: 'hover', frameId: 0 });
    assert.equal(hover.body.result, '3');
    await dc.setBreakpointsRequest({ source: { path: program }, breakpoints: [] });
    await dc.continueRequest({ threadId: 1 });
    assert.equal(await ended(dc), 0);
  });
}

const UNKNOWN_COMMAND = ['A＝1', 'ほげほげ', '「後」を表示'];

test('an unknown command with the errors filter on stops as an exception, and the session ends after it', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'unknown.qoz', UNKNOWN_COMMAND);
  const dc = await client(t, env, folder);
  await start(dc, program);
  const stopped = await stoppedAt(dc, 'exception');
  assert.match(stopped.text, /ほげほげ/);
  assert.deepEqual(await frames(dc), ['unknown.qoz@2']);
  await dc.continueRequest({ threadId: 1 });
  assert.equal(await ended(dc), 1);
  const outputs = dc.told.all('output');
  const error = outputs.find((o) => o.category === 'stderr');
  assert.ok(error && /ほげほげ/.test(error.output), JSON.stringify(outputs));
  assert.equal(error.line, 2);
  assert.equal(path.basename(error.source.path), 'unknown.qoz');
  assert.ok(outputs.some((o) => o.output === '後\n'), JSON.stringify(outputs));
});

test('an unknown command with the errors filter off goes to the output, the run goes on and the session ends', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'unknown.qoz', UNKNOWN_COMMAND);
  const dc = await client(t, env, folder);
  await start(dc, program, { filters: [] });
  assert.equal(await ended(dc), 1);
  assert.deepEqual(dc.told.all('stopped'), []);
  const outputs = dc.told.all('output');
  const error = outputs.find((o) => o.category === 'stderr');
  assert.ok(error && /ほげほげ/.test(error.output) && error.line === 2, JSON.stringify(outputs));
  assert.ok(outputs.some((o) => o.output === '後\n'), JSON.stringify(outputs));
});

test('turtle and drawing commands run and a timer brings its procedure while debugged', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'draw.qoz', [
    '前へ　50', // 1
    '右へ　90', // 2
    '線　0,0,30,30', // 3
    'タイマー1を作れ', // 4
    'タイマー1の時間＝20', // 5
    '待機', // 6
    '手順は　タイマー1が時間になった', // 7
    '　「時間」を表示', // 8
    '　終了', // 9
    '終わり', // 10
  ]);
  const dc = await client(t, env, folder);
  await start(dc, program, { breakpoints: { [program]: [8] } });
  await stoppedAt(dc, 'breakpoint');
  assert.deepEqual(await frames(dc), ['タイマー1が時間になった@8', 'draw.qoz@6']);
  await dc.continueRequest({ threadId: 1 });
  assert.equal(await ended(dc), 0);
  const outputs = dc.told.all('output');
  assert.ok(outputs.some((o) => o.output === '時間\n'), JSON.stringify(outputs));
  assert.ok(!outputs.some((o) => o.category === 'stderr'), JSON.stringify(outputs));
});

test('the editor is told what the adapter can do', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'caps.qoz', ['「a」を表示']);
  const dc = await client(t, env, folder);
  const capabilities = await start(dc, program);
  for (const name of [
    'supportsConfigurationDoneRequest',
    'supportsConditionalBreakpoints',
    'supportsHitConditionalBreakpoints',
    'supportsLogPoints',
    'supportsBreakpointLocationsRequest',
    'supportsSetVariable',
    'supportsLoadedSourcesRequest',
    'supportsTerminateRequest',
  ])
    assert.equal(capabilities[name], true, name);
  assert.equal(capabilities.supportsANSIStyling, false);
  assert.equal(await ended(dc), 0);
});

test('one thread; every message box and error text arrives as output with its file and line', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'out.qoz', ['A＝1', '「一」を表示', '', '数える', '手順は　数える', '　「二」を表示', '　ほげ', '終わり']);
  const dc = await client(t, env, folder);
  await start(dc, program, { breakpoints: { [program]: [2] }, filters: [] });
  await stoppedAt(dc, 'breakpoint');
  assert.deepEqual((await dc.threadsRequest()).body.threads, [{ id: 1, name: 'main' }]);
  await dc.continueRequest({ threadId: 1 });
  assert.equal(await ended(dc), 1);
  const told = dc.told
    .all('output')
    .map((o) => [o.category, o.output.split('\n')[0], o.source && path.basename(o.source.path), o.line]);
  assert.deepEqual(told, [
    ['stdout', '一', 'out.qoz', 2],
    ['stdout', '二', 'out.qoz', 6],
    ['stderr', '知らない命令です。', 'out.qoz', 7],
  ]);
});

const WITH_FILES = [
  '「lib.qoz」を参照', // 1
  '挨拶', // 2
  '「sub.qoz」を実行', // 3
  '「済」を表示', // 4
];

test('files read by 参照 and 実行 are told as loaded sources, and their breakpoints stop', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'main.qoz', WITH_FILES);
  const lib = writeProgram(folder, 'lib.qoz', ['手順は　挨拶', '　「やあ」を表示', '終わり']);
  const sub = writeProgram(folder, 'sub.qoz', ['S＝5', '「sub」を表示']);
  const dc = await client(t, env, folder);
  await start(dc, program, { breakpoints: { [lib]: [2], [sub]: [2] } });
  await stoppedAt(dc, 'breakpoint');
  assert.deepEqual(await frames(dc), ['挨拶@2', 'main.qoz@2']);
  assert.equal((await dc.stackTraceRequest({ threadId: 1 })).body.stackFrames[0].source.path, lib);
  await dc.continueRequest({ threadId: 1 });
  await stoppedAt(dc, 'breakpoint');
  assert.deepEqual(await frames(dc), ['sub.qoz@2']);
  const loaded = (await dc.customRequest('loadedSources')).body.sources.map((s) => s.path);
  assert.deepEqual(loaded, [program, lib, sub]);
  await dc.continueRequest({ threadId: 1 });
  assert.equal(await ended(dc), 0);
  assert.deepEqual(
    dc.told.all('loadedSource').map((e) => [e.reason, e.source.path]),
    [
      ['new', lib],
      ['new', sub],
    ]
  );
});

test('setVariable assigns in the stopped frame: a local, a global, a value worked out', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'set.qoz', [
    'G＝1', // 1
    '変える　10', // 2
    'Gを表示', // 3
    '手順は　変える（X）', // 4
    '　Y＝X＋1', // 5
    '　「［X］,［Y］」を表示', // 6
    '終わり', // 7
  ]);
  const dc = await client(t, env, folder);
  await start(dc, program, { breakpoints: { [program]: [6] } });
  await stoppedAt(dc, 'breakpoint');
  const scopes = Object.fromEntries((await dc.scopesRequest({ frameId: 0 })).body.scopes.map((s) => [s.name, s.variablesReference]));
  const local = await dc.setVariableRequest({ variablesReference: scopes.Locals, name: 'X', value: '「七」' });
  assert.equal(local.body.value, '七');
  const worked = await dc.setVariableRequest({ variablesReference: scopes.Globals, name: 'Y', value: 'Y * 100' });
  assert.equal(worked.body.value, '1100');
  await dc.setVariableRequest({ variablesReference: scopes.Globals, name: 'G', value: '42' });
  await assert.rejects(dc.setVariableRequest({ variablesReference: scopes.Locals, name: 'ない', value: '1' }));
  await dc.setBreakpointsRequest({ source: { path: program }, breakpoints: [] });
  await dc.continueRequest({ threadId: 1 });
  assert.equal(await ended(dc), 0);
  assert.deepEqual(
    dc.told.all('output').map((o) => o.output),
    ['七,1100\n', '42\n']
  );
});

const STEPPING = [
  'A＝1', // 1
  '外　A', // 2
  '', // 3
  '’ a comment', // 4
  'B＝2', // 5
  '手順は　外（N）', // 6
  '　内', // 7
  '　C＝N', // 8
  '終わり', // 9
  '手順は　内', // 10
  '　D＝3', // 11
  '終わり', // 12
];

test('stepIn, stepOut and next go where an editor expects, past lines without statements', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'step.qoz', STEPPING);
  const dc = await client(t, env, folder);
  await start(dc, program, { breakpoints: { [program]: [2] } });
  await stoppedAt(dc, 'breakpoint');
  const steps = [
    ['stepIn', ['外@7', 'step.qoz@2']],
    ['stepIn', ['内@11', '外@7', 'step.qoz@2']],
    ['stepOut', ['外@8', 'step.qoz@2']],
    ['next', ['step.qoz@5']],
  ];
  for (const [how, where] of steps) {
    await dc[`${how}Request`]({ threadId: 1 });
    await stoppedAt(dc, 'step');
    assert.deepEqual(await frames(dc), where, how);
  }
  await dc.nextRequest({ threadId: 1 });
  assert.equal(await ended(dc), 0);
});

test('pause stops a program that spins in a loop, and one that waits in 待機 with a window open', async (t) => {
  const { env, folder } = privateHome({ windows: true });
  const program = writeProgram(folder, 'pause.qoz', [
    'N＝0', // 1
    '永遠に繰り返す', // 2
    '　N＝N＋1', // 3
    '　もし　N＜0　なら　抜ける', // 4
    '繰り返し終わり', // 5
    'ウィンドウを作れ', // 6
    '待機', // 7
  ]);
  const dc = await client(t, env, folder);
  await start(dc, program);
  await new Promise((resolve) => setTimeout(resolve, 200));
  await dc.pauseRequest({ threadId: 1 });
  await stoppedAt(dc, 'pause');
  const [top] = await frames(dc);
  assert.match(top, /^pause\.qoz@[2-5]$/);
  assert.ok(Number((await variables(dc, 'Globals')).N) > 0);
  // Let it out of the loop.
  await dc.setVariableRequest({ variablesReference: 2, name: 'N', value: '-100' });
  await dc.continueRequest({ threadId: 1 });
  // Now it waits for events with its window open.
  await new Promise((resolve) => setTimeout(resolve, 300));
  await dc.pauseRequest({ threadId: 1 });
  await stoppedAt(dc, 'pause');
  assert.deepEqual(await frames(dc), ['pause.qoz@7']);
  // terminate ends the run and its window; the adapter stays for the editor.
  await dc.terminateRequest();
  await dc.told.next('exited');
  await dc.told.next('terminated');
});

test('terminate ends a run held by a message box, and disconnect then ends the adapter', async (t) => {
  const { env, folder } = privateHome({ windows: true });
  const program = writeProgram(folder, 'box.qoz', ['ウィンドウを作れ', '「閉じて」を表示', '「後」を表示']);
  const dc = await client(t, env, folder);
  await start(dc, program);
  // The box is open once its text is told.
  for (let told = await dc.told.next('output'); told.output !== '閉じて\n'; told = await dc.told.next('output'));
  await dc.terminateRequest();
  await dc.told.next('exited');
  await dc.told.next('terminated');
  assert.ok(!dc.told.all('output').some((o) => o.output === '後\n'), 'the run went on after the box');
  await dc.disconnectRequest({});
  assert.equal(await dc.ended, 0);
});

test('disconnect while the program runs ends the program and the adapter', async (t) => {
  const { env, folder } = privateHome({ windows: true });
  const program = writeProgram(folder, 'spin.qoz', ['ウィンドウを作れ', '永遠に繰り返す', '　A＝1', '繰り返し終わり']);
  const dc = await client(t, env, folder);
  await start(dc, program);
  await new Promise((resolve) => setTimeout(resolve, 200));
  await dc.disconnectRequest({ terminateDebuggee: true });
  assert.equal(await dc.ended, 0);
});

const LOCATIONS = [
  '’ counting', // 1
  'A＝0', // 2
  '', // 3
  '足す', // 4
  '「［A］」を表示、', // 5  (continued on the next line)
  '「!」を表示', // 6
  '手順は　足す', // 7
  '　A＝A＋1', // 8
  '終わり', // 9
  '', // 10
];

test('breakpointLocations lists the lines that hold statements; a breakpoint elsewhere moves to the next', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'where.qoz', LOCATIONS);
  const dc = await client(t, env, folder);
  const initialized = dc.waitForEvent('initialized');
  await dc.initializeRequest({ adapterID: 'qozlet', linesStartAt1: true });
  await initialized;
  const locations = await dc.customRequest('breakpointLocations', { source: { path: program }, line: 1, endLine: 10 });
  assert.deepEqual(
    locations.body.breakpoints.map((b) => b.line),
    [2, 4, 5, 8]
  );
  const placed = await dc.setBreakpointsRequest({
    source: { path: program },
    breakpoints: [{ line: 1 }, { line: 3 }, { line: 7 }, { line: 10 }],
  });
  assert.deepEqual(
    placed.body.breakpoints.map((b) => [b.verified, b.line]),
    [
      [true, 2],
      [true, 4],
      [true, 8],
      [false, 10],
    ]
  );
  await dc.configurationDoneRequest();
  await dc.launchRequest({ program, cwd: folder });
  for (const line of [2, 4, 8]) {
    await stoppedAt(dc, 'breakpoint');
    assert.equal((await frames(dc))[0].split('@')[1], String(line));
    await dc.continueRequest({ threadId: 1 });
  }
  assert.equal(await ended(dc), 0);
});

// Each hit condition with the values of I where the run stops.
for (const [hitCondition, stops] of [
  ['3', ['3', '4', '5']],
  ['>= 4', ['4', '5']],
  ['= 2', ['2']],
  ['> 3', ['4', '5']],
  ['< 3', ['1', '2']],
  ['% 2', ['2', '4']],
  ['％２', ['2', '4']],
]) {
  test(`a hit count ${JSON.stringify(hitCondition)} stops at the passes it names`, async (t) => {
    const { env, folder } = privateHome();
    const program = writeProgram(folder, 'hits.qoz', COUNTING);
    const dc = await client(t, env, folder);
    await start(dc, program, { breakpoints: { [program]: [{ line: 2, hitCondition }] } });
    const seen = [];
    for (const _ of stops) {
      await stoppedAt(dc, 'breakpoint');
      seen.push((await variables(dc, 'Globals')).I);
      await dc.continueRequest({ threadId: 1 });
    }
    assert.equal(await ended(dc), 0);
    assert.deepEqual(seen, stops);
    assert.equal(dc.told.all('stopped').length, stops.length);
  });
}

test('a hit count with a condition counts only the passes where the condition holds', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'both.qoz', COUNTING);
  const dc = await client(t, env, folder);
  await start(dc, program, { breakpoints: { [program]: [{ line: 2, condition: 'I > 1', hitCondition: '= 2' }] } });
  await stoppedAt(dc, 'breakpoint');
  assert.equal((await variables(dc, 'Globals')).I, '3');
  await dc.continueRequest({ threadId: 1 });
  assert.equal(await ended(dc), 0);
});

test('a hit count that cannot be read leaves its breakpoint unverified and never stops', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'bad.qoz', COUNTING);
  const dc = await client(t, env, folder);
  const initialized = dc.waitForEvent('initialized');
  await dc.initializeRequest({ adapterID: 'qozlet' });
  await initialized;
  const placed = await dc.setBreakpointsRequest({
    source: { path: program },
    breakpoints: [{ line: 2, hitCondition: 'often' }, { line: 4 }],
  });
  const [bad, good] = placed.body.breakpoints;
  assert.equal(bad.verified, false);
  assert.match(bad.message, /often/);
  assert.equal(good.verified, true);
  await dc.configurationDoneRequest();
  await dc.launchRequest({ program, cwd: folder });
  await stoppedAt(dc, 'breakpoint');
  assert.deepEqual(await frames(dc), ['bad.qoz@4']);
  await dc.continueRequest({ threadId: 1 });
  assert.equal(await ended(dc), 0);
});

test('a logpoint tells its message with ［］ worked out as the language does, and never stops', async (t) => {
  const { env, folder } = privateHome();
  const program = writeProgram(folder, 'log.qoz', COUNTING);
  const dc = await client(t, env, folder);
  await start(dc, program, {
    breakpoints: {
      [program]: [
        { line: 2, logMessage: 'I は［I］、倍は［I×2］「」', hitCondition: '>= 4' },
        { line: 4, logMessage: '［ない（1）］' },
      ],
    },
  });
  assert.equal(await ended(dc), 0);
  assert.deepEqual(dc.told.all('stopped'), []);
  const logs = dc.told.all('output').filter((o) => o.category === 'console');
  assert.deepEqual(
    logs.slice(0, 2).map((o) => [o.output, path.basename(o.source.path), o.line]),
    [
      ['I は4、倍は8「」\n', 'log.qoz', 2],
      ['I は5、倍は10「」\n', 'log.qoz', 2],
    ]
  );
  assert.equal(logs.length, 3, JSON.stringify(logs));
  assert.equal(logs[2].line, 4);
  // No error message of the program was shown or counted for it.
  assert.ok(!dc.told.all('output').some((o) => o.category === 'stderr'), JSON.stringify(logs));
});
