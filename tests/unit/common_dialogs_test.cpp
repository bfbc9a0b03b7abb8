#include "dialogs/common_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qoz::testing {
namespace {

using dialogs::CommonDialogs;
using dialogs::DialogAnswers;
using dialogs::FileQuestion;

// Answers given in advance; what each dialog was asked is kept.
class ScriptedAnswers : public DialogAnswers {
public:
    QStringList files;
    QString folderChosen;
    std::optional<quint32> colourChosen;
    std::optional<QFont> fontChosen;
    std::optional<QMarginsF> marginsChosen;
    std::optional<dialogs::PrinterChoice> printerChosen;

    FileQuestion fileAsked;
    QString folderAsked;
    quint32 colourAsked = 0;
    QFont fontAsked;
    QMarginsF marginsAsked;
    QString printerAsked;

    QStringList openFiles(QWidget*, const FileQuestion& question) override
    {
        fileAsked = question;
        return files;
    }
    QString saveFile(QWidget*, const FileQuestion& question) override
    {
        fileAsked = question;
        return files.value(0);
    }
    QString folder(QWidget*, const QString&, const QString& start) override
    {
        folderAsked = start;
        return folderChosen;
    }
    std::optional<quint32> colour(QWidget*, quint32 start, std::array<quint32, 16>& custom) override
    {
        colourAsked = start;
        custom[3] = 0x123456;  // a colour the person made
        return colourChosen;
    }
    std::optional<QFont> font(QWidget*, const QFont& start) override
    {
        fontAsked = start;
        return fontChosen;
    }
    bool printer(QWidget*, dialogs::PrinterChoice& choice) override
    {
        printerAsked = choice.name;
        if (!printerChosen) return false;
        choice = *printerChosen;
        return true;
    }
    bool pageSetup(QWidget*, QPageLayout& layout, QString&) override
    {
        marginsAsked = layout.margins(QPageLayout::Millimeter);
        if (!marginsChosen) return false;
        layout.setMargins(*marginsChosen);
        return true;
    }
};

class Dialogs : public ::testing::Test {
protected:
    Dialogs()
    {
        auto answers = std::make_unique<ScriptedAnswers>();
        answers_ = answers.get();
        dialogs_ = std::make_unique<CommonDialogs>(std::move(answers));
    }
    dialogs::DialogState& state() { return dialogs_->state(); }

    std::unique_ptr<CommonDialogs> dialogs_;
    ScriptedAnswers* answers_ = nullptr;
};

TEST(DialogFilter, TheProgramsFilterTextBecomesQtsForm)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"テキスト|*.txt;*.text|すべて|*.*|", u"テキスト (*.txt *.text);;すべて (*.*)"},
        {u"画像|*.png", u"画像 (*.png)"},
        {u"", u""},
        {u"A|*.a|B", u"A (*.a);;B (B)"},  // a name without patterns is its own pattern
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(dialogs::QtFilter(QString::fromUtf16(written)), QString::fromUtf16(expected))
            << QString::fromUtf16(written).toStdString();
}

// The file dialogs open in the folder of the last name with its name chosen,
// take the options the program set, and write back the choice: several
// files as a list of full names, a cancel as an empty name.
TEST_F(Dialogs, FileDialogsStartFromTheLastNameAndWriteTheChoiceBack)
{
    state().fileName = QStringLiteral("/data/work/report.txt");
    answers_->files = {QStringLiteral("/x/y.txt")};
    EXPECT_EQ(dialogs_->showOpen(nullptr), QStringLiteral("/x/y.txt"));
    EXPECT_EQ(answers_->fileAsked.folder, QStringLiteral("/data/work/"));
    EXPECT_EQ(answers_->fileAsked.selected, QStringLiteral("report.txt"));
    EXPECT_TRUE(answers_->fileAsked.mustExist) << "no options: the file must exist";
    EXPECT_FALSE(answers_->fileAsked.multiple);
    EXPECT_FALSE(state().cancelled);

    state().flags = dialogs::AllowMultiple;
    answers_->files = {QStringLiteral("/x/a.txt"), QStringLiteral("/x/b.txt"), QStringLiteral("/x/c,d.txt")};
    EXPECT_EQ(dialogs_->showOpen(nullptr), QStringLiteral("/x/a.txt,/x/b.txt,/x/c{**}d.txt"));
    EXPECT_TRUE(answers_->fileAsked.multiple);
    EXPECT_FALSE(answers_->fileAsked.mustExist) << "options set: only those";

    answers_->files = {};
    EXPECT_EQ(dialogs_->showOpen(nullptr), QString());
    EXPECT_TRUE(state().cancelled);
    EXPECT_EQ(state().fileName, QString());

    // A name without a folder: the working folder.
    state().flags = dialogs::ConfirmOverwrite;
    state().fileName = QStringLiteral("new.txt");
    answers_->files = {QStringLiteral("/x/new.txt")};
    EXPECT_EQ(dialogs_->showSave(nullptr), QStringLiteral("/x/new.txt"));
    EXPECT_EQ(answers_->fileAsked.folder, QDir::currentPath());
    EXPECT_TRUE(answers_->fileAsked.confirmOverwrite);
    EXPECT_FALSE(state().cancelled);
}

