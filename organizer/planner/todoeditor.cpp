#include "organizer/planner/todoeditor.h"

#include "datalib/datastore.h"
#include "datalib/plantree.h"
#include "organizer/planner/todoeditrules.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "skin/skinframe.h"
#include "skin/skinpainter.h"
#include "widgets/fonts.h"
#include "widgets/inputpaperview.h"
#include "widgets/itemlist.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace vez {

namespace {

constexpr char kTitleCaption[] = "主题：";
constexpr char kTimeCaption[] = "时间：";
constexpr char kDetailCaption[] = "细节：";
constexpr char kQuitCommand[] = "退出";
constexpr char kDeleteCommand[] = "删除";
constexpr char kSaveCommand[] = "保存";

// The client size the editor opens with.
constexpr QSize kInitialSize(420, 380);
// The frame of the details box: dark above and left, light yellow below and right, as if sunk.
const QColor kFrameLight(255, 255, 15);

// Every editor that is open, so that a deletion in one reaches the others before the entry's memory can
// be handed out again to a new entry.
std::vector<ToDoEditor*>& openEditors()
{
    static std::vector<ToDoEditor*> editors;
    return editors;
}

// The details are kept with CR LF line breaks, as the Windows edit controls hand them over; the box works
// with single line feeds.
QString detailForBox(const std::string& detail)
{
    QString text = vez::toQt(detail);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The paragraph format of the details: the first line indented, the lines below it at the margin.
QTextBlockFormat detailParagraphFormat(const QWidget& box)
{
    QTextBlockFormat format;
    format.setLeftMargin(0);
    format.setTextIndent(vez::kDetailIndentTwips * box.logicalDpiX() / 1440.0);
    return format;
}

}  // namespace

ToDoEditorLayout toDoEditorLayout(const QRect& client, int captionHeight)
{
    ToDoEditorLayout layout;
    for (std::size_t i = 0; i < layout.buttons.size(); ++i)
        layout.buttons[i] = QRect(6 + 40 * static_cast<int>(i), 6, 40, 44);
    const int left = client.left() + 6;
    const int width = client.width() - 12;
    layout.page = QRect(left, 56, width, 80);
    layout.detailBar = QPoint(left, 137);
    layout.barLength = width;
    layout.detailCaption = QPoint(left, 143);
    const int detailTop = 143 + captionHeight + 5;
    layout.detail = QRect(QPoint(left, detailTop), QPoint(client.right() - 6, client.bottom() - 6));
    layout.detailFrame = layout.detail.adjusted(-2, -2, 2, 2);
    return layout;
}

ToDoEditor* ToDoEditor::open(const vez::ToDoEditRequest& request, const SkinPainter* skin)
{
    auto* editor = new ToDoEditor(request, skin);
    editor->show();
    editor->activateWindow();
    editor->focusSubject();
    return editor;
}

ToDoEditor::ToDoEditor(const vez::ToDoEditRequest& request, const SkinPainter* skin)
    : QWidget(nullptr, Qt::Window),
      windowCaption_(request.caption),
      ownerList(request.ownerList),
      docList(request.docList),
      editedEntry_(request.item),
      skin_(skin),
      buttonGroup_(this)
{
    setAttribute(Qt::WA_DeleteOnClose);
    openEditors().push_back(this);
    if (!editedEntry_ && docList && request.index >= 0 && request.index < static_cast<int>(docList->size()))
        editedEntry_ = (*docList)[static_cast<std::size_t>(request.index)].get();

    setWindowTitle(vez::toQt(windowCaption_));
    setWindowIcon(vez::iconById(vez::kProgramIconId));
    setFont(vez::deviceFont());
    buttonGroup_.setCommands({
        {kQuitCommand, vez::iconByName("IconExit"), [this] { quit(); }},
        {kDeleteCommand, vez::iconByName("IconDelete"), [this] { remove(); }},
        {kSaveCommand, vez::iconByName("IconSave"), [this] { save(); }},
    });

    formPage_ = new InputPaperView(DataStore::Instance().formConfig, this);
    buildPage(request.titleText, request.timeText);

    detailEdit_ = new QTextEdit(this);
    detailEdit_->setAcceptRichText(false);
    detailEdit_->setFont(vez::deviceFont());
    detailEdit_->setPlainText(detailForBox(request.detailText));
    applyParagraphFormat(true);
    detailEdit_->moveCursor(QTextCursor::Start);
    // A rich-edit box reports every change of the selection (a moved caret included); each one re-applies
    // the paragraph format to what is selected, so typed and pasted paragraphs keep the indent.
    connect(detailEdit_, &QTextEdit::cursorPositionChanged, this, [this] { applyParagraphFormat(false); });
    detailEdit_->installEventFilter(this);

    resize(kInitialSize);
    placeChildren();
    focusSubject();

    auto* saveKey = new QAction(this);
    saveKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveKey->setShortcutContext(Qt::WindowShortcut);
    connect(saveKey, &QAction::triggered, this, [this] { save(); });
    addAction(saveKey);

    openedTitle_ = formPage_->CellText(kTitleCaption, 0);
    openedTime_ = formPage_->CellText(kTimeCaption, 0);
    openedDetail_ = detailText();
}

ToDoEditor::~ToDoEditor()
{
    auto& editors = openEditors();
    editors.erase(std::remove(editors.begin(), editors.end(), this), editors.end());
}

void ToDoEditor::forgetEntry(const ToDoItem* entry)
{
    for (ToDoEditor* editor : openEditors()) {
        if (editor->editedEntry_ == entry)
            editor->editedEntry_ = nullptr;
    }
}

void ToDoEditor::buildPage(const std::string& titleText, const std::string& timeText)
{
    // Only an entry opened on a timetable row has a start time; its page is the configured "ToDoEdit" one.
    if (!timeText.empty()) {
        const MarkupNode* paper = DataStore::Instance().FindInputPaper("ToDoEdit");
        if (paper)
            formPage_->Build(*paper);
        const auto& items = formPage_->items();
        const auto hasCell = [&](const char* caption) {
            return std::any_of(items.begin(), items.end(),
                               [&](const InputItem& item) { return item.caption == caption && !item.cells.empty(); });
        };
        // Without a usable configured page the two lines are made here, so the subject and time still work.
        if (!hasCell(kTitleCaption) || !hasCell(kTimeCaption)) {
            formPage_->clear();
            formPage_->appendItem(InputItem(kTitleCaption, 0, InputItem::TextCell, {""}));
            formPage_->appendItem(InputItem(kTimeCaption, 0, InputItem::TextCell, {""}));
        }
        formPage_->SetCellText(kTitleCaption, 0, titleText);
        formPage_->SetCellText(kTimeCaption, 0, timeText);
        timeField_ = true;
        return;
    }
    formPage_->appendItem(InputItem(kTitleCaption, 0, InputItem::TextCell, {titleText}));
}

void ToDoEditor::focusSubject()
{
    const auto& items = formPage_->items();
    for (std::size_t line = 0; line < items.size(); ++line) {
        if (items[line].caption == kTitleCaption && formPage_->editCell(line, 0))
            return;
    }
    formPage_->setFocus();
}

bool ToDoEditor::modified() const
{
    return formPage_->CellText(kTitleCaption, 0) != openedTitle_ || formPage_->CellText(kTimeCaption, 0) != openedTime_
           || detailText() != openedDetail_;
}

std::string ToDoEditor::detailText() const
{
    QString text = detailEdit_->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return vez::fromQt(text);
}

void ToDoEditor::applyParagraphFormat(bool wholeText)
{
    QTextCursor cursor = detailEdit_->textCursor();
    if (wholeText)
        cursor.select(QTextCursor::Document);
    const QTextBlockFormat format = detailParagraphFormat(*detailEdit_);
    // Applied only where a paragraph lacks it: every caret move comes here, and each application would
    // otherwise be one more step to undo.
    const QTextDocument* document = detailEdit_->document();
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    bool lacking = false;
    for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        const QTextBlockFormat current = block.blockFormat();
        lacking = lacking || current.textIndent() != format.textIndent() || current.leftMargin() != format.leftMargin();
        if (block == last)
            break;
    }
    if (lacking)
        cursor.mergeBlockFormat(format);
}

