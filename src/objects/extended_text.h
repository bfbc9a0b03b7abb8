#pragma once

#include <QTextEdit>

// 拡張テキスト: a rich-text box. A program sees its text as it sees a
// multi-line text box's (line breaks CR LF, counted two); its formats,
// paragraphs and protected ranges are the box's own, and travel as RTF.
namespace qoz::objects {

class ProgramRichText : public QTextEdit {
public:
    explicit ProgramRichText(QWidget* parent);

    // 0 is no limit.
    int lengthLimit() const { return limit_; }
    void setLengthLimit(int limit) { limit_ = limit; }
    // How many characters, as the program counts them, still fit when the
    // selection is replaced; -1 without a limit.
    int room() const;

    // Addresses (http://…, https://…, www.…, mail addresses) shown as links;
    // switching reloads the text.
    bool coloursAddresses() const { return addresses_; }
    void setColoursAddresses(bool on);
    // Vertical writing is asked for and kept; the box still writes across.
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }

    // Marks the addresses again after the text has changed.
    void markAddresses();

    // Whether the selection (or the character an edit at the caret would
    // change) holds protected text.
    bool selectionTouchesProtected(bool backwards = false) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int limit_ = 0;
    bool addresses_ = false;
    bool vertical_ = false;
};

}  // namespace qoz::objects