// The folder comes back with a "/" at its end; the colour dialog starts from
// the colour set and keeps the custom colours made; the font dialog starts
// from the font set; the page setup starts from the margins set and keeps
// those chosen. A cancel of each says so and leaves its result empty.
TEST_F(Dialogs, FolderColourFontPrinterAndPageSetupStartFromThePresetsAndKeepTheChoice)
{
    state().fileName = QStringLiteral("/home");
    answers_->folderChosen = QStringLiteral("/tmp");
    EXPECT_EQ(dialogs_->showFolder(nullptr), QStringLiteral("/tmp/"));
    EXPECT_EQ(answers_->folderAsked, QStringLiteral("/home"));
    answers_->folderChosen.clear();
    EXPECT_EQ(dialogs_->showFolder(nullptr), QString());
    EXPECT_TRUE(state().cancelled);

    state().colour = QStringLiteral("255");
    answers_->colourChosen = 0xFF0000;
    EXPECT_EQ(dialogs_->showColour(nullptr), 0xFF0000u);
    EXPECT_EQ(answers_->colourAsked, 255u);
    EXPECT_EQ(state().colour, QStringLiteral("16711680"));
    EXPECT_EQ(state().customColours[3], 0x123456u);
    EXPECT_EQ(state().customColours[0], 0xFFFFFFu);
    answers_->colourChosen.reset();
    EXPECT_EQ(dialogs_->showColour(nullptr), 0u);
    EXPECT_TRUE(state().cancelled);

    state().fontName = QStringLiteral("Serif With A Very Long Face Name That Is Kept Whole");
    state().fontSize = 12;
    state().bold = true;
    QFont chosen(QStringLiteral("Monospace"));
    chosen.setPointSizeF(10.6);
    chosen.setWeight(QFont::DemiBold);
    chosen.setStrikeOut(true);
    answers_->fontChosen = chosen;
    EXPECT_EQ(dialogs_->showFont(nullptr), QStringLiteral("Monospace"));
    EXPECT_EQ(answers_->fontAsked.family(), QStringLiteral("Serif With A Very Long Face Name That Is Kept Whole"));
    EXPECT_EQ(answers_->fontAsked.pointSize(), 12);
    EXPECT_TRUE(answers_->fontAsked.bold());
    EXPECT_EQ(state().fontSize, 11);
    EXPECT_TRUE(state().bold) << "heavier than normal is bold";
    EXPECT_TRUE(state().strikeOut);
    EXPECT_FALSE(state().italic);

    state().margins = {10, 20, 30, 40};
    answers_->marginsChosen = QMarginsF(15, 16, 17, 18.4);
    EXPECT_TRUE(dialogs_->showPageSetup(nullptr, true));
    EXPECT_EQ(answers_->marginsAsked, QMarginsF(10, 20, 30, 40));
    EXPECT_EQ(state().margins, (std::array<int, 4>{15, 16, 17, 18}));
    answers_->marginsChosen.reset();
    EXPECT_FALSE(dialogs_->showPageSetup(nullptr, true));
    EXPECT_TRUE(state().cancelled);
    EXPECT_EQ(state().margins, (std::array<int, 4>{15, 16, 17, 18}));

    // A printer's name is kept whole, however long; the next dialog shows it first.
    const QString longName = QStringLiteral("Office-Printer-On-The-Third-Floor-Beside-The-Kitchen");
    answers_->printerChosen = dialogs::PrinterChoice{longName, QString(), 3, true, QPageLayout::Landscape};
    EXPECT_TRUE(dialogs_->showPrinter(nullptr));
    EXPECT_FALSE(state().cancelled);
    EXPECT_EQ(state().printerName, longName);
    EXPECT_EQ(state().copies, 3);
    EXPECT_TRUE(state().duplex);
    EXPECT_EQ(state().pageLayout.orientation(), QPageLayout::Landscape);
    answers_->printerChosen.reset();
    EXPECT_FALSE(dialogs_->showPrinter(nullptr));
    EXPECT_EQ(answers_->printerAsked, longName);
    EXPECT_TRUE(state().cancelled);
    EXPECT_EQ(state().printerName, longName);
}

