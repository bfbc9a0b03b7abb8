/*
 * Answers desktop questions over xcb, on the connection Qt has already opened: which keys are
 * down, the state of a lock key, the active window and its title, and the list of client windows.
 * forApplication works only on Qt's xcb platform. It builds a Server holding the connection, the
 * screen number and the root window, and the EWMH atoms are interned the first time a window
 * question is asked. Requests go out in batches before any reply is read, and every reply is freed
 * through Owned or the matching wipe call.
 */
#include "ui/x11_desktop.h"

#include "ui/key_numbers.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <vector>

namespace qoz::ui {

namespace {

// xcb hands out replies and lists that the caller frees.
struct FreeWithFree {
    // xcb allocates its replies and keycode lists with malloc, so they are released with free.
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Owned = std::unique_ptr<T, FreeWithFree>;

struct KeySymbolsDeleter {
    void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};

// A title longer than this (in 32-bit units) is read only this far.
constexpr uint32_t TitleReadLength = 1u << 16;

// The screen Qt opened: the one DISPLAY names.
int displayScreenNumber()
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // A null name makes xcb read DISPLAY, so ":0.1" gives screen 1. A name it cannot parse gives
    // screen 0. The host string it allocates is freed whether or not parsing worked.
    const bool parsed = xcb_parse_display(nullptr, &host, &display, &screen);
    std::free(host);
    return parsed ? screen : 0;
}

// X string properties can carry terminating NULs; for example "xterm\0" comes back as "xterm".
QString withoutTrailingNulls(QString text)
{
    while (text.endsWith(QChar(0))) text.chop(1);
    return text;
}

}  // namespace

struct X11Desktop::Server {
    xcb_connection_t* connection = nullptr;
    int screen = 0;
    xcb_window_t root = XCB_WINDOW_NONE;
    // The EWMH atoms are interned on first use: a program that only asks
    // for keys never needs them.
    xcb_ewmh_connection_t ewmh{};
    // ewmhTried makes the initialisation run only once, even when it fails. ewmhReady alone
    // decides whether the destructor wipes the EWMH data.
    bool ewmhTried = false;
    bool ewmhReady = false;

    ~Server()
    {
        if (ewmhReady) xcb_ewmh_connection_wipe(&ewmh);
    }

    bool haveEwmh()
    {
        if (!ewmhTried) {
            ewmhTried = true;
            // The atom requests are sent first and then awaited together. A screen number beyond
            // the screens EWMH knows falls back to 0.
            xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection, &ewmh);
            ewmhReady = cookies && xcb_ewmh_init_atoms_replies(&ewmh, cookies, nullptr);
            if (ewmhReady && screen >= ewmh.nb_screens) screen = 0;
        }
        return ewmhReady;
    }

    struct TitleRequest {
        xcb_get_property_cookie_t netName;
        xcb_get_property_cookie_t name;
    };

    // Both names are asked at once, so that listing many windows costs one
    // wait for the server rather than one per window.
    TitleRequest askTitle(xcb_window_t window)
    {
        // The two replies must be collected through title(), or they stay queued on the
        // connection.
        return {
            xcb_ewmh_get_wm_name(&ewmh, window),
            xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, TitleReadLength)};
    }

    // _NET_WM_NAME (UTF-8) where the window has one, else the older WM_NAME.
    QString title(const TitleRequest& request)
    {
        QString result;
        xcb_ewmh_get_utf8_strings_reply_t netName;
        if (xcb_ewmh_get_wm_name_reply(&ewmh, request.netName, &netName, nullptr)) {
            result = withoutTrailingNulls(QString::fromUtf8(netName.strings, int(netName.strings_len)));
            xcb_ewmh_get_utf8_strings_reply_wipe(&netName);
        }
        const Owned<xcb_get_property_reply_t> name(xcb_get_property_reply(connection, request.name, nullptr));
        // The WM_NAME reply is awaited even when _NET_WM_NAME already gave a title, which takes it
        // off the connection. Only 8-bit data is read as text.
        if (!result.isEmpty() || !name || name->format != 8) return result;
        const char* bytes = static_cast<const char*>(xcb_get_property_value(name.get()));
        const int length = xcb_get_property_value_length(name.get());
        // WM_NAME is mostly STRING (Latin-1); COMPOUND_TEXT starts in
        // Latin-1 as well, and a few programs store UTF-8.
        result = name->type == ewmh.UTF8_STRING ? QString::fromUtf8(bytes, length) : QString::fromLatin1(bytes, length);
        return withoutTrailingNulls(result);
    }
};

