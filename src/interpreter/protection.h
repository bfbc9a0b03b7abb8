#pragma once

#include "interpreter/handler_context.h"
#include "language/statement_record.h"

#include <QList>
#include <QString>

#include <array>

namespace qoz::interpreter {

class Engine;

// Protection categories of the user's protection setting.
namespace ProtectionCategories {
inline constexpr int Registry = 0;  // commands that write the registry
inline constexpr int Files = 1;     // commands that write or change files
inline constexpr int System = 2;    // commands that act on the system
}

// Flag 3 turns a refusal into a question to the user; flags 4 to 9 exist in
// the stored text but mean nothing.
inline constexpr int ProtectionConfirmFlag = 3;
inline constexpr int ProtectionFlagCount = 10;
using ProtectionFlagSet = std::array<bool, ProtectionFlagCount>;

// The user's protection setting is a text of decimal digits kept in the
// per-user settings (application "Qozlet", group "Secure", key "Key"):
//
//   check digit, one digit per flag that is set, a closing 0
//
// The check digit is the sum of all the other digits modulo 10, so flag 1
// alone is "110" and flags 1 and 3 are "4130". `qozlet --set-protection`
// writes it; nobody has to compute digits by hand.

// The stored text for a set of flags (each 0 to 9; repeats and order do not
// matter); "" for none.
QString EncodeProtectionSetting(const QList<int>& flags);

// Sets the flags that a stored text names; flags already set stay set.
// Returns false when the text is broken (a character that is no digit, or a
// check digit that does not match). An empty text is not broken and sets
// nothing.
bool ApplyProtectionText(const QString& text, ProtectionFlagSet& flags);

// The stored text ("" when there is none).
QString ReadStoredProtectionSetting();
// Stores the text; "" removes the setting. False when it cannot be written.
bool WriteStoredProtectionSetting(const QString& text);

// Applies a stored text to the engine's flags and reports a broken one.
void ApplyProtectionSetting(Engine& engine, const QString& text);
// Read at the start of every run.
void ReadProtectionSetting(Engine& engine);

// Asked by a protected command before it does anything: true when the
// command may go on, false when it must return at once (the refusal has then
// been reported as error 99, or the user answered いいえ).
bool ProtectionGate(HandlerContext& context, int category, const language::StatementRecord& record);
// The same for a function, which names itself in the refusal.
bool ProtectionGate(HandlerContext& context, int category, const QString& statement);

}  // namespace qoz::interpreter
