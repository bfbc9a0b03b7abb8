#pragma once

#include "interpreter/handler_context.h"

#include <QString>
#include <QtGlobal>

// Argument helpers shared by the string functions.
namespace qoz::functions {

// A function without particles that takes its whole argument text, commas
// included, as one value.
QString wholeText(interpreter::HandlerContext& context, const QString& arguments);

// The whole argument text as a 32-bit whole number: 0 when it is not
// numeric; NumericOverflow when it does not fit.
qint32 wholeInt32(interpreter::HandlerContext& context, const QString& arguments);

}  // namespace qoz::functions
