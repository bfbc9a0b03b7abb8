// The extension's code against a stand-in for the editor's `vscode` module:
// it registers what its manifest contributes, starts the run time named by
// qozlet.executable as the debug adapter, fills in a launch for F5 without a
// launch.json, saves and runs a program in a terminal with a command line a
// shell takes apart correctly, and the manifest's launch configuration runs a
// program through the built run time's adapter.
//
//   node extension_test.js QOZLET
'use strict';

const fs = require('fs');
const path = require('path');
const Module = require('module');
const { spawn, spawnSync } = require('child_process');
const { extensionDir, privateHome } = require('./support');

const qozlet = path.resolve(process.argv[2] || '');
if (!process.argv[2]) {
  process.stderr.write('usage: extension_test.js QOZLET\n');
  process.exit(2);
}
const manifest = JSON.parse(fs.readFileSync(path.join(extensionDir, 'package.json'), 'utf8'));
const { home, env } = privateHome();
process.env.HOME = home;

// The parts of the editor's API the extension uses, recording what it asks.
class Uri {
  constructor(fsPath) {
    this.scheme = 'file';
    this.fsPath = fsPath;
    this.path = fsPath;
  }
  static file(fsPath) {
    return new Uri(fsPath);
  }
  toString() {
    return 'file://' + this.fsPath;
  }
}
const editor = {
  settings: {},
  folders: [],
  documents: [],
  activeTextEditor: undefined,
  errors: [],
  terminals: [],
  commands: new Map(),
  factories: new Map(),
  providers: new Map(),
  debugStarts: [],
};
const vscode = {
  Uri,
  DebugAdapterExecutable: class {
    constructor(command, args, options) {
      Object.assign(this, { command, args, options });
    }
  },
  workspace: {
    getConfiguration: (section) => ({ get: (key) => editor.settings[`${section}.${key}`] }),
    getWorkspaceFolder: (uri) => editor.folders.find((f) => uri.fsPath.startsWith(f.uri.fsPath + path.sep)),
    get textDocuments() {
      return editor.documents;
    },
  },
  window: {
    get activeTextEditor() {
      return editor.activeTextEditor;
    },
    showErrorMessage: (message) => {
      editor.errors.push(message);
      return Promise.resolve(undefined);
    },
    createTerminal: (options) => {
      const terminal = { options, sent: [], shown: false, exitStatus: undefined };
      terminal.sendText = (text) => terminal.sent.push(text);
      terminal.show = () => (terminal.shown = true);
      editor.terminals.push(terminal);
      return terminal;
    },
    onDidCloseTerminal: () => ({ dispose() {} }),
  },
  commands: {
    registerCommand: (id, handler) => {
      editor.commands.set(id, handler);
      return { dispose() {} };
    },
  },
  debug: {
    registerDebugAdapterDescriptorFactory: (type, factory) => {
      editor.factories.set(type, factory);
      return { dispose() {} };
    },
    registerDebugConfigurationProvider: (type, provider) => {
      editor.providers.set(type, provider);
      return { dispose() {} };
    },
    startDebugging: (folder, configuration) => {
      editor.debugStarts.push({ folder, configuration });
      return Promise.resolve(true);
    },
  },
};
const load = Module._load;
Module._load = function (request, ...rest) {
  return request === 'vscode' ? vscode : load.call(this, request, ...rest);
};

const failures = [];
function check(condition, message) {
  if (!condition) failures.push(message);
}
function document(fsPath, languageId, dirty) {
  const doc = { uri: Uri.file(fsPath), languageId, isUntitled: false, isDirty: dirty, saves: 0 };
  doc.save = async () => {
    doc.saves += 1;
    doc.isDirty = false;
    return true;
  };
  return doc;
}

