#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

// The widgets of the controls whose Qt counterparts lack something a
// program relies on: a timer that is an object of its window, a scroll bar
// that keeps a range the program wrote backwards, a multi-line box with a
// length limit.
namespace qoz::objects {

// A timer is a control of its window without a place on the screen: an
// invisible child widget holding the QTimer, so that it is found, named and
// taken away with its window like every other control. It never shows.
class ProgramTimer : public QWidget {
public:
    explicit ProgramTimer(QWidget* window);

    // The interval in milliseconds; 0 means stopped (a QTimer with interval
    // 0 would fire at every pass of the event loop).
    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool switchedOn() const { return on_; }
    void switchOn(bool on);
    // Runs while switched on with an interval.
    bool running() const { return ticks_.isActive(); }

    // What the program's events listen to: its timeout() is the timer's tick.
    QTimer* ticks() { return &ticks_; }

    void setVisible(bool) override { QWidget::setVisible(false); }

private:
    void apply();

    QTimer ticks_;
    int interval_ = 0;
    bool on_ = true;
};

// A scroll bar whose maximum may lie below its minimum: the bar then runs
// the other way. Qt keeps minimum ≤ maximum (setting the maximum below the
// minimum moves the minimum), so the bar is given the ordered range and
// turned round, and the two ends read back as written.
class ProgramScrollBar : public QScrollBar {
public:
    ProgramScrollBar(Qt::Orientation orientation, QWidget* parent);

    int programMinimum() const { return minimum_; }
    int programMaximum() const { return maximum_; }
    void setProgramRange(int minimum, int maximum);

private:
    int minimum_ = 0;
    int maximum_ = 0;
};

// A single-line text box whose length limit holds the user only.
// QLineEdit's own limit cuts the text when it is set below the text's length
// and cuts every text the program puts in; here the program's text stays
// whole, and typing, pasting and dropping stop at the limit. 0 is no limit.
class ProgramLineEdit : public QLineEdit {
public:
    explicit ProgramLineEdit(QWidget* parent);

    int lengthLimit() const { return limit_; }
    void setLengthLimit(int limit) { limit_ = limit; }
    // How many characters still fit when the selection is replaced; -1
    // without a limit.
    int room() const;
    // Replaces the selection with what fits of `text`.
    void insertFitting(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int limit_ = 0;
};

// A multi-line text box. QPlainTextEdit has no length limit of its own:
// typing, pasting and dropping stop at the limit as in a single-line box.
// 0 is no limit. The limit counts characters as the program sees them (a
// line break is two).
class ProgramTextArea : public QPlainTextEdit {
public:
    explicit ProgramTextArea(QWidget* parent);

    int lengthLimit() const { return limit_; }
    void setLengthLimit(int limit) { limit_ = limit; }
    // How many characters, as the program counts them, still fit when the
    // selection is replaced; -1 without a limit.
    int room() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int limit_ = 0;
};

// Whether a key typed into a multi-line box would need more than `room`
// characters as the program counts them (a break two); never without a
// limit (room -1).
bool KeyOverflowsRoom(const QKeyEvent& event, int room);

// Option buttons are exclusive within their container. Qt's auto-exclusivity
// takes every option below a widget into its group, so that an option on a
// window would take the mark from one inside a frame on it: each container
// gets a button group of its own instead. Called when an option is made and
// when it moves to another container.
void JoinContainerGroup(QRadioButton* option);
// Sets or clears the mark; an exclusive group refuses to clear its marked
// button, so the rule is lifted for the write.
void SetOptionChecked(QRadioButton* option, bool checked);

}  // namespace qoz::objects
