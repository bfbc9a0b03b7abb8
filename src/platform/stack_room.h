#pragma once

namespace qoz::platform {

// Deep recursion in a program runs on the main thread's stack, which grows on
// demand up to the process's stack limit: this raises the soft limit to
// 64 MiB (or the hard limit, if lower), room well beyond the engine's nesting
// limit. Call it before the stack has grown.
void reserveStackRoom();

}  // namespace qoz::platform