// Sends DAP requests to an adapter process and collects what it answers.
function adapterSession(command, args, launch) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { env, cwd: home });
    const messages = [];
    let buffer = Buffer.alloc(0);
    let seq = 1;
    const send = (name, body) => {
      const text = JSON.stringify({ seq: seq++, type: 'request', command: name, arguments: body });
      child.stdin.write(`Content-Length: ${Buffer.byteLength(text)}\r\n\r\n${text}`);
    };
    const timer = setTimeout(() => {
      child.kill();
      reject(new Error('the adapter did not end the session in time: ' + JSON.stringify(messages)));
    }, 60000);
    child.stdout.on('data', (data) => {
      buffer = Buffer.concat([buffer, data]);
      for (;;) {
        const header = buffer.indexOf('\r\n\r\n');
        if (header < 0) return;
        const length = Number(/Content-Length: (\d+)/i.exec(buffer.subarray(0, header).toString())[1]);
        if (buffer.length < header + 4 + length) return;
        const message = JSON.parse(buffer.subarray(header + 4, header + 4 + length).toString('utf8'));
        buffer = buffer.subarray(header + 4 + length);
        messages.push(message);
        if (message.type === 'response' && message.command === 'initialize') send('launch', launch);
        if (message.type === 'event' && message.event === 'initialized') send('configurationDone', {});
        if (message.type === 'event' && message.event === 'terminated') send('disconnect', {});
      }
    });
    child.on('error', reject);
    child.on('exit', () => {
      clearTimeout(timer);
      resolve(messages);
    });
    send('initialize', { adapterID: 'qozlet', clientID: 'test', linesStartAt1: true, pathFormat: 'path' });
  });
}

