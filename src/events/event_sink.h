#pragma once

#include "objects/kind_descriptor.h"
#include "objects/program_object.h"

#include <QEvent>
#include <QObject>

class QDropEvent;
class QKeyEvent;
class QMouseEvent;

namespace qoz::events {

class EventRunner;

// One object's ear: the Qt events and signals of its widget become the
// phrases of its events. It lives as a child of the widget and goes with it.
// Which signals it hears is its kind's descriptor's to say: the descriptor
// connects them and the sink is told what happened.
class EventSink : public QObject, private objects::HappeningSink {
public:
    // Listens to the object's widget (and, for a scrolling widget, to the
    // part that takes the mouse).
    static void Attach(EventRunner& runner, objects::ProgramObject& object);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EventSink(EventRunner& runner, objects::ProgramObject& object);

    void happened(objects::Happening happening) override;
    void happenedAt(objects::Happening happening, int position) override;
    void happenedWith(objects::Happening happening, const QString& text) override;
    QWidget* answeredWith(objects::Happening happening) override;
    void ticked(objects::ProgramTimer& timer) override;

    bool raise(const QString& phrase);
    // Raises the click while the object's window is shown.
    void clickWhileShown();
    void mouse(QMouseEvent& event, QEvent::Type type);
    // The key's name, left as 押したキー; empty for a key without a number.
    QString storeKey(const QKeyEvent& event);
    void keyDown(QKeyEvent& event);
    void keyUp(QKeyEvent& event);
    void windowKeyDown(const QString& key);
    void windowKeyUp(const QString& key);
    bool dragEnter(QDropEvent& event);
    void drop(QDropEvent& event);
    objects::ProgramObject* object() const;
    objects::ProgramObject* window() const;

    EventRunner& runner_;
    objects::ObjectId id_;
    // A move is not raised again while the procedure of the one before runs.
    bool moving_ = false;
};

}  // namespace qoz::events
