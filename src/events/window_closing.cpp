#include "events/window_closing.h"

#include "events/event_phrases.h"
#include "events/event_runner.h"
#include "interpreter/handler.h"
#include "objects/program_window.h"

#include <QCloseEvent>

namespace qoz::events {

bool WindowClosing(EventRunner& runner, objects::ProgramObject& window, QCloseEvent& event)
{
    const objects::ObjectId id = window.id;
    auto* programWindow = dynamic_cast<objects::ProgramWindow*>(window.widget.data());
    const bool byProgram = programWindow && programWindow->closingByProgram();
    runner.raiseWindow(window, PhraseText(Phrase::Close));
    objects::ProgramObject* still = runner.registry().object(id);
    if (!still) return true;
    if (!byProgram && runner.registry().keepOpen()) {
        runner.registry().setKeepOpen(false);
        event.ignore();
        return true;
    }
    // The last of the program's windows ends the run. The main window is
    // always there for the program, shown or not.
    interpreter::HandlerContext* run = runner.run();
    if (run && run->running() && runner.registry().otherWindowCount(*still) == 0) run->requestStop();
    return false;
}

}  // namespace qoz::events
