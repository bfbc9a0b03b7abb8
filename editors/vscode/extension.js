// Runs and debugs Qozlet programs with the run time named by the setting
// qozlet.executable: the debugger is `qozlet --dap`, the run command types
// `qozlet FILE` into a terminal.
'use strict';

const vscode = require('vscode');
const os = require('os');
const path = require('path');

const languageId = 'qozlet';
const debugType = 'qozlet';

// The run time: a command on the PATH as it stands, a path with "~", a
// ${workspaceFolder} or a relative folder resolved here.
function runTimeExecutable(folder) {
  const configured = vscode.workspace.getConfiguration('qozlet', folder && folder.uri).get('executable');
  let executable = typeof configured === 'string' && configured.trim() !== '' ? configured.trim() : 'qozlet';
  const folderPath = folder ? folder.uri.fsPath : undefined;
  if (folderPath) executable = executable.split('${workspaceFolder}').join(folderPath);
  if (executable === '~' || executable.startsWith('~/')) executable = path.join(os.homedir(), executable.slice(1));
  if (executable.includes('/') && !path.isAbsolute(executable) && folderPath)
    executable = path.join(folderPath, executable);
  return executable;
}

// A word for a POSIX shell: left alone when nothing in it is special.
function shellWord(text) {
  if (/^[A-Za-z0-9_@%+=:,./-]+$/.test(text)) return text;
  return "'" + text.split("'").join("'\\''") + "'";
}

function workspaceFolderOf(uri) {
  return uri ? vscode.workspace.getWorkspaceFolder(uri) : undefined;
}

// The program a command is for: the file it was called on (editor title,
// explorer) or the active editor's, saved first.
async function savedProgram(uri) {
  let document;
  if (uri instanceof vscode.Uri) {
    document = vscode.workspace.textDocuments.find((d) => d.uri.toString() === uri.toString());
  } else {
    const editor = vscode.window.activeTextEditor;
    document = editor ? editor.document : undefined;
    uri = document ? document.uri : undefined;
  }
  if (!uri || (document && document.languageId !== languageId)) {
    vscode.window.showErrorMessage('Qozlet: open a Qozlet program (.qoz) first.');
    return undefined;
  }
  if (document && document.isUntitled) {
    vscode.window.showErrorMessage('Qozlet: save the program in a file before running it.');
    return undefined;
  }
  if (uri.scheme !== 'file') {
    vscode.window.showErrorMessage('Qozlet: only programs in local files can be run.');
    return undefined;
  }
  if (document && document.isDirty && !(await document.save())) {
    vscode.window.showErrorMessage('Qozlet: the program could not be saved.');
    return undefined;
  }
  return uri;
}

let terminal;

async function runProgram(uri) {
  const program = await savedProgram(uri);
  if (!program) return;
  const file = program.fsPath;
  const executable = runTimeExecutable(workspaceFolderOf(program));
  if (!terminal || terminal.exitStatus !== undefined) {
    terminal = vscode.window.createTerminal({ name: 'Qozlet', cwd: path.dirname(file) });
  } else {
    terminal.sendText(`cd ${shellWord(path.dirname(file))}`);
  }
  terminal.show(true);
  terminal.sendText(`${shellWord(executable)} ${shellWord(file)}`);
}

async function debugProgram(uri) {
  const program = await savedProgram(uri);
  if (!program) return;
  const file = program.fsPath;
  await vscode.debug.startDebugging(workspaceFolderOf(program), {
    type: debugType,
    request: 'launch',
    name: 'Debug this program',
    program: file,
    cwd: path.dirname(file),
    args: [],
    stopOnEntry: false,
  });
}

const configurationProvider = {
  // F5 without a launch.json debugs the program in the active editor.
  resolveDebugConfiguration(folder, configuration) {
    if (!configuration.type && !configuration.request && !configuration.name) {
      const editor = vscode.window.activeTextEditor;
      if (editor && editor.document.languageId === languageId) {
        configuration.type = debugType;
        configuration.request = 'launch';
        configuration.name = 'Run this program';
        configuration.program = '${file}';
        configuration.cwd = '${fileDirname}';
        configuration.stopOnEntry = false;
      }
    }
    if (!configuration.program) {
      vscode.window.showErrorMessage('Qozlet: the launch configuration names no program.');
      return undefined;
    }
    return configuration;
  },
  resolveDebugConfigurationWithSubstitutedVariables(folder, configuration) {
    if (!configuration.cwd) {
      const program = configuration.program;
      if (path.isAbsolute(program)) configuration.cwd = path.dirname(program);
      else if (folder) configuration.cwd = folder.uri.fsPath;
    }
    if (configuration.args === undefined) configuration.args = [];
    return configuration;
  },
};

const adapterFactory = {
  createDebugAdapterDescriptor(session) {
    return new vscode.DebugAdapterExecutable(runTimeExecutable(session.workspaceFolder), ['--dap']);
  },
};

function activate(context) {
  context.subscriptions.push(
    vscode.debug.registerDebugAdapterDescriptorFactory(debugType, adapterFactory),
    vscode.debug.registerDebugConfigurationProvider(debugType, configurationProvider),
    vscode.commands.registerCommand('qozlet.run', runProgram),
    vscode.commands.registerCommand('qozlet.debug', debugProgram),
    vscode.window.onDidCloseTerminal((closed) => {
      if (closed === terminal) terminal = undefined;
    })
  );
}

function deactivate() {}

module.exports = { activate, deactivate };
