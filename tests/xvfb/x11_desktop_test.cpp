/*
 * Drives DesktopServices against a live X server. It covers key state by key number and window
 * titles from the root's _NET_CLIENT_LIST and _NET_ACTIVE_WINDOW. When those properties are
 * absent, the application's own Qt windows are used instead. It also covers activating another
 * window and sending it keystrokes. The XvfbDesktop fixture owns a separate xcb connection. Its
 * helpers create windows, set properties and fake keys, recording what they do so TearDown can
 * release held keys, destroy windows and delete the root lists. The helpers that publish state end
 * with sync() so the server has applied it before DesktopServices looks. ActivatingWindowManager
 * answers activation requests from its own thread and connection.
 */
#include "private_user_folders.h"
#include "qt_printers.h"
#include "ui/desktop_services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/keysymdef.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

// The desktop on a real X server of its own (Xvfb), where no window manager
// runs: the tests press keys with XTest and publish the window manager's
// properties themselves, from a connection of their own, as another
// application on the desktop would.
namespace {

using qoz::ui::DesktopServices;

// Owns a malloc'd xcb reply and frees it with std::free on scope exit; copying is deleted so the
// pointer is freed once, and a null reply is allowed and tested through operator bool.
template <typename T>
struct Freed {
    explicit Freed(T* pointer) : value(pointer) {}
    ~Freed() { std::free(value); }
    Freed(const Freed&) = delete;
    Freed& operator=(const Freed&) = delete;
    T* operator->() const { return value; }
    explicit operator bool() const { return value != nullptr; }
    T* value;
};

// Lets window messages run until `done` holds or five seconds have passed.
template <typename Condition>
bool waitFor(Condition done)
{
    // Each round processes events for at most 20 ms; done() is asked once more after the loop, so
    // a condition that turns true right at the deadline still counts.
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class XvfbDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null display name makes xcb use DISPLAY; xcb reports failure through
        // xcb_connection_has_error rather than a null return.
        connection = xcb_connect(nullptr, nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection), 0);
        // Root of the first screen in the setup, where the window manager properties are
        // published.
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // Keysym table used to turn keysyms into keycodes for faking and keycodes back into
        // keysyms for checking.
        symbols = xcb_key_symbols_alloc(connection);
    }

    void TearDown() override
    {
        // Releasing keys still held keeps a failed test from leaving a key down for the next
        // test's isKeyDown checks.
        for (xcb_keycode_t keycode : pressed) fakeKey(XCB_KEY_RELEASE, keycode);
        for (xcb_window_t window : windows) xcb_destroy_window(connection, window);
        removeWindowManagerProperties();
        // Makes sure the releases, destructions and deletions are done on the server before the
        // connection closes.
        sync();
        xcb_key_symbols_free(symbols);
        xcb_disconnect(connection);
    }

    // Waits until the server has done everything asked so far.
    void sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    xcb_atom_t atom(const char* name)
    {
        // only_if_exists is 0, so the atom is created if absent; a failed request gives
        // XCB_ATOM_NONE.
        Freed reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_keycode_t keycodeOf(xcb_keysym_t keysym)
    {
        Freed keycodes(xcb_key_symbols_get_keycode(symbols, keysym));
        // The returned list is ended by XCB_NO_SYMBOL; the first keycode is taken, and a keysym
        // with none gives XCB_NO_SYMBOL, which the tests assert against.
        return keycodes ? *keycodes.value : XCB_NO_SYMBOL;
    }

    void fakeKey(uint8_t type, xcb_keycode_t keycode)
    {
        // Key events ignore the window and coordinate fields, hence none and zeros.
        xcb_test_fake_input(connection, type, keycode, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
        // Keeps pressed in step with the server so TearDown releases exactly what is still down;
        // std::erase drops every copy of the keycode.
        if (type == XCB_KEY_PRESS)
            pressed.push_back(keycode);
        else
            std::erase(pressed, keycode);
        // The key state must be on the server before the caller asks isKeyDown.
        sync();
    }

    xcb_window_t makeWindow(bool mapped = true)
    {
        const xcb_window_t window = xcb_generate_id(connection);
        // A 100×80 window at (10, 10) on the root with no attributes; with no window manager
        // running, mapping makes it viewable at once.
        xcb_create_window(connection,
                          XCB_COPY_FROM_PARENT,
                          window,
                          root,
                          10,
                          10,
                          100,
                          80,
                          0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT,
                          0,
                          nullptr);
        if (mapped) xcb_map_window(connection, window);
        // Recorded so TearDown destroys it.
        windows.push_back(window);
        return window;
    }

    void setProperty(xcb_window_t window, const char* name, xcb_atom_t type, uint8_t format, uint32_t count,
                     const void* data)
    {
        // REPLACE overwrites any earlier value; count is in items of format bits, bytes for 8 and
        // 32-bit values for 32. No sync here: callers that need one sync afterwards.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(name), type, format, count, data);
    }
    void setNetName(xcb_window_t window, const QString& title)
    {
        const QByteArray bytes = title.toUtf8();
        // An empty title still creates the property, with zero length.
        setProperty(window, "_NET_WM_NAME", atom("UTF8_STRING"), 8, bytes.size(), bytes.constData());
    }
    void setOldName(xcb_window_t window, const QByteArray& latin1)
    {
        // WM_NAME carries Latin-1 bytes, so 0xE9 must come back as é.
        setProperty(window, "WM_NAME", XCB_ATOM_STRING, 8, latin1.size(), latin1.constData());
    }
    void setStates(xcb_window_t window, std::initializer_list<const char*> states)
    {
        std::vector<xcb_atom_t> atoms;
        for (const char* state : states) atoms.push_back(atom(state));
        setProperty(window, "_NET_WM_STATE", XCB_ATOM_ATOM, 32, atoms.size(), atoms.data());
    }
    void setOwner(xcb_window_t window, xcb_window_t owner)
    {
        // Marks the window as belonging to owner, as a dialog's window does.
        setProperty(window, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW, 32, 1, &owner);
    }
    void publishClients(const std::vector<xcb_window_t>& clients)
    {
        // An empty vector publishes a present but empty list.
        setProperty(root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, 32, clients.size(), clients.data());
        sync();
    }
    void publishActive(xcb_window_t window)
    {
        setProperty(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, 32, 1, &window);
        sync();
    }
    void removeWindowManagerProperties()
    {
        // Deleting, not emptying, leaves the properties absent, the state the fallback test relies
        // on.
        xcb_delete_property(connection, root, atom("_NET_CLIENT_LIST"));
        xcb_delete_property(connection, root, atom("_NET_ACTIVE_WINDOW"));
        sync();
    }

    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_key_symbols_t* symbols = nullptr;
    std::vector<xcb_window_t> windows;
    std::vector<xcb_keycode_t> pressed;
};

TEST_F(XvfbDesktop, AKeyIsDownWhileHeldAndNotAfterItsRelease)
{
    // keyNumber is what isKeyDown is asked for; left and right variants of Shift and Control, and
    // keypad Enter, share one number.
    const struct {
        int keyNumber;
        xcb_keysym_t pressed;
        int other;  // a key number of another key, never down meanwhile
    } cases[] = {
        {16, XK_Shift_L, 17},
        {16, XK_Shift_R, 18},
        {17, XK_Control_L, 16},
        {17, XK_Control_R, 18},
        {18, XK_Alt_L, 17},
        {65, XK_a, 66},
        {90, XK_z, 89},
        {48, XK_0, 49},
        {57, XK_9, 56},
        {37, XK_Left, 39},
        {38, XK_Up, 40},
        {40, XK_Down, 38},
        {13, XK_Return, 32},
        {13, XK_KP_Enter, 107},
        {32, XK_space, 13},
        {8, XK_BackSpace, 46},
        {112, XK_F1, 113},
        {123, XK_F12, 122},
        {96, XK_KP_0, 48},
        {105, XK_KP_9, 57},
        {106, XK_KP_Multiply, 107},
        {107, XK_KP_Add, 187},
        {188, XK_comma, 190},
        {191, XK_slash, 111},
        {219, XK_bracketleft, 221},
    };
    DesktopServices desktop;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key number " << c.keyNumber << ", keysym " << std::hex << c.pressed);
        const xcb_keycode_t keycode = keycodeOf(c.pressed);
        ASSERT_NE(keycode, XCB_NO_SYMBOL);
        // Checked before the press, so a key left down by an earlier case would fail here.
        EXPECT_FALSE(desktop.isKeyDown(c.keyNumber));

        fakeKey(XCB_KEY_PRESS, keycode);
        EXPECT_TRUE(desktop.isKeyDown(c.keyNumber));
        EXPECT_FALSE(desktop.isKeyDown(c.other));

        fakeKey(XCB_KEY_RELEASE, keycode);
        EXPECT_FALSE(desktop.isKeyDown(c.keyNumber));
    }
}

