/*
 * Checks the language that Qt's own user-interface texts follow. QtTextLocale takes it from the
 * first of LC_ALL, LC_MESSAGES and LANG that is set, and falls back to Japanese where none is set
 * or the value is C, C.UTF-8 or POSIX. InstallQtTranslations must then make Qt's own button and
 * menu texts Japanese. LocaleVariables saves the three variables when made and puts them back when
 * destroyed, so the test may change them freely.
 */
#include "ui/qt_translations.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The locale variables as a test sets them, given back afterwards.
class LocaleVariables {
public:
    LocaleVariables()
    {
        for (const char* name : Names) saved_[index(name)] = qgetenv(name);
    }
    ~LocaleVariables()
    {
        for (const char* name : Names) {
            const QByteArray& value = saved_[index(name)];
            // A variable that was unset before is unset again, not set to an empty value.
            if (value.isNull()) ::unsetenv(name);
            else ::setenv(name, value.constData(), 1);
        }
    }
    void set(const char* lcAll, const char* lcMessages, const char* lang)
    {
        const char* values[] = {lcAll, lcMessages, lang};
        // An empty string unsets its variable, so the cases write "" for a variable that is not
        // set.
        for (int i = 0; i < 3; ++i)
            if (*values[i]) ::setenv(Names[i], values[i], 1);
            else ::unsetenv(Names[i]);
    }

private:
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Compares pointers, not text: a name is found only when given one of the very entries of
    // Names, as the constructor and destructor do; any other pointer gives 0.
    static int index(const char* name)
    {
        for (int i = 0; i < 3; ++i)
            if (Names[i] == name) return i;
        return 0;
    }
    QByteArray saved_[3];
};

// The language of Qt's texts follows LC_ALL, then LC_MESSAGES, then LANG,
// and is Japanese where they name no language.
TEST(QtTranslations, QtsTextsFollowTheLocaleAndAreJapaneseWithoutOne)
{
    LocaleVariables variables;
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        QLocale::Language language;
    } cases[] = {
        {"", "", "", QLocale::Japanese},
        {"", "", "C", QLocale::Japanese},
        {"", "", "C.UTF-8", QLocale::Japanese},
        {"", "", "POSIX", QLocale::Japanese},
        {"", "", "de_DE.UTF-8", QLocale::German},
        {"", "fr_FR.UTF-8", "de_DE.UTF-8", QLocale::French},
        {"C", "fr_FR.UTF-8", "de_DE.UTF-8", QLocale::Japanese},
        {"", "", "ja_JP.UTF-8", QLocale::Japanese},
    };
    // LC_ALL set to C wins over LC_MESSAGES and LANG and gives Japanese, while an empty LC_ALL
    // lets LC_MESSAGES decide before LANG.
    for (const auto& c : cases) {
        variables.set(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(qoz::ui::QtTextLocale().language(), c.language)
            << c.lcAll << " / " << c.lcMessages << " / " << c.lang;
    }

    // Installed, Qt's own button texts are Japanese for a C locale.
    variables.set("", "", "C");
    // Fails where Qt's Japanese translation files are not installed on the system.
    ASSERT_TRUE(qoz::ui::InstallQtTranslations()) << "Qt's Japanese translations (qt6-translations-l10n)";
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    // And so is a text box's menu.
    QLineEdit box;
    // createStandardContextMenu hands the menu to the caller, and the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) entries << action->text();
    EXPECT_TRUE(entries.join(u'|').contains(QStringLiteral("元に戻す"))) << entries.join(u'|').toStdString();
}

}  // namespace
