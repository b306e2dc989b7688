#pragma once

#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace vez {

// Message boxes with the fixed Chinese texts through which vez reports failures and asks its questions,
// in the manner of the Win32 message box: modal, titled with the program name unless the caller gives a
// caption (the calendar control gives an empty one), and answered with the button the user pressed. The
// buttons read "确定", "取消", "是" and "否" whatever language the system speaks.
//
// Nothing may wait for a person in the test suite: a hook installed with setMessageBoxHook, or the
// environment variable VEZ_MESSAGEBOX set to ok, cancel, yes or no (for whole programs run by the tests),
// answers in place of the user; with the variable, the box's text is written to standard error in UTF-8 as
// "vez message box: <text>" so that the test can read it.

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Question, Critical };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// What a box shows; texts in GBK.
struct MessageRequest {
    std::string caption;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::Warning;
};

using MessageBoxHook = std::function<MessageAnswer(const MessageRequest&)>;

// Installs `hook` (an empty function restores the real boxes) and returns the hook it replaces.
MessageBoxHook setMessageBoxHook(MessageBoxHook hook);

// The program name that titles a box when the caller names none: the application's display name (its name
// unless a display name was set; the programs set only the name, since a display name would be appended to
// every window title).
std::string programCaption();

// Shows `text` with the program name as caption. Boxes with only an OK button carry the warning sign, as
// the framework's message boxes do when no sign is asked for.
MessageAnswer showMessage(std::string_view text, MessageButtons buttons = MessageButtons::Ok,
                          MessageIcon icon = MessageIcon::Warning, QWidget* parent = nullptr);

// Shows a box described in full (own caption, possibly empty).
MessageAnswer showMessage(const MessageRequest& request, QWidget* parent = nullptr);

// The questions of the address book and the entry editor: Yes and No with the warning sign; true for Yes.
bool askYesNo(std::string_view text, QWidget* parent = nullptr);

}  // namespace vez