TEST_F(XvfbDesktop, KeysHeldTogetherAreEachDownAndNumbersWithoutAKeyNever)
{
    DesktopServices desktop;
    fakeKey(XCB_KEY_PRESS, keycodeOf(XK_Shift_L));
    fakeKey(XCB_KEY_PRESS, keycodeOf(XK_a));
    fakeKey(XCB_KEY_PRESS, keycodeOf(XK_Left));
    for (int keyNumber : {16, 65, 37}) EXPECT_TRUE(desktop.isKeyDown(keyNumber)) << keyNumber;
    // Numbers with no key: negatives, unassigned gaps, 256 and above; 65 + 256 shows numbers are
    // not folded modulo 256.
    for (int keyNumber : {-1, 0, 1, 7, 10, 41, 64, 91, 108, 124, 185, 223, 255, 256, 65 + 256, 100000})
        EXPECT_FALSE(desktop.isKeyDown(keyNumber)) << keyNumber;

    // Releasing one key leaves the other two down.
    fakeKey(XCB_KEY_RELEASE, keycodeOf(XK_a));
    EXPECT_TRUE(desktop.isKeyDown(16));
    EXPECT_FALSE(desktop.isKeyDown(65));
    EXPECT_TRUE(desktop.isKeyDown(37));
}

