#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <string>

namespace vez {

// Messages between the programs. On Windows the organizer, the desktop calendar and their companions find
// each other's top-level windows by title (FindWindowA) and talk through window messages: WM_COMMAND sent
// (SendMessage, waits for the handler) or posted (PostMessage, does not), WM_SYSCOMMAND SC_RESTORE to bring a
// window back, WM_COPYDATA to hand over bytes the receiver copies. Here a window is registered under its
// title by an IpcReceiver (ipcreceiver.h), which listens on a local socket in the user's runtime directory;
// the functions below are the sending side, called on the UI thread. Titles are GBK bytes, as everywhere
// inside the system.
//
// Unlike SendMessage, a synchronous send here does not handle messages sent to the caller's own windows
// while it waits: two programs sending to each other at the same moment both wait out their time limit.

// WM_COMMAND identifier of the desktop calendar's reload interface, and its two second parameters.
inline constexpr qint32 kCommandReload = 8000;
inline constexpr qint32 kReloadTodayEvents = 1000;
inline constexpr qint32 kReloadAlarms = 1001;

// The WM_SYSCOMMAND that restores a minimised or maximised window (61728).
inline constexpr qint32 kScRestore = 0xF120;
// The same number in the words of the programs: bring the window back to its normal state and to the front.
inline constexpr qint32 kRestoreWindowCommand = kScRestore;

// WM_COPYDATA identifier under which the desktop calendar hands today's events to the notice viewer.
inline constexpr quint32 kCopyDataTodayEvent = 0;

// Titles by which the programs look each other up.
inline constexpr char kOrganizerTitle[] = "vez  效率手册";
inline constexpr char kDesktopCalendarTitle[] = "Sundrift";
inline constexpr char kAlarmSettingsTitle[] = "闹钟设置";

// How long a synchronous send waits for the receiver to handle the message and reply. Win32's SendMessage
// waits forever for a hung window; we give up instead, so a hung peer freezes its caller only this long.
inline constexpr int kSendTimeoutMs = 2000;

// A top-level window found by its title. It names the window, not a connection: every message looks the
// title up again, so a window that has gone away meanwhile just makes the message undeliverable.
struct IpcWindow {
    std::string title;
};

// The window registered under `title`, by this or another process of the same user on the same display;
// nothing (silently) when nobody listens under it. With `waitMs` > 0 keeps looking that long, for a window
// whose program was just started and has not registered yet.
std::optional<IpcWindow> findWindow(const std::string& title, int waitMs = 0);

// WM_COMMAND sent: waits at most `timeoutMs` for the receiver to handle it. The reply value, or nothing
// when the window is gone, the receiver did not answer in time, or the connection broke.
std::optional<qint32> sendCommand(const IpcWindow& window, qint32 wParam, qint32 lParam,
                                  int timeoutMs = kSendTimeoutMs);

// WM_COMMAND posted: true once the message is queued for the receiver, which handles it later.
bool postCommand(const IpcWindow& window, qint32 wParam, qint32 lParam);

// WM_SYSCOMMAND sent (SC_RESTORE brings the window back to its normal state and to the front).
std::optional<qint32> sendSysCommand(const IpcWindow& window, qint32 command, int timeoutMs = kSendTimeoutMs);

// WM_COPYDATA sent: the receiver gets its own copy of `bytes` (at most 16 MiB; more is not sent).
std::optional<qint32> sendCopyData(const IpcWindow& window, quint32 id, const QByteArray& bytes,
                                   int timeoutMs = kSendTimeoutMs);

// The display whose windows a look-up by title finds: $WAYLAND_DISPLAY and $DISPLAY (without its screen
// number), as the environment gives them; empty when neither is set.
std::string ipcDisplayName();

// The socket through which the window registered under `title` on this display is reached: a name derived
// from a hash of the display name and the title's bytes, in $XDG_RUNTIME_DIR or else in /tmp/vez-<uid> (a
// private directory, mode 0700). Empty when no private directory is available.
std::string ipcEndpointPath(const std::string& title);

}  // namespace vez
