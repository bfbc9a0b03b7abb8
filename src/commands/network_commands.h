#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::commands {

// ダウンロード (a web address into a file; FTP addresses go to the FTP object)
// and アップロード (the FTP object's).
void registerNetworkCommands(interpreter::HandlerBindings& bindings);

}  // namespace qoz::commands