TEST_F(XvfbDesktop, AKeyIsFoundByTheSymbolItHasNowAfterTheKeyboardIsRemapped)
{
    DesktopServices desktop;
    EXPECT_FALSE(desktop.isKeyDown(65));  // the mapping as it was is read once before the change

    // A keycode that carries no symbol at all becomes a second A key.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // The whole keycode range in one reply, freed by Freed.
    Freed mapping(xcb_get_keyboard_mapping_reply(
        connection,
        xcb_get_keyboard_mapping(connection, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1),
        nullptr));
    ASSERT_TRUE(mapping);
    const int perKeycode = mapping->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.value);
    xcb_keycode_t spare = 0;
    // Looks for the first keycode whose every keysym is NoSymbol; keycode 0 is never valid in X,
    // so 0 can mark "none found".
    for (int keycode = setup->min_keycode; keycode <= setup->max_keycode && spare == 0; ++keycode) {
        // Rows are perKeycode wide, e.g. with 7 keysyms per keycode, min_keycode + 3 starts at
        // index 21.
        const xcb_keysym_t* row = keysyms + (keycode - setup->min_keycode) * perKeycode;
        if (std::all_of(row, row + perKeycode, [](xcb_keysym_t keysym) { return keysym == XCB_NO_SYMBOL; }))
            spare = xcb_keycode_t(keycode);
    }
    ASSERT_NE(spare, 0);
    std::vector<xcb_keysym_t> row(perKeycode, XCB_NO_SYMBOL);
    row[0] = XK_a;
    // Rewrites that one keycode only, putting a in its first column.
    xcb_change_keyboard_mapping(connection, 1, spare, perKeycode, row.data());
    sync();

    fakeKey(XCB_KEY_PRESS, spare);
    // The spare keycode reads as A only if DesktopServices sees the mapping as it is now, not as
    // read at construction.
    EXPECT_TRUE(desktop.isKeyDown(65));
    fakeKey(XCB_KEY_RELEASE, spare);
    EXPECT_FALSE(desktop.isKeyDown(65));

    row[0] = XCB_NO_SYMBOL;
    // Restores the spare keycode so later tests see the keyboard unchanged.
    xcb_change_keyboard_mapping(connection, 1, spare, perKeycode, row.data());
    sync();
}

