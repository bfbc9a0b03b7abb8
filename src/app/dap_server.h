#pragma once

// `qozlet --dap`: a Debug Adapter Protocol server on standard input and
// output, so that an editor that speaks the protocol can run a program,
// stop it at breakpoints, step through it and look at its variables.
//
// One program per session: initialize, launch (program, args, cwd,
// stopOnEntry), setBreakpoints (with conditions), setExceptionBreakpoints,
// configurationDone (the run starts), then threads, stackTrace, scopes,
// variables, evaluate, continue, next, stepIn, stepOut and pause while it
// runs, restart, and disconnect or terminate. Messages the program shows,
// error messages and 報告 arrive as output events; an error message stops
// the run (reason "exception") while the "errors" filter is on. Nothing else
// is written to standard output: stray output goes to standard error.
namespace qoz::app {

// Serves one session and returns the exit status.
int runDap(bool console);

}  // namespace qoz::app
