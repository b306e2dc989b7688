#pragma once

#include "companions/companionarguments.h"
#include "widgets/commandbuttongroup.h"

#include <QRect>
#include <QSize>
#include <QWidget>

#include <string>
#include <vector>

namespace vez {

class IpcReceiver;
class NoticeView;
class SkinPainter;

// Where the parts of the notice viewer lie in a window of `size`: the title line at the top, a skin bar under
// it, the command buttons in a column on the side where the calendar panel lies (nearest the pointer that
// asked for the notice), the notice beside them. `horizontalBar` and `verticalBar` are the skin's bar widths.
struct SpeakerLayout {
    QRect caption;
    int captionBarY = 0;
    QRect closeButton;
    QRect notice;
};
SpeakerLayout speakerLayout(const QSize& size, PanelSide panelSide, int horizontalBar, int verticalBar);

// The text of the viewer opened under the title "关于": the programs and their version.
std::vector<std::string> speakerAboutLines();
inline constexpr char kAboutTitle[] = "关于";
inline constexpr char kCloseCaption[] = "关闭";

// The notice viewer's window. It is registered under its title, by which the desktop calendar finds it; each
// copy-data of identifier 0 it receives replaces the notice it shows (the reply is the number of lines now
// shown). It stays above other windows until closed. The skin painter is borrowed and outlives the window.
class SpeakerWindow : public QWidget {
    Q_OBJECT

public:
    SpeakerWindow(const CompanionArguments& arguments, const SkinPainter* skin);

    // False when another viewer holds the title (or there is no title): nobody can send to this one.
    bool isRegistered() const;
    const std::string& title() const { return title_; }
    NoticeView& noticeView() { return *notice_; }
    CommandButtonGroup& buttons() { return buttons_; }

    // The notice in place of the one shown; brings the window back when it was minimised.
    void showEventText(const QByteArray& eventText);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();

    std::string title_;
    PanelSide panelSide_;
    const SkinPainter* skin_;
    NoticeView* notice_;
    IpcReceiver* receiver_ = nullptr;
    CommandButtonGroup buttons_;
};

}  // namespace vez