TEST_F(XvfbDesktop, WindowTitlesAreTheWindowManagersShownClientsInItsOrder)
{
    const xcb_window_t named = makeWindow();
    setNetName(named, QStringLiteral("メモ帳 — 日本語.txt"));
    const xcb_window_t oldNameOnly = makeWindow();
    setOldName(oldNameOnly, QByteArray("Plain Latin-1 caf\xe9"));
    const xcb_window_t bothNames = makeWindow();
    setNetName(bothNames, QStringLiteral("新しい名前"));
    setOldName(bothNames, "old name");
    const xcb_window_t above = makeWindow();
    setNetName(above, QStringLiteral("最前面"));
    setStates(above, {"_NET_WM_STATE_ABOVE"});
    const xcb_window_t hidden = makeWindow();
    setNetName(hidden, QStringLiteral("最小化した窓"));
    setStates(hidden, {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_HIDDEN"});
    const xcb_window_t dialog = makeWindow();
    setNetName(dialog, QStringLiteral("ダイアログ"));
    setOwner(dialog, named);
    const xcb_window_t untitled = makeWindow();
    const xcb_window_t emptyTitle = makeWindow();
    setNetName(emptyTitle, QString());
    const xcb_window_t unmapped = makeWindow(false);
    setNetName(unmapped, QStringLiteral("閉じた窓"));
    const xcb_window_t unlisted = makeWindow();
    setNetName(unlisted, QStringLiteral("一覧にない窓"));
    const xcb_window_t gone = makeWindow();
    setNetName(gone, QStringLiteral("消えた窓"));
    // Still published below, though the window no longer exists.
    xcb_destroy_window(connection, gone);
    // Never published, so its title must not appear.
    Q_UNUSED(unlisted);

    // Expected from this list: the _NET_WM_NAME wins over WM_NAME. Hidden, transient (dialog),
    // untitled, empty-titled, unmapped and destroyed windows are dropped. Order follows the
    // published list.
    publishClients({bothNames, hidden, named, dialog, untitled, gone, above, emptyTitle, unmapped, oldNameOnly});
    DesktopServices desktop;
    EXPECT_EQ(desktop.windowTitles(),
              QStringList({QStringLiteral("新しい名前"),
                           QStringLiteral("メモ帳 — 日本語.txt"),
                           QStringLiteral("最前面"),
                           QStringLiteral("Plain Latin-1 café")}));

    // The list is read afresh each time.
    publishClients({oldNameOnly, named});
    // The same DesktopServices object gives the new list, so nothing is cached from the first
    // call.
    EXPECT_EQ(desktop.windowTitles(),
              QStringList({QStringLiteral("Plain Latin-1 café"), QStringLiteral("メモ帳 — 日本語.txt")}));
    publishClients({});
    EXPECT_EQ(desktop.windowTitles(), QStringList());
}

TEST_F(XvfbDesktop, ActiveWindowTitleIsTheWindowManagersActiveWindowCutTo255Characters)
{
    // 300 characters; left(255) is 200 × 長 then 55 × x, so the cut lands inside the ASCII tail.
    const QString longTitle = QString(200, QChar(u'長')) + QString(100, QChar(u'x'));
    const xcb_window_t named = makeWindow();
    setNetName(named, QStringLiteral("作業中の文書 - エディタ"));
    const xcb_window_t oldNameOnly = makeWindow();
    setOldName(oldNameOnly, "xterm");
    const xcb_window_t longNamed = makeWindow();
    setNetName(longNamed, longTitle);
    const xcb_window_t exactly255 = makeWindow();
    setNetName(exactly255, longTitle.left(255));
    const xcb_window_t untitled = makeWindow();

    const struct {
        xcb_window_t window;
        QString expected;
    } cases[] = {
        {named, QStringLiteral("作業中の文書 - エディタ")},
        {oldNameOnly, QStringLiteral("xterm")},
        {longNamed, longTitle.left(255)},
        {exactly255, longTitle.left(255)},
        {untitled, QString()},
        {XCB_WINDOW_NONE, QString()},
    };
    DesktopServices desktop;
    for (const auto& c : cases) {
        publishActive(c.window);
        // Streams the expected length on failure, to tell a cut from a wrong title.
        EXPECT_EQ(desktop.activeWindowTitle(), c.expected) << c.expected.size();
    }
}

TEST_F(XvfbDesktop, WithoutTheWindowManagersListsTheApplicationsOwnWindowsAreTheOnesKnown)
{
    // Never published, so while the root lists are absent it must not be found.
    const xcb_window_t other = makeWindow();
    setNetName(other, QStringLiteral("他のアプリの窓"));
    sync();

    QWidget own;
    own.setWindowTitle(QStringLiteral("自分の窓"));
    QWidget untitled;
    own.show();
    untitled.show();
    own.activateWindow();
    // Waits until Qt itself reports the window active, which the fallback title depends on.
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &own; }));

    DesktopServices desktop;
    // The untitled own window is left out.
    EXPECT_EQ(desktop.windowTitles(), QStringList({QStringLiteral("自分の窓")}));
    EXPECT_EQ(desktop.activeWindowTitle(), QStringLiteral("自分の窓"));

    // Each list stands by itself: a manager that names its clients but no
    // active window.
    publishClients({other});
    EXPECT_EQ(desktop.windowTitles(), QStringList({QStringLiteral("他のアプリの窓")}));
    // A client list without an active window leaves the active title still coming from Qt.
    EXPECT_EQ(desktop.activeWindowTitle(), QStringLiteral("自分の窓"));

    publishActive(other);
    EXPECT_EQ(desktop.activeWindowTitle(), QStringLiteral("他のアプリの窓"));

    removeWindowManagerProperties();
    EXPECT_EQ(desktop.windowTitles(), QStringList({QStringLiteral("自分の窓")}));
    EXPECT_EQ(desktop.activeWindowTitle(), QStringLiteral("自分の窓"));
}