// Runs `act` on the modal dialog as soon as one is open.
void whenModalOpens(std::function<void(QWidget&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(*modal);
        }
    });
    timer->start();
}

// Qt's own dialogs answered as a person would: files chosen in the folder
// the program named, a colour and a custom colour made; a dialog whose owner
// window is closed while it is open (by a procedure, say) is a cancel.
TEST(WidgetDialogs, QtsDialogsAnswerAndAWindowClosedUnderOneIsACancel)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"a.txt", "b.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CommonDialogs dialogs(dialogs::WidgetDialogAnswers());
    auto owner = std::make_unique<QWidget>();
    owner->show();

    dialogs.state().fileName = folder.filePath(QStringLiteral("a.txt"));
    dialogs.state().filter = QStringLiteral("テキスト|*.txt|");
    QString folderShown;
    whenModalOpens([&](QWidget& modal) {
        auto* files = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(files, nullptr);
        folderShown = files->directory().absolutePath();
        static_cast<QDialog*>(files)->accept();
    });
    EXPECT_EQ(dialogs.showOpen(owner.get()), folder.filePath(QStringLiteral("a.txt")));
    EXPECT_EQ(folderShown, QDir(folder.path()).absolutePath());

    dialogs.state().colour = QStringLiteral("255");  // red
    QColor colourShown;
    whenModalOpens([&](QWidget& modal) {
        auto* colours = qobject_cast<QColorDialog*>(&modal);
        ASSERT_NE(colours, nullptr);
        colourShown = colours->currentColor();
        QColorDialog::setCustomColor(2, QColor(0x11, 0x22, 0x33));
        colours->setCurrentColor(QColor(0, 0, 255));
        static_cast<QDialog*>(colours)->accept();
    });
    EXPECT_EQ(dialogs.showColour(owner.get()), 0xFF0000u) << "blue as the program's colour value";
    EXPECT_EQ(colourShown, QColor(255, 0, 0));
    EXPECT_EQ(dialogs.state().customColours[2], 0x332211u);

    // The page setup starts from the program's margins and keeps them when
    // confirmed unchanged.
    dialogs.state().margins = {12, 14, 16, 18};
    whenModalOpens([](QWidget& modal) { static_cast<QDialog&>(modal).accept(); });
    EXPECT_TRUE(dialogs.showPageSetup(owner.get(), true));
    EXPECT_EQ(dialogs.state().margins, (std::array<int, 4>{12, 14, 16, 18}));

    QPointer<QWidget> ownerAlive(owner.get());
    whenModalOpens([&](QWidget&) { owner.reset(); });
    EXPECT_EQ(dialogs.showFont(ownerAlive.data()), QString());
    EXPECT_TRUE(dialogs.state().cancelled);
    EXPECT_TRUE(ownerAlive.isNull());
}

// Printing to a file in Qt's printer dialog is the PDF printer: shown first
// when it is the program's printer, and told back with the file named.
TEST(WidgetDialogs, PrintingToAFileInQtsPrinterDialogIsThePdfPrinter)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CommonDialogs dialogs(dialogs::WidgetDialogAnswers());
    auto owner = std::make_unique<QWidget>();
    owner->show();
    const QString file = folder.filePath(QStringLiteral("out.pdf"));
    dialogs.state().printerName = dialogs::PdfPrinterName;
    dialogs.state().printerFile = file;
    whenModalOpens([](QWidget& modal) { static_cast<QDialog&>(modal).accept(); });
    EXPECT_TRUE(dialogs.showPrinter(owner.get()));
    EXPECT_EQ(dialogs.state().printerName, dialogs::PdfPrinterName);
    EXPECT_EQ(dialogs.state().printerFile, file);
}

}  // namespace
}  // namespace qoz::testing