int ToDoEditor::detailCaptionHeight() const
{
    return vez::textHeight(vez::deviceFont());
}

void ToDoEditor::placeChildren()
{
    const vez::ToDoEditorLayout layout = vez::toDoEditorLayout(rect(), detailCaptionHeight());
    for (std::size_t i = 0; i < layout.buttons.size() && static_cast<int>(i) < buttonGroup_.count(); ++i)
        buttonGroup_.at(static_cast<int>(i)).setRect(layout.buttons[i], CommandButton::Arrangement::IconAboveCaption);
    formPage_->setGeometry(layout.page);
    detailEdit_->setGeometry(layout.detail);
}

int ToDoEditor::currentPosition() const
{
    if (!docList || !editedEntry_)
        return -1;
    const auto found =
        std::find_if(docList->begin(), docList->end(), [&](const auto& item) { return item.get() == editedEntry_; });
    return found == docList->end() ? -1 : static_cast<int>(found - docList->begin());
}

void ToDoEditor::quit()
{
    buttonGroup_.resetStates();
    close();
}

bool ToDoEditor::save()
{
    if (!storeEntry())
        return false;
    completed_ = true;
    close();
    return true;
}

bool ToDoEditor::storeEntry()
{
    const vez::StartTimeReading time = vez::readStartTime(formPage_->CellText(kTimeCaption, 0));
    if (!time.valid) {
        vez::showMessage("时间格式不对！正确的格式如下：8:30", vez::MessageButtons::Ok, vez::MessageIcon::Warning,
                         this);
        return false;
    }
    const std::optional<vez::PlanListKind> panel = vez::panelOfOwnerKind(vez::ownerKindOfCaption(windowCaption_));
    const std::string title = formPage_->CellText(kTitleCaption, 0);
    if (title.empty()) {
        vez::showMessage("必须填写主题！", vez::MessageButtons::Ok, vez::MessageIcon::Warning, this);
        return false;
    }
    if (!docList && panel) {
        const vez::CaptionDate date = vez::captionDate(windowCaption_);
        docList = &vez::planListFor(DataStore::Instance().document.plan, *panel, date.year, date.month, date.day);
    }
    if (docList) {
        // An entry that another editor deleted meanwhile is no longer in the list: it is saved as a new one.
        if (currentPosition() < 0)
            editedEntry_ = docList->appendNew();
        editedEntry_->title = title;
        editedEntry_->detail = detailText();
        // A time is set, or cleared, only where the page offers it. An editor without the "时间：" line (a
        // plan list, a find result) leaves the entry's time alone: clearing it would take a timed entry out
        // of the day's timetable, and its alarm with it, when only the subject was edited.
        if (timeField_)
            vez::setStartTime(*editedEntry_, time.time);
    }
    emit dataChanged();
    return true;
}