// Plays the part of a window manager on a connection of its own, on a thread
// of its own (the program waits for the activation it asked for): every
// request to activate a window makes it the active window and gives it the
// keyboard focus.
class ActivatingWindowManager {
public:
    // Returns once the manager listens (five seconds at most).
    ActivatingWindowManager() : thread_([this] { serve(); })
    {
        // Polls every 2 ms until serve() sets ready_, giving up after five seconds.
        QDeadlineTimer deadline(5000);
        while (!ready_ && !deadline.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~ActivatingWindowManager()
    {
        // serve() checks stop_ between polls, at most about 5 ms apart, so join returns promptly.
        stop_ = true;
        thread_.join();
    }
    // Atomic because serve() increments it on its thread while the test reads it.
    std::atomic<int> requests{0};

private:
    void serve()
    {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        // A client message sent to the root with a substructure mask reaches clients selecting
        // SubstructureNotify there, which is how activation requests arrive.
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_ACTIVE_WINDOW";
        Freed reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
        const xcb_atom_t activeAtom = reply->atom;
        // The server has taken the event mask once it answers a later request.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        // Set only after the round trip, so the constructor returns once requests can no longer be
        // missed.
        ready_ = true;
        while (!stop_) {
            // Polling instead of blocking lets the loop notice stop_.
            xcb_generic_event_t* event = xcb_poll_for_event(c);
            if (!event) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            // 0x7f clears the bit marking events sent by another client, which every activation
            // request is.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == activeAtom) {
                    const xcb_window_t window = message->window;
                    // Plays the manager: the root's active-window property and the input focus
                    // both move to the requested window.
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, activeAtom, XCB_ATOM_WINDOW, 32, 1, &window);
                    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
                    // Pushes the requests out now, since this loop otherwise only polls.
                    xcb_flush(c);
                    ++requests;
                }
            }
            // Each event is freed, including ones ignored.
            std::free(event);
        }
        xcb_disconnect(c);
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> ready_{false};
    // Declared after stop_ and ready_, so both are initialised before the thread starts reading
    // them.
    std::thread thread_;
};

TEST_F(XvfbDesktop, AnotherApplicationIsActivatedByTitleOrProcessAndGetsTheKeystrokes)
{
    const xcb_window_t editor = makeWindow();
    setNetName(editor, QStringLiteral("メモ帳 - a.txt"));
    // activateProcess must find editor by this _NET_WM_PID value; processId + 1 matches no window.
    const uint32_t processId = 424242;
    setProperty(editor, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, 1, &processId);
    const uint32_t keyMask = XCB_EVENT_MASK_KEY_PRESS;
    // The test's own connection selects key presses on editor, so keystrokes sent to it arrive in
    // the loop below.
    xcb_change_window_attributes(connection, editor, XCB_CW_EVENT_MASK, &keyMask);
    const xcb_window_t other = makeWindow();
    setNetName(other, QStringLiteral("他の窓"));
    const xcb_atom_t supported = atom("_NET_ACTIVE_WINDOW");
    // Published on the root beside the lists and deleted at the end of the test, since TearDown
    // does not remove it.
    setProperty(root, "_NET_SUPPORTED", XCB_ATOM_ATOM, 32, 1, &supported);
    publishClients({other, editor});
    publishActive(other);

    // Created before any activation call so its listener is already running.
    ActivatingWindowManager manager;
    DesktopServices desktop;
    // The beginning of a title is enough; a title nobody has activates nothing.
    EXPECT_FALSE(desktop.activateWindowTitled(QStringLiteral("ない窓")));
    // A title no window has sends no request.
    EXPECT_EQ(manager.requests, 0);
    ASSERT_TRUE(desktop.activateWindowTitled(QStringLiteral("メモ帳")));
    EXPECT_EQ(desktop.activeWindowTitle(), QStringLiteral("メモ帳 - a.txt"));
    // Moves the active window back so activateProcess has something to change.
    publishActive(other);
    ASSERT_TRUE(desktop.activateProcess(processId));
    EXPECT_EQ(desktop.activeWindowTitle(), QStringLiteral("メモ帳 - a.txt"));
    EXPECT_FALSE(desktop.activateProcess(processId + 1));
    // Two successful activations, two requests; the failing calls sent none.
    EXPECT_EQ(manager.requests, 2);

    // The keys reach the focused window as key presses, modifiers included.
    ASSERT_TRUE(desktop.sendKeys(QStringLiteral("ab+c{LEFT 2}~")));
    EXPECT_FALSE(desktop.sendKeys(QStringLiteral("{NOSUCHKEY}")));
    std::vector<xcb_keysym_t> typed;
    std::vector<bool> shifted;
    QDeadlineTimer deadline(5000);
    // Collects six presses other than Shift, for at most five seconds.
    while (typed.size() < 6 && !deadline.hasExpired()) {
        Freed event(xcb_poll_for_event(connection));
        if (!event) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS) continue;
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event.value);
        // Column 0 gives the unshifted symbol, so c is recorded as XK_c and Shift is read from the
        // state bits instead.
        const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(symbols, press->detail, 0);
        if (keysym == XK_Shift_L || keysym == XK_Shift_R) continue;
        typed.push_back(keysym);
        shifted.push_back(press->state & XCB_MOD_MASK_SHIFT);
    }
    EXPECT_EQ(typed, (std::vector<xcb_keysym_t>{XK_a, XK_b, XK_c, XK_Left, XK_Left, XK_Return}));
    EXPECT_EQ(shifted, (std::vector<bool>{false, false, true, false, false, false}));

    // Removed here, as TearDown leaves it.
    xcb_delete_property(connection, root, atom("_NET_SUPPORTED"));
    sync();
}

