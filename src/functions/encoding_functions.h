#pragma once

#include "interpreter/vocabulary.h"

namespace qoz::functions {

// Texts in EUC-JP, ISO-2022-JP, UTF-8, Base64 and URL form, files read as
// text or bytes, and the reversible scrambler 簡易符号化.
void registerEncodingFunctions(interpreter::HandlerBindings& bindings);

// ＨＴＴＰでダウンロード: a web page decoded as text.
void registerHttpDownloadFunction(interpreter::HandlerBindings& bindings);

}  // namespace qoz::functions