void ToDoEditor::remove()
{
    const int position = currentPosition();
    if (position >= 0) {
        forgetEntry(editedEntry_);
        docList->erase(docList->begin() + position);
    }
    emit dataChanged();
    completed_ = true;
    close();
}

void ToDoEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect();
    if (skin_) {
        const int sideBar = skin_->barWidth(1);
        skin_->paintPan(&painter, 0, 0, client.width(), client.height());
        vez::paintSkinFrame(*skin_, painter, client.size());
        skin_->paintBar(&painter, 0, sideBar, 51, client.width() - 2 * sideBar);
    }
    buttonGroup_.draw(painter);

    const vez::ToDoEditorLayout layout = vez::toDoEditorLayout(client, detailCaptionHeight());
    if (skin_)
        skin_->paintBar(&painter, 0, layout.detailBar.x(), layout.detailBar.y(), layout.barLength);
    painter.setFont(vez::deviceFont());
    painter.setPen(Qt::black);
    const QString caption = vez::toQt(kDetailCaption);
    painter.drawText(
        QRect(layout.detailCaption, QSize(painter.fontMetrics().horizontalAdvance(caption) + 1, detailCaptionHeight())),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);

    const QRect frame = layout.detailFrame;
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width() - 1, 1), Qt::black);
    painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height() - 1), Qt::black);
    painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), kFrameLight);
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), kFrameLight);
}

void ToDoEditor::resizeEvent(QResizeEvent*)
{
    placeChildren();
    update();
}

void ToDoEditor::keyPressEvent(QKeyEvent* event)
{
    // Escape is the dialog's Cancel: the editor closes without saving, as with the close box.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ToDoEditor::closeEvent(QCloseEvent* event)
{
    if (!completed_ && modified()) {
        const vez::MessageAnswer answer =
            vez::showMessage("是否保存修改？", vez::MessageButtons::YesNoCancel, vez::MessageIcon::Question, this);
        if (answer == vez::MessageAnswer::Cancel || (answer == vez::MessageAnswer::Yes && !storeEntry())) {
            event->ignore();
            return;
        }
        completed_ = true;
    }
    event->accept();
}

bool ToDoEditor::eventFilter(QObject* watched, QEvent* event)
{
    // After Ctrl+V the pasted paragraphs get the format too, and the caret goes to the end of the text.
    if (watched == detailEdit_ && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_V && (key->modifiers() & Qt::ControlModifier)) {
            applyParagraphFormat(true);
            detailEdit_->moveCursor(QTextCursor::End);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vez
