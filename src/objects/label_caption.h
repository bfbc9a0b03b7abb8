#pragma once

#include <QString>

class QLabel;
class QWidget;

// What a label shows of its caption. QLabel shows "&" as it is; with the
// access key on (as a label starts) a "&" marks the next character, which is
// underlined, and "&&" is one "&". The caption reads back as written.
namespace qoz::objects {

QString LabelCaption(const QLabel* label);
void SetLabelCaption(QLabel* label, const QString& caption);
// A label that sizes itself (自動調整, on at first) fits its text again; one
// that wraps keeps its width.
void FitLabel(QLabel* label);
// A label whose background is transparent (透明化, on at first) stays so
// when it is given a background colour.
bool KeepsTransparentBackground(const QWidget* widget);

}  // namespace qoz::objects
