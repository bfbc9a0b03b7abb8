#pragma once

#include "objects/web_view.h"

#include <QString>

// The module that holds the web view, loaded with the first browser a
// program makes: found next to the executable (a build tree) or in the
// installed library folder, or wherever QOZLET_BROWSER_MODULE names.
namespace qoz::objects {

// A new web view on `parent`, or nullptr with `problem` saying why none
// could be made (no module, a module of another interface).
WebView* MakeWebView(QWidget* parent, WebViewListener& listener, QString& problem);

// Whether the module has been loaded into this process.
bool BrowserModuleLoaded();

}  // namespace qoz::objects
