#include "objects/browser_widget.h"
#include "objects/kinds/kind_families.h"
#include "objects/object_kinds.h"
#include "objects/property_support.h"

#include <QApplication>

// ブラウザ: a web view. Its page's loading, downloads, title, status line and
// requests for new windows are its events; without the browser module there
// is none, and 作れ says why.
namespace qoz::objects {

namespace {

QWidget* makeBrowser(const KindDescriptor&, QWidget* parent)
{
    QString problem;
    ProgramBrowser* browser = ProgramBrowser::make(parent, problem);
    if (!browser) TellMakeProblem(problem);
    return browser;
}

// The focus is the page's, a widget the web engine makes inside the browser
// when it likes: the browser is entered and left when the focus crosses its
// edge.
void connectBrowser(QWidget& widget, QObject& receiver, HappeningSink& sink)
{
    static_cast<ProgramBrowser&>(widget).listen(receiver, sink);
    QObject::connect(qApp, &QApplication::focusChanged, &receiver, [&widget, &sink](QWidget* old, QWidget* now) {
        const auto inside = [&widget](QWidget* focused) {
            return focused && (focused == &widget || widget.isAncestorOf(focused));
        };
        if (inside(now) && !inside(old))
            sink.happened(Happening::FocusGained);
        else if (inside(old) && !inside(now))
            sink.happened(Happening::FocusLost);
    });
}

constexpr PropertyRowGroup Properties[] = {
    &CommonRows, &GeometryRows, &ArrangementRows, &AppearanceRows, &PlacementRows, &BrowserRows};

constexpr KindDescriptor Kinds[] = {
    {.kind = ObjectKind::Browser,
     .word = u"ブラウザ",
     .size = {320, 240},
     .make = &makeBrowser,
     .properties = Properties,
     .traits = {.focus = true, .browser = true},
     .connectSignals = &connectBrowser},
};

}  // namespace

std::span<const KindDescriptor> BrowserDescriptors()
{
    return Kinds;
}

}  // namespace qoz::objects
