// The web view of the browser control, built as a module of its own
// (qozlet-browser.so) that the run time loads on its first browser. It links
// Qt's web engine and nothing of ours but the one header of the seam.

#include "objects/web_view.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <optional>

namespace {

using qoz::objects::WebView;
using qoz::objects::WebViewListener;

// Offline, only what needs no network loads: local files, data and the
// engine's own pages.
class OfflineGate : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    bool offline = false;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (!offline) return;
        const QString scheme = info.requestUrl().scheme();
        if (scheme != u"file" && scheme != u"data" && scheme != u"about" && scheme != u"qrc") info.block(true);
    }
};

// A page whose new windows are the owner's to place: the address goes to
// the listener, and what it does not take opens in this same page.
class ProgramPage : public QWebEnginePage {
public:
    ProgramPage(QWebEngineProfile* profile, QObject* parent, WebViewListener& listener)
        : QWebEnginePage(profile, parent), listener_(listener)
    {
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            const QUrl address = request.requestedUrl();
            if (!listener_.newWindowRequested(address.toString())) setUrl(address);
        });
        connect(
            this, &QWebEnginePage::linkHovered, this, [this](const QString& link) { listener_.statusChanged(link); });
    }

private:
    WebViewListener& listener_;
};

class EngineView final : public WebView {
public:
    EngineView(QWidget* parent, WebViewListener& listener) : listener_(listener), view_(new QWebEngineView(parent))
    {
        QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
        gate_ = new OfflineGate(view_);
        auto* page = new ProgramPage(profile, view_, listener_);
        page->setUrlRequestInterceptor(gate_);
        view_->setPage(page);
        QObject::connect(view_, &QWebEngineView::loadStarted, view_, [this] {
            loading_ = true;
            listener_.loadStarted();
        });
        QObject::connect(
            view_, &QWebEngineView::loadProgress, view_, [this](int percent) { listener_.loadProgress(percent); });
        QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool) {
            loading_ = false;
            listener_.loadFinished();
            listener_.historyChanged();
        });
        QObject::connect(view_, &QWebEngineView::titleChanged, view_, [this](const QString& title) {
            listener_.titleChanged(title);
        });
        QObject::connect(view_, &QWebEngineView::urlChanged, view_, [this] { listener_.historyChanged(); });
        // Downloads go where the profile puts them; the listener hears
        // their start and their end.
        QObject::connect(
            profile, &QWebEngineProfile::downloadRequested, view_, [this](QWebEngineDownloadRequest* download) {
                if (download->page() != view_->page()) return;
                download->accept();
                listener_.downloadStarted();
                QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, view_, [this, download] {
                    if (download->isFinished()) listener_.downloadFinished();
                });
            });
    }
    ~EngineView() override { delete view_.data(); }

    QWidget* widget() override { return view_; }
    void navigate(const QString& address) override { view_->setUrl(QUrl::fromUserInput(address)); }
    QString address() override { return view_->url().toString(); }
    QString title() override { return view_->title(); }
    bool busy() override { return loading_; }
    void stop() override { view_->stop(); }
    void reload() override { view_->reload(); }
    void back() override { view_->back(); }
    void forward() override { view_->forward(); }
    bool canGoBack() override { return view_->history()->canGoBack(); }
    bool canGoForward() override { return view_->history()->canGoForward(); }
    QString markup(int limitMs) override
    {
        return waitFor<QString>(limitMs, [this](auto done) { view_->page()->toHtml(done); }).value_or(QString());
    }
    QString text(int limitMs) override
    {
        return waitFor<QString>(limitMs, [this](auto done) { view_->page()->toPlainText(done); }).value_or(QString());
    }
    bool find(const QString& text, int limitMs) override
    {
        return waitFor<bool>(limitMs,
                             [this, &text](auto done) {
                                 view_->page()->findText(text, {}, [done](const QWebEngineFindTextResult& result) {
                                     done(result.numberOfMatches() > 0);
                                 });
                             })
            .value_or(false);
    }
    void setOffline(bool offline) override { gate_->offline = offline; }

private:
    // Asks the page and lets window messages run until it answers or the
    // time is up; an answer after that goes nowhere.
    template <class Result, class Ask>
    std::optional<Result> waitFor(int limitMs, Ask ask)
    {
        struct Wait {
            QEventLoop loop;
            std::optional<Result> result;
        };
        auto wait = std::make_shared<Wait>();
        std::weak_ptr<Wait> waiting = wait;
        ask([waiting](const Result& result) {
            if (auto w = waiting.lock()) {
                w->result = result;
                w->loop.quit();
            }
        });
        if (!wait->result) {
            QTimer::singleShot(limitMs, &wait->loop, &QEventLoop::quit);
            wait->loop.exec();
        }
        return wait->result;
    }

    WebViewListener& listener_;
    QPointer<QWebEngineView> view_;
    OfflineGate* gate_ = nullptr;
    bool loading_ = false;
};

}  // namespace

extern "C" Q_DECL_EXPORT int qozlet_web_view_interface_version()
{
    return qoz::objects::WebViewInterfaceVersion;
}

extern "C" Q_DECL_EXPORT qoz::objects::WebView* qozlet_make_web_view(QWidget* parent,
                                                                     qoz::objects::WebViewListener* listener)
{
    return new EngineView(parent, *listener);
}
