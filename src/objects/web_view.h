#pragma once

#include <QString>

class QWidget;

// The seam between the run time and the web view, which lives in a module of
// its own (qozlet-browser.so) loaded on the first browser a program makes:
// the run time starts without the web engine and links none of it. Only this
// header is shared. Plain virtual calls cross it, never Qt signals, and the
// module links Qt alone, so no state of ours is ever duplicated in it.
namespace qoz::objects {

// What the web view tells its owner. Every call comes on the user-interface
// thread while window messages run.
class WebViewListener {
public:
    virtual void loadStarted() = 0;
    virtual void loadFinished() = 0;
    virtual void loadProgress(int percent) = 0;
    virtual void titleChanged(const QString& title) = 0;
    // The text of the status line: the address of the link under the
    // pointer, empty when it left the link.
    virtual void statusChanged(const QString& text) = 0;
    // Whether going back or forward in the history is possible may have changed.
    virtual void historyChanged() = 0;
    virtual void downloadStarted() = 0;
    virtual void downloadFinished() = 0;
    // A page asks for a new window on `address` (a link with a target,
    // window.open). Answers true when the owner took the address elsewhere;
    // false lets the view open it itself.
    virtual bool newWindowRequested(const QString& address) = 0;

protected:
    ~WebViewListener() = default;
};

// One web view. It is a child widget of the parent given to the factory and
// goes with it; deleting the WebView deletes its widget.
class WebView {
public:
    virtual ~WebView() = default;

    virtual QWidget* widget() = 0;
    virtual void navigate(const QString& address) = 0;
    virtual QString address() = 0;
    virtual QString title() = 0;
    virtual bool busy() = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual bool canGoBack() = 0;
    virtual bool canGoForward() = 0;
    // The document's markup and its text, waited for at most `limitMs`
    // milliseconds while window messages run; empty when it did not come in
    // time.
    virtual QString markup(int limitMs) = 0;
    virtual QString text(int limitMs) = 0;
    // Finds the text in the page and marks the first match after the last
    // one; empty text clears the marks. True when it was found (waited for as
    // the markup is).
    virtual bool find(const QString& text, int limitMs) = 0;
    // Offline: pages come from the cache only, nothing from the network.
    virtual void setOffline(bool offline) = 0;
};

// The version of this interface; the module answers it and the run time
// refuses a module of another.
inline constexpr int WebViewInterfaceVersion = 1;

// The module's two exported functions, by their C names.
using WebViewInterfaceVersionFunction = int (*)();
using MakeWebViewFunction = WebView* (*)(QWidget* parent, WebViewListener* listener);
inline constexpr char WebViewVersionSymbol[] = "qozlet_web_view_interface_version";
inline constexpr char MakeWebViewSymbol[] = "qozlet_make_web_view";

}  // namespace qoz::objects
