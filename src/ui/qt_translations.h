#pragma once

#include <QLocale>

// Qt's own texts (the buttons of its dialogs, the file and printer dialogs,
// a text box's context menu) in the user's language, as every other text of
// the run time is. A locale that names no language (C, POSIX, none set)
// gets Japanese, the language of the run time's own messages.
namespace qoz::ui {

// The language Qt's texts are shown in for the environment's locale
// settings (LC_ALL, LC_MESSAGES, LANG, in that order).
QLocale QtTextLocale();

// Loads Qt's translations for that language into the application; false
// when Qt has none installed for it (its texts then stay in English).
bool InstallQtTranslations();

}  // namespace qoz::ui
