#pragma once

#include "interpreter/handler_context.h"

#include <QHash>
#include <QString>

// Named things that are no window or control but whose properties a program
// reads and writes in the same sentences (ＭＩＤＩの長さを表示, ＭＰ３のタイトル＝…):
// the media, and whatever other subsystem registers a name here. The object
// side looks a property's owner up here before it looks for a window.
namespace qoz::objects {

class PseudoObject {
public:
    virtual ~PseudoObject() = default;
    // `owner` as the program wrote it, `property` trimmed; the handler
    // reports an unknown property itself.
    virtual void readProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                              const QString& arguments, QString& value) = 0;
    // `value` is evaluated.
    virtual void writeProperty(interpreter::HandlerContext& context, const QString& owner, const QString& property,
                               const QString& value) = 0;
};

class PseudoObjects {
public:
    // `name` compares as object names do (case and width folded). The
    // handler outlives the table.
    void add(const QString& name, PseudoObject* handler);
    PseudoObject* find(const QString& owner) const;

private:
    QHash<QString, PseudoObject*> byName_;
};

}  // namespace qoz::objects
