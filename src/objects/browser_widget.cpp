/*
 * Wraps the web view that MakeWebView builds in a margin-free layout, passing the browser itself
 * as the view's listener, and turns the view's reports into Happenings for the sink given to
 * listen. The title, the status text, the address of a new-window request and the back and forward
 * flags are kept, so the program can read them after the event. Every report goes through sink(),
 * which stays silent until listen is called, after the receiver is destroyed, and while the
 * destructor runs.
 */
#include "objects/browser_widget.h"

#include "objects/browser_module.h"

#include <QVBoxLayout>

namespace qoz::objects {

ProgramBrowser::ProgramBrowser(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

ProgramBrowser::~ProgramBrowser()
{
    // The view may still report while it goes; nobody hears it now.
    going_ = true;
    view_.reset();
}

ProgramBrowser* ProgramBrowser::make(QWidget* parent, QString& problem)
{
    auto* browser = new ProgramBrowser(parent);
    // On failure the half-made browser is deleted, so callers see only nullptr and the reason in
    // problem.
    WebView* view = MakeWebView(browser, *browser, problem);
    if (!view) {
        delete browser;
        return nullptr;
    }
    browser->view_.reset(view);
    browser->layout()->addWidget(view->widget());
    browser->setFocusProxy(view->widget());
    return browser;
}

void ProgramBrowser::listen(QObject& receiver, HappeningSink& sink)
{
    receiver_ = &receiver;
    sink_ = &sink;
}

HappeningSink* ProgramBrowser::sink() const
{
    // The QPointer receiver_ becomes null when its QObject is destroyed, which silences a sink
    // that may have gone with it.
    return going_ || !receiver_ ? nullptr : sink_;
}

void ProgramBrowser::tell(Happening happening) const
{
    if (HappeningSink* listener = sink()) listener->happened(happening);
}

void ProgramBrowser::setOffline(bool offline)
{
    offline_ = offline;
    view_->setOffline(offline);
}

void ProgramBrowser::loadStarted()
{
    tell(Happening::LoadStart);
}

void ProgramBrowser::loadFinished()
{
    tell(Happening::LoadFinish);
}

void ProgramBrowser::loadProgress(int percent)
{
    if (HappeningSink* listener = sink()) listener->happenedAt(Happening::Progress, percent);
}

// The title and the status line are heard only when they change.
void ProgramBrowser::titleChanged(const QString& title)
{
    if (title == title_) return;
    title_ = title;
    tell(Happening::TitleChange);
}

void ProgramBrowser::statusChanged(const QString& text)
{
    if (text == status_) return;
    status_ = text;
    tell(Happening::StatusChange);
}

void ProgramBrowser::historyChanged()
{
    if (going_) return;
    canGoBack_ = view_->canGoBack();
    canGoForward_ = view_->canGoForward();
}

void ProgramBrowser::downloadStarted()
{
    tell(Happening::DownloadStart);
}

void ProgramBrowser::downloadFinished()
{
    tell(Happening::DownloadFinish);
}

// The program hears the address first; a browser it names in それ goes
// there instead. Without one the page opens it itself.
bool ProgramBrowser::newWindowRequested(const QString& address)
{
    newAddress_ = address;
    HappeningSink* listener = sink();
    if (!listener) return false;
    // Answering can run the program, which may close this browser; the guard shows whether it
    // still exists before the request is reported handled.
    QPointer<ProgramBrowser> self = this;
    QWidget* named = listener->answeredWith(Happening::NewWindow);
    ProgramBrowser* other = BrowserOf(named);
    if (!other || !self) return false;
    other->view().navigate(address);
    return true;
}

}  // namespace qoz::objects