std::unique_ptr<X11Desktop> X11Desktop::forApplication()
{
    // Under any other Qt platform there is no xcb connection to share, so there is no desktop.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection)) return nullptr;

    auto server = std::make_unique<Server>();
    server->connection = connection;
    server->screen = displayScreenNumber();
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps towards the DISPLAY screen but stops at the last one. For screen 3 with two screens,
    // the loop steps once (rem goes from 2 to 1) and then stops on screen 1.
    for (int i = 0; i < server->screen && screens.rem > 1; ++i) xcb_screen_next(&screens);
    // data is null when the server reports no screens.
    if (!screens.data) return nullptr;
    server->root = screens.data->root;
    return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(server)));
}

X11Desktop::X11Desktop(std::unique_ptr<Server> server) : server_(std::move(server)) {}

X11Desktop::~X11Desktop() = default;

bool X11Desktop::isKeyDown(int keyNumber)
{
    // A number that names no key returns false without talking to the server.
    const QList<quint32> keysyms = keysymsForKeyNumber(keyNumber);
    if (keysyms.isEmpty()) return false;
    xcb_connection_t* connection = server_->connection;
    // The keyboard mapping is read afresh every time: a layout switch changes
    // it, and Qt keeps the server's notices of that to itself. Both requests
    // go out before either reply is awaited.
    const std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter> symbols(xcb_key_symbols_alloc(connection));
    const xcb_query_keymap_cookie_t keymapCookie = xcb_query_keymap(connection);
    const Owned<xcb_query_keymap_reply_t> keymap(xcb_query_keymap_reply(connection, keymapCookie, nullptr));
    if (!symbols || !keymap) return false;
    for (quint32 keysym : keysyms) {
        // The list holds every key code that produces this keysym and ends at XCB_NO_SYMBOL; a
        // null list means no key produces it. Any one of those keys being down counts.
        const Owned<xcb_keycode_t> keycodes(xcb_key_symbols_get_keycode(symbols.get(), keysym));
        if (!keycodes) continue;
        for (const xcb_keycode_t* keycode = keycodes.get(); *keycode != XCB_NO_SYMBOL; ++keycode)
            if (keymap->keys[*keycode / 8] & (1u << (*keycode % 8))) return true;
    }
    return false;
}

// Finds which of the eight modifier rows holds a key that produces the keysym, then reads that
// row's bit from the modifier mask of a pointer query. A key in row 4 is read from bit 16. The
// result is nullopt when the keysym is bound to no modifier or a request failed.
std::optional<bool> X11Desktop::isLocked(quint32 keysym)
{
    xcb_connection_t* connection = server_->connection;
    const std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter> symbols(xcb_key_symbols_alloc(connection));
    const xcb_get_modifier_mapping_cookie_t mappingCookie = xcb_get_modifier_mapping(connection);
    const xcb_query_pointer_cookie_t pointerCookie = xcb_query_pointer(connection, server_->root);
    const Owned<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(connection, mappingCookie, nullptr));
    const Owned<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(connection, pointerCookie, nullptr));
    if (!symbols || !mapping || !pointer) return std::nullopt;
    const Owned<xcb_keycode_t> keycodes(xcb_key_symbols_get_keycode(symbols.get(), keysym));
    if (!keycodes) return std::nullopt;
    // Eight modifiers, each with the same number of key codes.
    const xcb_keycode_t* bound = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = bound[modifier * perModifier + i];
            // A zero is an empty slot in the row.
            if (code == 0) continue;
            for (const xcb_keycode_t* keycode = keycodes.get(); *keycode != XCB_NO_SYMBOL; ++keycode)
                if (*keycode == code) return (pointer->mask & (1u << modifier)) != 0;
        }
    return std::nullopt;
}