(async () => {
  const extension = require(path.join(extensionDir, manifest.main.replace(/^\.\//, '')));
  extension.activate({ subscriptions: [] });

  // What the manifest contributes is registered.
  for (const command of manifest.contributes.commands)
    check(editor.commands.has(command.command), `command ${command.command} is not registered`);
  const type = manifest.contributes.debuggers[0].type;
  check(editor.factories.has(type), `no debug adapter for the type ${type}`);
  check(editor.providers.has(type), `no configuration provider for the type ${type}`);

  // The adapter is the run time the setting names, with --dap.
  const project = path.join(home, 'project');
  fs.mkdirSync(project);
  editor.folders = [{ uri: Uri.file(project), name: 'project', index: 0 }];
  const executables = [
    { setting: undefined, command: 'qozlet' },
    { setting: '/opt/q/bin/qozlet', command: '/opt/q/bin/qozlet' },
    { setting: 'build/release/src/qozlet', command: path.join(project, 'build/release/src/qozlet') },
    { setting: '${workspaceFolder}/q/qozlet', command: path.join(project, 'q/qozlet') },
    { setting: '~/bin/qozlet', command: path.join(home, 'bin/qozlet') },
  ];
  for (const { setting, command } of executables) {
    editor.settings['qozlet.executable'] = setting;
    const descriptor = editor.factories.get(type).createDebugAdapterDescriptor({ workspaceFolder: editor.folders[0] });
    check(
      descriptor instanceof vscode.DebugAdapterExecutable && descriptor.command === command && descriptor.args.join(' ') === '--dap',
      `with qozlet.executable ${setting} the adapter is ${JSON.stringify(descriptor)}, not ${command} --dap`
    );
  }

  // F5 without a launch.json debugs the program in the editor; a launch
  // without a program is refused; the folder defaults to the program's.
  const provider = editor.providers.get(type);
  const programPath = path.join(project, 'main.qoz');
  editor.activeTextEditor = { document: document(programPath, 'qozlet', false) };
  const filled = provider.resolveDebugConfiguration(editor.folders[0], {});
  check(
    filled && filled.type === type && filled.request === 'launch' && filled.program === '${file}' && filled.cwd === '${fileDirname}',
    `F5 without a launch.json gives ${JSON.stringify(filled)}`
  );
  editor.activeTextEditor = undefined;
  const refused = await provider.resolveDebugConfiguration(editor.folders[0], { type, request: 'launch', name: 'x' });
  check(refused === undefined && editor.errors.length === 1, 'a launch without a program is not refused with a message');
  const substituted = provider.resolveDebugConfigurationWithSubstitutedVariables(editor.folders[0], {
    type,
    request: 'launch',
    program: programPath,
  });
  check(substituted.cwd === project && Array.isArray(substituted.args), `cwd and args are not filled in: ${JSON.stringify(substituted)}`);

  // The run command saves the program and types a command line into a
  // terminal; a shell hands the run time the file's path as one argument,
  // however strange the names.
  const odd = path.join(home, "odd folder's");
  fs.mkdirSync(odd);
  const stand = path.join(odd, 'run time $x');
  fs.writeFileSync(stand, '#!/bin/sh\nprintf "%s\\n" "$#" "$@"\n', { mode: 0o755 });
  editor.settings['qozlet.executable'] = stand;
  const oddProgram = document(path.join(odd, "a b'c.qoz"), 'qozlet', true);
  editor.documents = [oddProgram];
  editor.activeTextEditor = { document: oddProgram };
  await editor.commands.get('qozlet.run')();
  const terminal = editor.terminals[editor.terminals.length - 1];
  check(oddProgram.saves === 1, 'the run command did not save the program');
  check(terminal && terminal.shown && terminal.options.cwd === odd, `the terminal is ${JSON.stringify(terminal)}`);
  if (terminal) {
    const shell = spawnSync('/bin/sh', ['-c', terminal.sent.join('\n')], { cwd: home, encoding: 'utf8' });
    check(
      shell.stdout === `1\n${oddProgram.uri.fsPath}\n`,
      `the shell ran ${JSON.stringify(terminal.sent)} as ${JSON.stringify(shell.stdout + shell.stderr)}`
    );
  }
  const plain = document(path.join(project, 'notes.txt'), 'plaintext', false);
  editor.activeTextEditor = { document: plain };
  const before = editor.terminals.length;
  await editor.commands.get('qozlet.run')();
  check(editor.terminals.length === before && editor.errors.length === 2, 'a file of another language was run');

  // The debug command starts a launch of the program without a launch.json.
  editor.activeTextEditor = { document: document(programPath, 'qozlet', false) };
  await editor.commands.get('qozlet.debug')();
  const started = editor.debugStarts[0];
  check(
    started && started.folder === editor.folders[0] && started.configuration.type === type &&
      started.configuration.program === programPath && started.configuration.cwd === project,
    `the debug command started ${JSON.stringify(started)}`
  );

  // The manifest's first launch configuration, with the editor's variables
  // put in, runs a program through the adapter the factory names.
  editor.settings['qozlet.executable'] = qozlet;
  fs.writeFileSync(programPath, 'コマンドラインを表示\n「こんにちは」を表示\n');
  const launch = JSON.parse(
    JSON.stringify(manifest.contributes.debuggers[0].initialConfigurations[0])
      .split('${fileDirname}')
      .join(project)
      .split('${file}')
      .join(programPath)
  );
  launch.args = ['一 二', '三'];
  const descriptor = editor.factories.get(type).createDebugAdapterDescriptor({ workspaceFolder: editor.folders[0] });
  const messages = await adapterSession(descriptor.command, descriptor.args, launch);
  const launched = messages.find((m) => m.type === 'response' && m.command === 'launch');
  check(launched && launched.success, `the adapter refused the launch: ${JSON.stringify(launched)}`);
  const output = messages
    .filter((m) => m.event === 'output' && m.body.category === 'stdout')
    .map((m) => m.body.output)
    .join('');
  check(output === '一 二 三\nこんにちは\n', `the program printed ${JSON.stringify(output)}`);
  check(messages.some((m) => m.event === 'terminated'), 'the session did not end with terminated');

  for (const failure of failures) process.stderr.write(`FAIL: ${failure}\n`);
  process.exit(failures.length > 0 ? 1 : 0);
})().catch((error) => {
  process.stderr.write(`FAIL: ${error.stack}\n`);
  process.exit(1);
});
