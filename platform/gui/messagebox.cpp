#include "platform/gui/messagebox.h"

#include "platform/core/gbktext.h"
#include "platform/gui/qttext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace vez {

namespace {

MessageBoxHook& installedHook()
{
    static MessageBoxHook hook;
    return hook;
}

std::optional<MessageAnswer> answerFromEnvironment()
{
    const char* value = std::getenv("VEZ_MESSAGEBOX");
    if (!value)
        return std::nullopt;
    const std::string_view answer(value);
    if (answer == "cancel")
        return MessageAnswer::Cancel;
    if (answer == "yes")
        return MessageAnswer::Yes;
    if (answer == "no")
        return MessageAnswer::No;
    return MessageAnswer::Ok;
}

// An answer that the box could not have given is mapped onto the one it has: a test that answers "yes"
// to an OK box gets OK, one that answers "no" to an OK/Cancel box gets Cancel.
MessageAnswer fitAnswer(MessageAnswer answer, MessageButtons buttons)
{
    const bool positive = answer == MessageAnswer::Ok || answer == MessageAnswer::Yes;
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return positive ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return positive ? MessageAnswer::Yes : MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        return answer == MessageAnswer::Ok ? MessageAnswer::Yes : answer;
    }
    return answer;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

struct ButtonText {
    QMessageBox::StandardButton button;
    const char* text;
};
constexpr ButtonText kButtonTexts[] = {
    {QMessageBox::Ok, "确定"},
    {QMessageBox::Cancel, "取消"},
    {QMessageBox::Yes, "是"},
    {QMessageBox::No, "否"},
};

MessageAnswer runBox(const MessageRequest& request, QWidget* parent)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    if (request.buttons == MessageButtons::OkCancel) {
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
    } else if (request.buttons == MessageButtons::YesNo) {
        buttons = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
    } else if (request.buttons == MessageButtons::YesNoCancel) {
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
    }
    QMessageBox box(qtIcon(request.icon), toQt(request.caption), toQt(request.text), buttons,
                    parent ? parent : QApplication::activeWindow());
    box.setEscapeButton(escape);
    // Qt translates its standard buttons only when a translator is installed; the programs speak Chinese
    // on every system, as their Windows boxes did.
    for (const auto& [button, text] : kButtonTexts) {
        if (QAbstractButton* shown = box.button(button))
            shown->setText(toQt(text));
    }
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return fitAnswer(MessageAnswer::Ok, request.buttons);
    }
}

}  // namespace

MessageBoxHook setMessageBoxHook(MessageBoxHook hook)
{
    return std::exchange(installedHook(), std::move(hook));
}

std::string programCaption()
{
    return fromQt(QApplication::applicationDisplayName());
}

MessageAnswer showMessage(std::string_view text, MessageButtons buttons, MessageIcon icon, QWidget* parent)
{
    return showMessage(MessageRequest{programCaption(), std::string(text), buttons, icon}, parent);
}

MessageAnswer showMessage(const MessageRequest& request, QWidget* parent)
{
    if (const MessageBoxHook& hook = installedHook())
        return fitAnswer(hook(request), request.buttons);
    if (std::optional<MessageAnswer> answer = answerFromEnvironment()) {
        std::fprintf(stderr, "vez message box: %s\n", utf8FromGbk(request.text).c_str());
        std::fflush(stderr);
        return fitAnswer(*answer, request.buttons);
    }
    // Without a widget application (a tool, or a failure before the window system is up) nobody could
    // answer: the text goes to standard error and the box takes its escape answer.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", utf8FromGbk(request.text).c_str());
        return fitAnswer(MessageAnswer::Cancel, request.buttons);
    }
    return runBox(request, parent);
}

bool askYesNo(std::string_view text, QWidget* parent)
{
    return showMessage(text, MessageButtons::YesNo, MessageIcon::Warning, parent) == MessageAnswer::Yes;
}

}  // namespace vez