// nullopt means that EWMH or the property is unavailable. A result of XCB_WINDOW_NONE means that
// no window is active.
std::optional<quint32> X11Desktop::activeWindow()
{
    Server& server = *server_;
    if (!server.haveEwmh()) return std::nullopt;
    xcb_window_t active = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_active_window_reply(
            &server.ewmh, xcb_ewmh_get_active_window(&server.ewmh, server.screen), &active, nullptr))
        return std::nullopt;
    return active;
}

std::optional<QString> X11Desktop::activeWindowTitle()
{
    const std::optional<quint32> active = activeWindow();
    if (!active) return std::nullopt;
    // Keeps two cases apart: nullopt means unknown, and an empty title means that no window is
    // active.
    if (*active == XCB_WINDOW_NONE) return QString();
    return server_->title(server_->askTitle(*active));
}

std::optional<QStringList> X11Desktop::windowTitles()
{
    const std::optional<std::vector<ClientWindow>> clients = clientWindows();
    if (!clients) return std::nullopt;
    QStringList titles;
    for (const ClientWindow& client : *clients)
        if (!client.minimised && !client.title.isEmpty()) titles.append(client.title);
    return titles;
}

// Reads _NET_CLIENT_LIST and copies the windows out before the wipe frees the reply. Five requests
// per window are then sent before any reply is read.
std::optional<std::vector<X11Desktop::ClientWindow>> X11Desktop::clientWindows()
{
    Server& server = *server_;
    if (!server.haveEwmh()) return std::nullopt;
    xcb_ewmh_get_windows_reply_t clients;
    if (!xcb_ewmh_get_client_list_reply(
            &server.ewmh, xcb_ewmh_get_client_list(&server.ewmh, server.screen), &clients, nullptr))
        return std::nullopt;
    const std::vector<xcb_window_t> windows(clients.windows, clients.windows + clients.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&clients);

    struct WindowRequests {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t state;
        xcb_get_property_cookie_t owner;
        xcb_get_property_cookie_t pid;
        Server::TitleRequest title;
    };
    std::vector<WindowRequests> requests;
    requests.reserve(windows.size());
    for (xcb_window_t window : windows)
        requests.push_back(
            {xcb_get_window_attributes(server.connection, window),
             xcb_ewmh_get_wm_state(&server.ewmh, window),
             xcb_get_property(server.connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
             xcb_ewmh_get_wm_pid(&server.ewmh, window),
             server.askTitle(window)});

    std::vector<ClientWindow> result;
    for (size_t i = 0; i < requests.size(); ++i) {
        const WindowRequests& request = requests[i];
        // Every reply is taken, even of a window already passed over, so
        // that none is left waiting on the connection Qt shares.
        const Owned<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(server.connection, request.attributes, nullptr));
        // XCB_MAP_STATE_VIEWABLE requires the window and all its ancestors to be mapped.
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;

        bool hidden = false;
        xcb_ewmh_get_atoms_reply_t state;
        if (xcb_ewmh_get_wm_state_reply(&server.ewmh, request.state, &state, nullptr)) {
            for (uint32_t k = 0; k < state.atoms_len; ++k)
                if (state.atoms[k] == server.ewmh._NET_WM_STATE_HIDDEN) hidden = true;
            xcb_ewmh_get_atoms_reply_wipe(&state);
        }

        const Owned<xcb_get_property_reply_t> owner(xcb_get_property_reply(server.connection, request.owner, nullptr));
        // A window that is transient for another window counts as owned and is left out of the
        // result. The value must be at least 4 bytes long before it is read.
        const bool owned = owner && owner->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(owner.get()) >= 4
                           && *static_cast<const xcb_window_t*>(xcb_get_property_value(owner.get())) != XCB_WINDOW_NONE;

        uint32_t pid = 0;
        // A window without _NET_WM_PID gets pid 0.
        if (!xcb_ewmh_get_wm_pid_reply(&server.ewmh, request.pid, &pid, nullptr)) pid = 0;

        const QString title = server.title(request.title);
        // Keeps a window that is not owned and is either viewable or marked hidden, so a hidden
        // window stays in the list even when it is unmapped. It is reported as minimised when it
        // is hidden or not viewable.
        if ((viewable || hidden) && !owned) result.push_back({windows[i], title, qint64(pid), hidden || !viewable});
    }
    return result;
}

}  // namespace qoz::ui
