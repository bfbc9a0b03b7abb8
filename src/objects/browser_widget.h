#pragma once

#include "objects/kind_descriptor.h"
#include "objects/web_view.h"

#include <QPointer>
#include <QWidget>

#include <memory>

// ブラウザ: a frame around the web view of the browser module. It keeps what
// the program reads of the page between events (the title and status line
// last told, the address a new window asked for, whether going back or
// forward is possible) and tells its listener what happened. Without the
// module there is no browser: MakeBrowser gives nothing and says why.
namespace qoz::objects {

class ProgramBrowser : public QWidget, private WebViewListener {
public:
    ~ProgramBrowser() override;

    // A browser on `parent`, or nullptr with `problem` set.
    static ProgramBrowser* make(QWidget* parent, QString& problem);

    // The listener of its events; `receiver` owns the connection (it is
    // dropped when the receiver goes).
    void listen(QObject& receiver, HappeningSink& sink);

    WebView& view() { return *view_; }
    QString title() const { return title_; }
    QString status() const { return status_; }
    QString newAddress() const { return newAddress_; }
    bool canGoBack() const { return canGoBack_; }
    bool canGoForward() const { return canGoForward_; }
    bool offline() const { return offline_; }
    void setOffline(bool offline);
    // Theatre mode has no meaning for a view inside a window: it is kept.
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on) { fullScreen_ = on; }

    // How long a read of the page's markup or text waits for it.
    static constexpr int ReadLimitMs = 5000;

private:
    ProgramBrowser(QWidget* parent);

    void loadStarted() override;
    void loadFinished() override;
    void loadProgress(int percent) override;
    void titleChanged(const QString& title) override;
    void statusChanged(const QString& text) override;
    void historyChanged() override;
    void downloadStarted() override;
    void downloadFinished() override;
    bool newWindowRequested(const QString& address) override;

    // The listener, while its receiver lives and the browser is not going.
    HappeningSink* sink() const;
    void tell(Happening happening) const;

    std::unique_ptr<WebView> view_;
    QPointer<QObject> receiver_;
    HappeningSink* sink_ = nullptr;
    QString title_;
    QString status_;
    QString newAddress_;
    bool canGoBack_ = false;
    bool canGoForward_ = false;
    bool offline_ = false;
    bool fullScreen_ = false;
    bool going_ = false;
};

// The browser of a widget, or nullptr when it is none.
inline ProgramBrowser* BrowserOf(QWidget* widget)
{
    return dynamic_cast<ProgramBrowser*>(widget);
}

}  // namespace qoz::objects
