#pragma once

#include "dialogs/common_dialogs.h"
#include "interpreter/vocabulary.h"
#include "objects/pseudo_objects.h"

#include <functional>

namespace qoz::objects {
class ObjectSide;
}

// The common dialogs as the program sees them: the command 選択, which shows
// one for the current window, and the pseudo-object 選択ウィンドウ, whose
// properties read the choice and preset the next dialog.
namespace qoz::dialogs {

class DialogSide : public objects::PseudoObject {
public:
    // A console run answers from `readLine` (one line of standard input).
    DialogSide(objects::ObjectSide& objects, bool console, std::function<bool(QString&)> readLine);

    void registerPseudoObjects(objects::PseudoObjects& table);
    void bindRows(interpreter::HandlerBindings& bindings);

    CommonDialogs& dialogs() { return dialogs_; }
    objects::ObjectSide& objects() { return objects_; }

    void readProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                      const QString& arguments, QString& value) override;
    void writeProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                       const QString& value) override;

private:
    objects::ObjectSide& objects_;
    CommonDialogs dialogs_;
};

}  // namespace qoz::dialogs