TEST_F(XvfbDesktop, KeysGoWhereTheWindowManagerSaysEvenBeforeQtHearsOfIt)
{
    const xcb_window_t editor = makeWindow();
    setNetName(editor, QStringLiteral("メモ帳"));
    const uint32_t keyMask = XCB_EVENT_MASK_KEY_PRESS;
    xcb_change_window_attributes(connection, editor, XCB_CW_EVENT_MASK, &keyMask);
    const xcb_atom_t supported = atom("_NET_ACTIVE_WINDOW");
    setProperty(root, "_NET_SUPPORTED", XCB_ATOM_ATOM, 32, 1, &supported);
    ActivatingWindowManager manager;

    QLineEdit own;
    own.setWindowTitle(QStringLiteral("自分の窓"));
    own.show();
    own.activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &own; }));
    // Qt's own window is published as a client and made the active one.
    publishClients({editor, xcb_window_t(own.winId())});
    publishActive(xcb_window_t(own.winId()));

    // Our own window: Qt's key events, into its focused box.
    DesktopServices desktop;
    // While the own window is active, the keys arrive as Qt key events, so x+y types xY into the
    // line edit.
    ASSERT_TRUE(desktop.sendKeys(QStringLiteral("x+y")));
    EXPECT_TRUE(waitFor([&] { return own.text() == u"xY"; })) << own.text().toStdString();

    // Another application activated: the keys that follow at once are its,
    // though Qt has not yet run the events that tell it.
    ASSERT_TRUE(desktop.activateWindowTitled(QStringLiteral("メモ帳")));
    // Sent straight after activation, before Qt has processed the focus change.
    ASSERT_TRUE(desktop.sendKeys(QStringLiteral("q")));
    xcb_keysym_t typed = XCB_NO_SYMBOL;
    QDeadlineTimer deadline(5000);
    while (typed == XCB_NO_SYMBOL && !deadline.hasExpired()) {
        Freed event(xcb_poll_for_event(connection));
        if (!event) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS)
            typed = xcb_key_symbols_get_keysym(
                symbols, reinterpret_cast<const xcb_key_press_event_t*>(event.value)->detail, 0);
    }
    EXPECT_EQ(typed, xcb_keysym_t(XK_q));
    // After Qt catches up, the line edit is unchanged, so q went only to editor.
    QCoreApplication::processEvents();
    EXPECT_EQ(own.text(), QStringLiteral("xY"));

    xcb_delete_property(connection, root, atom("_NET_SUPPORTED"));
    sync();
}

}  // namespace

int main(int argc, char** argv)
{
    // Held for the whole run of the tests.
    qoz::testing::PrivateUserFolders userFolders;
    // Set before QApplication is built, as the platform plugin is chosen then.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
