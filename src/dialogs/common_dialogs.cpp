/*
 * Drives the common dialogs for a CommonDialogs object whose state_ carries settings in and
 * results out. Each show method clears state_.cancelled, builds its question from state_, asks
 * answers_ and writes the choice back into state_. The next dialog therefore starts from the last
 * answer. On cancel the colour, font, printer and page settings keep their previous values.
 * QtFilter turns a filter of names and patterns separated by "|" into Qt's filter string.
 */
#include "dialogs/common_dialogs.h"

#include "language/list_text.h"

#include <QDir>
#include <QWidget>

#include <cmath>

namespace qoz::dialogs {

namespace {

// Where a file name's folder ends ("/" included); -1 when it has none.
qsizetype folderEnd(const QString& fileName)
{
    // Only "/" counts, so a name written with "\" separators is taken as having no folder.
    return fileName.lastIndexOf(u'/');
}

}  // namespace

// Example: "Text|*.txt;*.log|All|*.*|" gives "Text (*.txt *.log);;All (*.*)". The trailing empty
// part is dropped, parts are read in pairs, and ";" between patterns becomes a space.
QString QtFilter(const QString& filter)
{
    QStringList parts = filter.split(u'|');
    if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        // A name without its patterns stands for its own pattern.
        QString patterns = i + 1 < parts.size() ? parts[i + 1] : name;
        patterns.replace(u';', u' ');
        // A pair with neither name nor pattern is skipped rather than written as " ()".
        if (name.isEmpty() && patterns.trimmed().isEmpty()) continue;
        filters.append(QStringLiteral("%1 (%2)").arg(name, patterns.simplified()));
    }
    return filters.join(QStringLiteral(";;"));
}

// The file dialogs start in the folder of the file name last chosen or set,
// with its name part chosen, else in the working folder.
FileQuestion CommonDialogs::fileQuestion(bool save)
{
    FileQuestion question;
    question.caption = state_.title;
    question.filter = QtFilter(state_.filter);
    const qsizetype end = folderEnd(state_.fileName);
    // Example: "/home/u/a.txt" gives folder "/home/u/" and selected name "a.txt"; state_.fileName
    // itself is cut to the name part.
    question.folder = end >= 0 ? state_.fileName.left(end + 1) : QDir::currentPath();
    state_.fileName = state_.fileName.mid(end + 1);
    question.selected = state_.fileName;
    const qint32 flags = state_.flags;
    question.multiple = !save && (flags & AllowMultiple);
    // With no flags set, an open dialog still requires an existing file.
    question.mustExist = !save && (flags == 0 || (flags & FileMustExist));
    question.confirmOverwrite = save && (flags & ConfirmOverwrite);
    state_.cancelled = false;
    return question;
}

QString CommonDialogs::showOpen(QWidget* owner)
{
    const QStringList chosen = answers_->openFiles(owner, fileQuestion(false));
    state_.cancelled = chosen.isEmpty();
    // One file is stored as its path; several are joined by language::EscapedList.
    if (chosen.size() == 1)
        state_.fileName = chosen.first();
    else
        state_.fileName = language::EscapedList(chosen);
    return state_.fileName;
}

QString CommonDialogs::showSave(QWidget* owner)
{
    state_.fileName = answers_->saveFile(owner, fileQuestion(true));
    state_.cancelled = state_.fileName.isEmpty();
    return state_.fileName;
}

QString CommonDialogs::showFolder(QWidget* owner)
{
    state_.cancelled = false;
    QString folder = answers_->folder(owner, QStringLiteral("フォルダを選択してください。"), state_.fileName);
    if (folder.isEmpty())
        state_.cancelled = true;
    else if (!folder.endsWith(u'/'))
        folder += u'/';
    state_.fileName = folder;
    return folder;
}

quint32 CommonDialogs::showColour(QWidget* owner)
{
    state_.cancelled = false;
    // state_.colour is kept as a decimal string; toUInt gives 0 when it is empty or not a number.
    const std::optional<quint32> chosen = answers_->colour(owner, state_.colour.toUInt(), state_.customColours);
    if (!chosen) {
        state_.cancelled = true;
        return 0;
    }
    state_.colour = QString::number(*chosen);
    return *chosen;
}

QString CommonDialogs::showFont(QWidget* owner)
{
    state_.cancelled = false;
    // Starts from the owner's font, or the default font, overridden by the stored settings; a
    // stored size of 0 or less keeps the starting size.
    QFont start = owner ? owner->font() : QFont();
    if (!state_.fontName.isEmpty()) start.setFamily(state_.fontName);
    if (state_.fontSize > 0) start.setPointSize(state_.fontSize);
    start.setBold(state_.bold);
    start.setItalic(state_.italic);
    start.setUnderline(state_.underline);
    start.setStrikeOut(state_.strikeOut);
    const std::optional<QFont> chosen = answers_->font(owner, start);
    if (!chosen) {
        state_.cancelled = true;
        return {};
    }
    state_.fontName = chosen->family();
    // A font sized in pixels reports a pointSizeF of -1, so the starting size is kept; the size is
    // rounded, e.g. 10.5 gives 11.
    state_.fontSize = qint16(std::lround(chosen->pointSizeF() > 0 ? chosen->pointSizeF() : start.pointSizeF()));
    // Any weight above Normal counts as bold, Medium included.
    state_.bold = chosen->weight() > QFont::Normal;
    state_.italic = chosen->italic();
    state_.underline = chosen->underline();
    state_.strikeOut = chosen->strikeOut();
    return state_.fontName;
}

bool CommonDialogs::showPrinter(QWidget* owner)
{
    state_.cancelled = false;
    // answers_->printer fills choice, and it is copied back only when accepted; of the page
    // layout, only the orientation goes in and comes back.
    PrinterChoice choice{
        state_.printerName, state_.printerFile, state_.copies, state_.duplex, state_.pageLayout.orientation()};
    if (!answers_->printer(owner, choice)) {
        state_.cancelled = true;
        return false;
    }
    state_.printerName = choice.name;
    state_.printerFile = choice.file;
    state_.copies = choice.copies;
    state_.duplex = choice.duplex;
    state_.pageLayout.setOrientation(choice.orientation);
    return true;
}

bool CommonDialogs::showPageSetup(QWidget* owner, bool useMargins)
{
    state_.cancelled = false;
    QPageLayout layout = state_.pageLayout;
    if (useMargins) {
        const auto& m = state_.margins;
        // Stored margins are whole millimetres in the order left, top, right, bottom. The minimum
        // margins are cleared so that setMargins is not refused values below the page's own
        // minimum.
        layout.setUnits(QPageLayout::Millimeter);
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(QMarginsF(m[0], m[1], m[2], m[3]));
    }
    QString printer = state_.printerName;
    if (!answers_->pageSetup(owner, layout, printer)) {
        state_.cancelled = true;
        return false;
    }
    state_.pageLayout = layout;
    state_.printerName = printer;
    // Margins are read back in millimetres and rounded, e.g. 12.7 gives 13, whether or not
    // useMargins applied them.
    const QMarginsF chosen = layout.margins(QPageLayout::Millimeter);
    state_.margins = {int(std::lround(chosen.left())),
                      int(std::lround(chosen.top())),
                      int(std::lround(chosen.right())),
                      int(std::lround(chosen.bottom()))};
    return true;
}

}  // namespace qoz::dialogs
